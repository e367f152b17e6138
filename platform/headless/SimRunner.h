// Plays a scene from a script, one command a line, as a player would: typing, clicking,
// holding keys, letting time pass, and checking what the screen shows.
//
//   scene NAME                       load a scene by name
//   type OBJECT TEXT                 put TEXT (the rest of the line) into an input field
//   click OBJECT                     press a button (a queued UI event)
//   frames N [DT]                    run N frames of DT seconds (default 1/60)
//   seconds S [DT]                   run frames until S seconds of game time have passed
//   hold KEY / release KEY           forward, back, left, right, sprint, jump
//   pointer down / pointer up        the primary pointer button
//   call OBJECT COMPONENT.OP [ARG]   call a public operation; prints "result: VALUE"
//   set OBJECT COMPONENT.FIELD VALUE set a public field
//   expect OBJECT PROPERTY VALUE [~TOLERANCE]
//                                    PROPERTY: text, value, shown, interactable, colour,
//                                    sprite, scale, or COMPONENT.FIELD
//   expect log TEXT / expect error TEXT
//                                    an info / error line exactly TEXT was written
//   expect no log TEXT / expect no error TEXT
//                                    no such line was written
//   dump [--json] [OBJECT]           print the object tree with components and widgets
//   media length PATH SECONDS        the video or sound at content path PATH lasts SECONDS,
//                                    from now on and for one already loaded (default 60 for
//                                    a video, 2 for a sound)
//
// Log checks. Log expectations that follow one another, with only comments and other `expect`
// lines between them, are one check; any other command ends it. A check reads only the lines
// written since the previous check ended (the first: since the runner was made); what was
// written before that, read or not, is gone. Within a check, `expect log` finds the first
// matching line after the previous match and consumes it with every line before it, so a check
// reads its lines in order and two `expect log X` need two lines X; `expect no log` looks after
// the previous match. TEXT is the rest of the line, or a "quoted" JSON string, matched against
// the whole line; `log` matches info lines only and `error` error lines only.
//
// Quitting. When the game quits (a quit button, QuitGame.KeluarGame), the run ends after the
// command in which it quit; the lines after it are not run. The exit code is as at the end of
// a script: 0 when every expectation so far held.
//
// Exit codes: 0 every expectation held, 1 one failed, 2 a bad script.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace larivex {

class HeadlessPlatform;

class SimRunner {
 public:
  static constexpr int kPassed = 0;
  static constexpr int kExpectationFailed = 1;
  static constexpr int kBadScript = 2;

  // Output (results, dumps, failed expectations) goes to out, script errors to err.
  SimRunner(Engine& engine, std::ostream& out, std::ostream& err);

  // Runs every line of script; scriptName names it in error messages.
  int Run(std::istream& script, std::string_view scriptName);
  // Runs one line; false when the line is a bad command (already reported).
  bool RunLine(std::string_view line);

  int failures() const { return failures_; }
  // The platform whose quit ends the run (nullptr: a quit is not watched).
  void EndOnQuit(const HeadlessPlatform* platform) { quitWatch_ = platform; }

 private:
  bool Fail(const std::string& message);
  Object* FindObject(std::string_view pathOrName);
  Component* FindComponent(Object& object, std::string_view typeName);
  bool SplitMember(std::string_view text, std::string_view& component, std::string_view& member);
  // Reads "OBJECT COMPONENT.MEMBER" off the front of rest; nullptr (reported) when not found.
  Component* FindMember(std::string_view& rest, std::string_view& typeName,
                        std::string_view& memberName);
  bool ReadProperty(Object& object, std::string_view property, std::string& value);

  bool Scene(std::string_view rest);
  bool Type(std::string_view rest);
  bool Click(std::string_view rest);
  bool Submit(std::string_view rest);  // Enter in an input field
  bool Frames(std::string_view rest, bool bySeconds);
  bool Key(std::string_view rest, bool held);
  bool Pointer(std::string_view rest);
  bool Call(std::string_view rest);
  bool Set(std::string_view rest);
  bool Expect(std::string_view rest);
  bool ExpectLog(std::string_view rest, LogLevel level, bool written);
  void EndLogCheck();
  bool Dump(std::string_view rest);
  bool Media(std::string_view rest);

  void DumpObject(const Object& object, bool json);

  Engine& engine_;
  std::ostream& out_;
  std::ostream& err_;
  std::string scriptName_ = "script";
  int lineNumber_ = 0;
  int failures_ = 0;
  const HeadlessPlatform* quitWatch_ = nullptr;

  // The lines written since the last log check ended; the check under way has read them up to
  // logRead_, and its previous match (if any) was the line before it.
  CaptureLogSink log_;
  size_t logRead_ = 0;
  bool inLogCheck_ = false;
  int logCheckLine_ = 0;   // script line of the latest log expectation
  int logWindowLine_ = 0;  // script line that ended the previous check; 0: the start
};

}  // namespace larivex
