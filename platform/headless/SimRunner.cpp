/*
 * Runs a line-based script against an engine: lines load scenes, work widgets, hold keys, step
 * frames, call operations, set fields and check state or log lines. Run feeds the lines to
 * RunLine, which cuts off the command word and hands the rest to one handler. A handler returns
 * false only for a line that cannot be carried out, and that ends the run, while a failed
 * expectation adds to failures_ and the script goes on. Log expectations also share a cursor into
 * log_, which lasts over consecutive expect lines and is dropped by the next other command.
 */
#include "platform/headless/SimRunner.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "platform/character/InputState.h"
#include "platform/core/ComponentType.h"
#include "platform/headless/HeadlessMedia.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/text/Json.h"
#include "platform/text/Trim.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace larivex {

namespace {

// The frame time when a script line gives none: "seconds 1" then runs 60 frames.
constexpr float kDefaultFrame = 1.0f / 60.0f;
// A script that asks for more frames than this has a typo, not a test.
constexpr double kMaxFrames = 10'000'000.0;

// Splits the first word off text; text keeps what follows the one space after it.
std::string_view NextWord(std::string_view& text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  size_t end = 0;
  while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
  std::string_view word = text.substr(0, end);
  text.remove_prefix(end);
  // Only one separator goes, so text that starts with blanks survives: after the word "Name" in
  // "Name  hi" (two spaces), what is left is " hi". An empty word means that nothing but blanks
  // was left.
  if (!text.empty()) text.remove_prefix(1);
  return word;
}

// A value as written in a script: a JSON string literal is decoded, anything else is taken
// as it stands.
std::string Unquote(std::string_view text) {
  // A literal that does not parse falls through and is returned with its quotes, so a malformed
  // value is not an error here.
  if (text.size() >= 2 && text.front() == '"') {
    JsonValue value;
    JsonError error;
    if (ParseJson(text, value, error) && value.IsString()) return value.AsString();
  }
  return std::string(text);
}

// Arguments: words, or JSON string literals for texts with spaces.
bool SplitArguments(std::string_view text, std::vector<std::string>& args, std::string& error) {
  args.clear();
  text = Trim(text);
  while (!text.empty()) {
    if (text.front() == '"') {
      // A backslash skips the character after it, so an escaped quote does not end the literal.
      // That step can carry end one past the size when the text stops at a backslash, hence the >=
      // below.
      size_t end = 1;
      while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
      if (end >= text.size()) {
        error = "unterminated text argument";
        return false;
      }
      args.push_back(Unquote(text.substr(0, end + 1)));
      text = Trim(text.substr(end + 1));
    } else {
      args.emplace_back(NextWord(text));
      text = Trim(text);
    }
  }
  return true;
}

bool SameValue(const std::string& expected, const std::string& found, bool hasTolerance,
               double tolerance) {
  std::vector<double> want, got;
  if (field_codec::ParseNumberList(expected, want) && field_codec::ParseNumberList(found, got) &&
      want.size() == got.size()) {
    for (size_t i = 0; i < want.size(); ++i) {
      const double difference = std::fabs(want[i] - got[i]);
      // Written as a negated <= so that a difference that is NaN counts as a mismatch; a plain >
      // would let it pass.
      if (hasTolerance ? !(difference <= tolerance) : want[i] != got[i]) return false;
    }
    return true;
  }
  // A tolerance has no meaning for text, so here even two equal texts fail.
  if (hasTolerance) return false;
  if (expected == found) return true;
  // Truth values as the tools write them or as a person types them.
  bool a = false, b = false;
  std::string ignored;
  return FieldCodec<bool>::FromText(expected, a, ignored) &&
         FieldCodec<bool>::FromText(found, b, ignored) && a == b;
}

}  // namespace

SimRunner::SimRunner(Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine), out_(out), err_(err) {}

// Returns kBadScript at the first line that cannot be carried out, whatever failed before it;
// otherwise the failed expectations decide the result.
int SimRunner::Run(std::istream& script, std::string_view scriptName) {
  scriptName_ = std::string(scriptName);
  lineNumber_ = 0;
  std::string line;
  while (std::getline(script, line)) {
    ++lineNumber_;
    if (!RunLine(line)) return kBadScript;
    // Looked at between lines only: a quit during a frames line still lets that line run all its
    // frames. Quitting is not a failure in itself, so the result comes from the expectations
    // checked so far.
    if (quitWatch_ != nullptr && quitWatch_->quitRequested()) {
      out_ << "quit: the game quit at " << scriptName_ << ":" << lineNumber_
           << "; the lines after it are not run\n";
      out_.flush();
      break;
    }
    out_.flush();
  }
  return failures_ > 0 ? kExpectationFailed : kPassed;
}

// Returns false so that a handler can report and stop in one statement, return Fail(...).
bool SimRunner::Fail(const std::string& message) {
  err_ << scriptName_ << ":" << lineNumber_ << ": " << message << "\n";
  err_.flush();
  return false;
}

bool SimRunner::RunLine(std::string_view line) {
  // std::getline leaves the carriage return of a CRLF file on the line; it would otherwise become
  // part of the last argument.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::string_view rest = line;
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  // Blank lines and comments leave before EndLogCheck below, so they may stand between the log
  // expectations of one check.
  if (rest.empty() || rest.front() == '#') return true;
  const std::string_view command = NextWord(rest);
  // Whatever the game does from here on belongs to the next log check.
  if (command != "expect") EndLogCheck();
  if (command == "scene") return Scene(rest);
  if (command == "type") return Type(rest);
  if (command == "click") return Click(rest);
  if (command == "submit") return Submit(rest);
  if (command == "frames") return Frames(rest, false);
  if (command == "seconds") return Frames(rest, true);
  if (command == "hold") return Key(rest, true);
  if (command == "release") return Key(rest, false);
  if (command == "pointer") return Pointer(rest);
  if (command == "call") return Call(rest);
  if (command == "set") return Set(rest);
  if (command == "expect") return Expect(rest);
  if (command == "dump") return Dump(rest);
  if (command == "media") return Media(rest);
  return Fail("unknown command '" + std::string(command) + "'");
}

// On null the reason is already reported; callers just return false, or the same line would be
// reported twice.
Object* SimRunner::FindObject(std::string_view pathOrName) {
  bool ambiguous = false;
  Object* object = engine_.Find(pathOrName, &ambiguous);
  if (object == nullptr) {
    Fail(ambiguous
             ? "more than one object is named '" + std::string(pathOrName) + "'; give its full path"
             : "no object '" + std::string(pathOrName) + "' in scene '" + engine_.sceneName() +
                   "'");
  }
  return object;
}

// Takes the first component whose type name matches exactly, case included. Like FindObject, it
// reports a miss itself.
Component* SimRunner::FindComponent(Object& object, std::string_view typeName) {
  for (const auto& component : object.components())
    if (component->type().name == typeName) return component.get();
  Fail("'" + object.Path() + "' has no component " + std::string(typeName));
  return nullptr;
}

// Splits at the first dot, so "A.b.c" gives "A" and "b.c". Both parts must be non-empty. The
// results are views into text and live no longer than the script line.
bool SimRunner::SplitMember(std::string_view text, std::string_view& component,
                            std::string_view& member) {
  const size_t dot = text.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == text.size())
    return Fail("expected COMPONENT.NAME, found '" + std::string(text) + "'");
  component = text.substr(0, dot);
  member = text.substr(dot + 1);
  return true;
}

bool SimRunner::Scene(std::string_view rest) {
  // The whole rest of the line is the name, so a scene name may hold spaces without quotes.
  const std::string name(Trim(rest));
  if (name.empty()) return Fail("scene needs a name");
  if (!engine_.HasScene(name)) return Fail("unknown scene '" + name + "'");
  engine_.LoadSceneNow(name);
  return true;
}

bool SimRunner::Type(std::string_view rest) {
  const std::string_view target = NextWord(rest);
  if (target.empty()) return Fail("type needs an object and a text");
  Object* object = FindObject(target);
  if (object == nullptr) return false;
  auto* field = dynamic_cast<InputField*>(FindComponent(*object, "InputField"));
  if (field == nullptr) return false;
  // As typed: the rest of the line, spaces included.
  std::string text(rest);
  // The event holds a Ref and its own copy of the text: the field may be gone when the event runs,
  // and the view into the script line does not outlast the line.
  Ref<InputField> ref(field);
  engine_.PostUiEvent([ref, text] {
    if (ref) ref->UserSetText(text);
  });
  return true;
}

bool SimRunner::Click(std::string_view rest) {
  // Here and in Submit the object takes the whole rest of the line, so its name may hold spaces;
  // commands with further arguments take a single word.
  Object* object = FindObject(Trim(rest));
  if (object == nullptr) return false;
  auto* button = dynamic_cast<Button*>(FindComponent(*object, "Button"));
  if (button == nullptr) return false;
  Ref<Button> ref(button);
  engine_.PostUiEvent([ref] {
    if (ref) ref->Click();
  });
  return true;
}

bool SimRunner::Submit(std::string_view rest) {
  Object* object = FindObject(Trim(rest));
  if (object == nullptr) return false;
  auto* field = dynamic_cast<InputField*>(FindComponent(*object, "InputField"));
  if (field == nullptr) return false;
  Ref<InputField> ref(field);
  engine_.PostUiEvent([ref] {
    if (ref) ref->UserSubmit();
  });
  return true;
}

// Runs a count of frames, or frames until at least the given seconds have passed. The last frame
// is not shortened: "seconds 0.1 0.04" runs three frames and ends at 0.12.
bool SimRunner::Frames(std::string_view rest, bool bySeconds) {
  const std::string_view amountText = NextWord(rest);
  const std::string_view dtText = NextWord(rest);
  if (!Trim(rest).empty()) return Fail("too many arguments");
  double amount = 0.0;
  if (!field_codec::ParseDouble(amountText, amount) || amount < 0.0 || amount > kMaxFrames)
    return Fail("expected a number of " + std::string(bySeconds ? "seconds" : "frames") +
                ", found '" + std::string(amountText) + "'");
  double dt = kDefaultFrame;
  // A frame of 0 seconds is allowed where it cannot loop for ever.
  if (!dtText.empty() && (!field_codec::ParseDouble(dtText, dt) || dt < 0.0 || dt > 3600.0 ||
                          (bySeconds && dt == 0.0)))
    return Fail("expected a frame time in seconds, found '" + std::string(dtText) + "'");
  // The frames run at 32-bit float time: a DT that rounds to 0 there would never end.
  const float frame = static_cast<float>(dt);
  // For example, a frame time of 1e-50 passes the checks above as a double but becomes 0 as a
  // float, and the loop over seconds would not advance.
  if (bySeconds && !(frame > 0.0f))
    return Fail("the frame time '" + std::string(dtText) + "' is 0 in the game's 32-bit time");
  if (!bySeconds) {
    if (amount != std::floor(amount)) return Fail("frames needs a whole number");
    for (long long i = 0; i < static_cast<long long>(amount); ++i) engine_.RunFrame(frame);
    return true;
  }
  // The limit on amount alone does not bound this case: 10 seconds at 0.0000001 a frame would be
  // 100 million frames.
  if (amount / static_cast<double>(frame) > kMaxFrames)
    return Fail("that is more frames than a script may run");
  double passed = 0.0;
  while (passed < amount) {
    engine_.RunFrame(frame);
    // Adds the float the engine was given, not dt, so passed follows the game's own time; the sum
    // is kept in double to lose less over many frames.
    passed += static_cast<double>(frame);
  }
  return true;
}

// Changes the input state at once, without a UI event, so the following frames line already runs
// with it.
bool SimRunner::Key(std::string_view rest, bool held) {
  const std::string key(Trim(rest));
  if (!InputState::Current().SetKey(key, held))
    return Fail("unknown key '" + key + "' (forward, back, left, right, sprint, jump)");
  return true;
}

bool SimRunner::Pointer(std::string_view rest) {
  const std::string_view state = Trim(rest);
  if (state == "down") {
    InputState::Current().pointerDown = true;
  } else if (state == "up") {
    InputState::Current().pointerDown = false;
  } else {
    return Fail("pointer needs 'down' or 'up'");
  }
  return true;
}

// Takes the object and COMPONENT.NAME off rest and leaves the arguments or value there: "Door
// Lock.code 12" leaves "12". On null the error is already reported. Whether the member exists is
// for the caller to check, since operations and fields are looked up differently.
Component* SimRunner::FindMember(std::string_view& rest, std::string_view& typeName,
                                 std::string_view& memberName) {
  Object* object = FindObject(NextWord(rest));
  if (object == nullptr) return nullptr;
  if (!SplitMember(NextWord(rest), typeName, memberName)) return nullptr;
  return FindComponent(*object, typeName);
}

bool SimRunner::Call(std::string_view rest) {
  std::string_view typeName, operationName;
  Component* component = FindMember(rest, typeName, operationName);
  if (component == nullptr) return false;
  const OperationInfo* operation = component->type().FindOperation(operationName);
  if (operation == nullptr)
    return Fail(std::string(typeName) + " has no operation " + std::string(operationName));
  std::vector<std::string> args;
  std::string error;
  // Split in full before the operation is invoked, so an unterminated literal stops the line
  // before the game is touched.
  if (!SplitArguments(rest, args, error)) return Fail(error);
  std::string result;
  bool hasResult = false, isText = false;
  if (!operation->invoke(*component, args, result, hasResult, isText, error))
    return Fail(std::string(typeName) + "." + std::string(operationName) + ": " + error);
  if (hasResult) out_ << "result: " << (isText ? JsonQuote(result) : result) << "\n";
  return true;
}

bool SimRunner::Set(std::string_view rest) {
  std::string_view typeName, fieldName;
  Component* component = FindMember(rest, typeName, fieldName);
  if (component == nullptr) return false;
  const FieldInfo* field = component->type().FindField(fieldName);
  if (field == nullptr)
    return Fail(std::string(typeName) + " has no field " + std::string(fieldName));
  std::string error;
  // Unlike the arguments of call, the whole rest is one value, so a text with spaces needs no
  // quotes. Quotes are needed to keep blanks at its ends or to write escapes.
  if (!field->set(*component, Unquote(Trim(rest)), error))
    return Fail(std::string(typeName) + "." + std::string(fieldName) + ": " + error);
  return true;
}

// Resolves a property in a fixed order: shown and scale belong to the object, a dotted name reads
// a field of the named component, and a plain name searches the widgets. A widget field called
// scale is therefore reached only as COMPONENT.scale. False means the name could not be resolved,
// which ends the script rather than counting as a failed expectation.
bool SimRunner::ReadProperty(Object& object, std::string_view property, std::string& value) {
  if (property == "shown") {
    value = object.activeInHierarchy() ? "true" : "false";
    return true;
  }
  if (property == "scale") {
    value = FieldCodec<Vec3>::ToText(object.localScale());
    return true;
  }
  if (property.find('.') != std::string_view::npos) {
    std::string_view typeName, fieldName;
    if (!SplitMember(property, typeName, fieldName)) return false;
    Component* component = FindComponent(object, typeName);
    if (component == nullptr) return false;
    const FieldInfo* field = component->type().FindField(fieldName);
    if (field == nullptr)
      return Fail(std::string(typeName) + " has no field " + std::string(fieldName));
    value = field->get(*component);
    return true;
  }
  // A widget property: the first widget on the object that has it.
  for (const auto& component : object.components()) {
    // Fields of other components are skipped and need the dotted form.
    if (!component->type().widget) continue;
    if (const FieldInfo* field = component->type().FindField(property)) {
      value = field->get(*component);
      return true;
    }
  }
  return Fail("'" + object.Path() + "' has no widget with the property " + std::string(property));
}

bool SimRunner::Expect(std::string_view rest) {
  // A copy to peek with: rest stays whole, so an ordinary expectation can read its object from the
  // start. As first words, log, error and no are reserved and do not name objects.
  std::string_view afterFirst = rest;
  const std::string_view first = NextWord(afterFirst);
  if (first == "log") return ExpectLog(afterFirst, LogLevel::Info, true);
  if (first == "error") return ExpectLog(afterFirst, LogLevel::Error, true);
  if (first == "no") {
    const std::string_view level = NextWord(afterFirst);
    if (level == "log") return ExpectLog(afterFirst, LogLevel::Info, false);
    if (level == "error") return ExpectLog(afterFirst, LogLevel::Error, false);
    return Fail("expected 'expect no log TEXT' or 'expect no error TEXT'");
  }
  const std::string_view target = NextWord(rest);
  const std::string_view property = NextWord(rest);
  if (target.empty() || property.empty()) return Fail("expect needs an object and a property");
  std::string_view expectedText = Trim(rest);
  bool hasTolerance = false;
  double tolerance = 0.0;
  const size_t lastSpace = expectedText.find_last_of(" \t");
  // For "1.5 ~0.01" the last blank is at index 3 and '~' at 4, so the tolerance is read from index
  // 5 and the expected text becomes "1.5". Without a blank before it, '~' is part of the value.
  if (lastSpace != std::string_view::npos && expectedText[lastSpace + 1] == '~') {
    if (!field_codec::ParseDouble(expectedText.substr(lastSpace + 2), tolerance) || tolerance < 0.0)
      return Fail("expected a tolerance after '~'");
    hasTolerance = true;
    expectedText = Trim(expectedText.substr(0, lastSpace));
  }
  Object* object = FindObject(target);
  if (object == nullptr) return false;
  std::string found;
  if (!ReadProperty(*object, property, found)) return false;
  const std::string expected = Unquote(expectedText);
  if (!SameValue(expected, found, hasTolerance, tolerance)) {
    ++failures_;
    out_ << "FAIL " << scriptName_ << ":" << lineNumber_ << ": " << object->Path() << " "
         << property << ": expected " << JsonQuote(expected)
         << (hasTolerance ? " within " + DoubleToText(tolerance) : std::string()) << ", found "
         << JsonQuote(found) << "\n";
  }
  // True even after a mismatch: the line was valid, and failures_ carries the result to Run.
  return true;
}

void SimRunner::EndLogCheck() {
  if (!inLogCheck_) return;
  inLogCheck_ = false;
  log_.Clear();
  logRead_ = 0;
  logWindowLine_ = logCheckLine_;
}

// Looks for a whole line of exactly this level from the cursor on. A match moves the cursor past
// it, so expectations in one check must follow the order of writing, though other lines may lie
// between. With A, B, A logged, expecting A and then B leaves the cursor at 2, and "expect no log
// A" fails on the third line.
bool SimRunner::ExpectLog(std::string_view rest, LogLevel level, bool written) {
  const std::string_view levelName = level == LogLevel::Error ? "error" : "log";
  const std::string_view textWritten = Trim(rest);
  if (textWritten.empty())
    return Fail("expect " + std::string(written ? "" : "no ") + std::string(levelName) +
                " needs the text of a line");
  const std::string text = Unquote(textWritten);
  if (!inLogCheck_) {
    inLogCheck_ = true;
    logRead_ = 0;
  }
  logCheckLine_ = lineNumber_;

  const std::vector<LogEntry>& lines = log_.entries();
  const auto matches = [&](size_t i) { return lines[i].level == level && lines[i].line == text; };
  size_t found = logRead_;
  while (found < lines.size() && !matches(found)) ++found;
  // One test for both forms: a wanted line must be found, an unwanted one must not.
  const bool held = (found < lines.size()) == written;
  if (held) {
    // Only a wanted line moves the cursor; "expect no" leaves it, so the lines it looked through
    // can still be matched.
    if (written) logRead_ = found + 1;
    return true;
  }

  ++failures_;
  // Zero means no check has been closed yet, so the window reaches back to the start.
  const std::string since = logWindowLine_ > 0 ? "since line " + std::to_string(logWindowLine_)
                                               : std::string("since the start");
  out_ << "FAIL " << scriptName_ << ":" << lineNumber_ << ": " << levelName << ": ";
  if (!written) {
    int times = 0;
    for (size_t i = logRead_; i < lines.size(); ++i) times += matches(i) ? 1 : 0;
    out_ << "expected no line " << JsonQuote(text) << " " << since << ", found it"
         << (times > 1 ? " " + std::to_string(times) + " times" : std::string()) << "\n";
    return true;
  }
  out_ << "expected the line " << JsonQuote(text) << " " << since << ", found none";
  // What the author most likely got wrong: the order within the check, or the level.
  int earlier = 0;
  bool otherLevel = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].line != text) continue;
    if (lines[i].level != level) otherLevel = true;
    // A line of the right level can only be before the cursor, as the search from the cursor on
    // has just failed.
    if (lines[i].level == level && i < logRead_) ++earlier;
  }
  if (earlier > 0) {
    // When earlier is above 0 the cursor is too, so this index is valid; it is the line matched
    // last.
    out_ << " after " << JsonQuote(lines[logRead_ - 1].line) << " (" << earlier
         << " came before it)";
  } else if (otherLevel) {
    out_ << " (it was written as " << (level == LogLevel::Error ? "a log line" : "an error") << ")";
  } else {
    // Here last is one past the candidate; it ends at logRead_ when no line of this level follows
    // the cursor.
    size_t last = lines.size();
    while (last > logRead_ && lines[last - 1].level != level) --last;
    if (last > logRead_)
      out_ << "; the last " << levelName << " line: " << JsonQuote(lines[last - 1].line);
  }
  out_ << "\n";
  return true;
}

bool SimRunner::Dump(std::string_view rest) {
  bool json = false;
  std::string_view target;
  // NextWord skips leading blanks, so an empty word means the end of the line. The option may
  // stand before or after the object.
  for (std::string_view word = NextWord(rest); !word.empty(); word = NextWord(rest)) {
    if (word == "--json") {
      json = true;
    } else if (target.empty()) {
      target = word;
    } else {
      return Fail("dump takes at most one object");
    }
  }
  if (!target.empty()) {
    Object* object = FindObject(target);
    if (object == nullptr) return false;
    DumpObject(*object, json);
    return true;
  }
  for (const auto& root : engine_.roots()) DumpObject(*root, json);
  return true;
}

bool SimRunner::Media(std::string_view rest) {
  std::vector<std::string> args;
  std::string error;
  if (!SplitArguments(rest, args, error)) return Fail(error);
  if (args.size() != 3 || args[0] != "length" || args[1].empty())
    return Fail("expected 'media length PATH SECONDS'");
  double seconds = 0.0;
  // SetLength ignores a negative length, which would leave the old one in force, so it is refused
  // here with a message.
  if (!field_codec::ParseDouble(args[2], seconds) || seconds < 0.0)
    return Fail("expected a length in seconds (0 or more), found '" + args[2] + "'");
  HeadlessMedia::SetLength(args[1], seconds);
  return true;
}

// Writes one line for the object, then its children, parents first and hidden ones included. The
// JSON form lists each component's name but gives field values for widgets only, all as strings;
// the text form gives the fields of every component.
void SimRunner::DumpObject(const Object& object, bool json) {
  if (json) {
    JsonValue line = JsonValue::MakeObject();
    line.Set("path", JsonValue::MakeString(object.Path()));
    line.Set("shown", JsonValue::MakeBool(object.activeInHierarchy()));
    JsonValue components = JsonValue::MakeArray();
    JsonValue widgets = JsonValue::MakeObject();
    for (const auto& component : object.components()) {
      const ComponentType& type = component->type();
      components.Append(JsonValue::MakeString(type.name));
      if (!type.widget) continue;
      JsonValue state = JsonValue::MakeObject();
      for (const FieldInfo& field : type.fields)
        state.Set(field.name, JsonValue::MakeString(field.get(*component)));
      widgets.Set(type.name, std::move(state));
    }
    line.Set("components", std::move(components));
    line.Set("widgets", std::move(widgets));
    out_ << line.Write() << "\n";
  } else {
    out_ << object.Path() << (object.activeInHierarchy() ? "" : " [hidden]");
    for (const auto& component : object.components()) {
      const ComponentType& type = component->type();
      out_ << " | " << type.name;
      if (type.fields.empty()) continue;
      out_ << " {";
      bool first = true;
      for (const FieldInfo& field : type.fields) {
        const std::string value = field.get(*component);
        // Text is quoted so that a comma, brace or line break inside a value cannot be taken for
        // the dump's own.
        out_ << (first ? "" : ", ") << field.name << "="
             << (field.isText ? JsonQuote(value) : value);
        first = false;
      }
      out_ << "}";
    }
    out_ << "\n";
  }
  for (const auto& child : object.children()) DumpObject(*child, json);
}

}  // namespace larivex
