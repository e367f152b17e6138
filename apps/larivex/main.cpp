// The native program: runs scenes headless from a script, and makes and checks content.
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "apps/larivex/PlayServer.h"
#include "platform/assets/ContentCommands.h"
#include "platform/assets/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/headless/ConsoleLogSink.h"
#include "platform/headless/FilePreferenceStore.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/SimRunner.h"
#include "scenes/GameScenes.h"

namespace larivex {
namespace {

// Printed to std::cout when asked for and to std::cerr after a mistake. Options added to Sim or
// Play need a line here too.
constexpr const char* kUsage =
    "usage:\n"
    "  larivex sim [--script FILE] [--prefs FILE] [--scene NAME] [--content DIR]\n"
    "      run a scene headless from a script (standard input without --script)\n"
    "  larivex new KIND FILE\n"
    "      write a new content record of KIND (e.g. \"Larivex/Food\") with its defaults\n"
    "  larivex check [DIR]\n"
    "      check every record in a content folder (default: the game's content)\n"
    "  larivex play [--dir DIR] [--port N] [--lan]\n"
    "      serve the web game to a browser (default: the web build, port 8080, this machine\n"
    "      only; --port 0 picks a free port, --lan also serves phones on the same network)\n";

std::string DefaultContentDir() {
  return std::string(LARIVEX_SOURCE_DIR) + "/content";
}

// Bad command lines share the exit code of a bad script, whichever command they were meant for.
int Usage(const std::string& problem) {
  std::cerr << "larivex: " << problem << "\n" << kUsage;
  return SimRunner::kBadScript;
}

bool IsHelp(std::string_view option) {
  return option == "--help" || option == "-h";
}

// Asked for, the usage is an answer, not an error.
int Help() {
  std::cout << kUsage;
  return 0;
}

// Reads the options, sets up platform and content, then runs one scene from a script file or
// standard input. The runner's result becomes the exit code.
int Sim(const std::vector<std::string>& args) {
  std::string scriptPath, prefsPath, sceneName = kFirstScene, contentDir = DefaultContentDir();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (IsHelp(option)) return Help();
    // Every option but help takes a value, so a pointer to the string to fill is enough, and null
    // marks an unknown name. A repeated option overwrites the earlier value.
    std::string* target = option == "--script"    ? &scriptPath
                          : option == "--prefs"   ? &prefsPath
                          : option == "--scene"   ? &sceneName
                          : option == "--content" ? &contentDir
                                                  : nullptr;
    if (target == nullptr) return Usage("unknown option '" + option + "'");
    if (i + 1 >= args.size()) return Usage(option + " needs a value");
    *target = args[++i];
  }

  // The platform gets plain pointers to the sink and the store. Both are declared before it and so
  // are destroyed after it; keep that order. Without --prefs the store pointer is null.
  ConsoleLogSink console(std::cout);
  std::unique_ptr<FilePreferenceStore> savedPreferences;
  if (!prefsPath.empty()) savedPreferences = std::make_unique<FilePreferenceStore>(prefsPath);
  HeadlessPlatform platform({.log = &console, .preferences = savedPreferences.get()});

  RegisterAllRecords();
  ContentLibrary content;
  // A bad record is reported and skipped; the game plays with the rest.
  content.LoadFolder(contentDir);
  for (const ContentError& error : content.errors()) Log::Error("content: " + error.ToString());

  // Kept outside the block so it survives the engine and runner. They are destroyed at the block's
  // end, before the content the engine points to, and anything they print on the way out still
  // precedes the flush.
  int result = SimRunner::kPassed;
  {
    Engine engine;
    engine.SetContent(&content);
    RegisterGameScenes(engine);
    SimRunner runner(engine, std::cout, std::cerr);
    runner.EndOnQuit(&platform);
    // Scene names are known only after RegisterGameScenes, so this test cannot move up to the
    // option loop.
    if (!engine.HasScene(sceneName)) {
      std::cerr << "larivex sim: unknown scene '" << sceneName << "'\n";
      result = SimRunner::kBadScript;
    } else {
      engine.LoadSceneNow(sceneName);
      // The scene is already loaded when the script is opened, so an unreadable script is reported
      // only after that work.
      if (scriptPath.empty()) {
        result = runner.Run(std::cin, "<stdin>");
      } else {
        std::ifstream script(scriptPath);
        if (!script) {
          std::cerr << "larivex sim: cannot read " << scriptPath << "\n";
          result = SimRunner::kBadScript;
        } else {
          result = runner.Run(script, scriptPath);
        }
      }
    }
  }
  std::cout.flush();
  return result;
}

int Play(const std::vector<std::string>& args) {
  std::string dir = std::string(LARIVEX_SOURCE_DIR) + "/build/web/dist";
  int port = 8080;
  bool lan = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (IsHelp(option)) return Help();
    // --lan takes no value, so it is handled before the check that something follows the option.
    if (option == "--lan") {
      lan = true;
      continue;
    }
    if (option != "--dir" && option != "--port") return Usage("unknown option '" + option + "'");
    if (i + 1 >= args.size()) return Usage(option + " needs a value");
    const std::string& value = args[++i];
    if (option == "--dir") {
      dir = value;
      continue;
    }
    // At most five digits keeps std::stoi from overflowing, since 99999 is the largest it sees.
    // "65536" then fails the range check, while "", "-1" and "80a" become -1 and end in the same
    // message.
    const bool digits = !value.empty() && value.size() <= 5 &&
                        value.find_first_not_of("0123456789") == std::string::npos;
    port = digits ? std::stoi(value) : -1;
    if (port < 0 || port > 65535) return Usage("--port needs a number from 0 to 65535");
  }

  PlayServer server(dir);
  if (!server.Bind(lan ? "0.0.0.0" : "127.0.0.1", port)) {
    std::cerr << "larivex play: " << server.error() << "\n";
    return 1;
  }
  // Blocks while the server runs, so the lambda may capture the locals by reference. It prints
  // server.port() rather than port, because --port 0 leaves the choice to the system.
  const bool stoppedBySignal = server.ListenUntilSignal([&] {
    // Scripts read these lines to find the server, so they go out before the first request.
    std::cout << "Larivex: http://127.0.0.1:" << server.port() << "/\n";
    if (lan) {
      for (const std::string& address : PlayServer::LanAddresses()) {
        std::cout << "Larivex: http://" << address << ":" << server.port() << "/\n";
      }
    }
    // Output to a pipe or file is buffered, and without the flush a waiting script might not see
    // the address while the server runs.
    std::cout.flush();
  });
  // False means that serving failed, not that someone ended it; Ctrl-C is a normal end and exits
  // with 0.
  if (!stoppedBySignal) {
    std::cerr << "larivex play: " << server.error() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace larivex

int main(int argc, char** argv) {
  using namespace larivex;
  // Skips the program's own name, so args[0] is the command.
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
    std::cout << kUsage;
    // With no command the same text is printed, but the status 2 tells a calling script that
    // nothing was done.
    return args.empty() ? 2 : 0;
  }
  // A copy, not a reference: the erase below moves the next argument into args[0].
  const std::string command = args[0];
  args.erase(args.begin());
  if (command == "sim") return Sim(args);
  // Must come before the argument counts, or "new --help" would be refused for having one argument
  // instead of two. Sim and Play look for help in their own option loops.
  if ((command == "new" || command == "check") && !args.empty() && IsHelp(args[0])) return Help();
  if (command == "new") {
    if (args.size() != 2) return Usage("new needs KIND and FILE");
    // The record kinds are registered before any content is handled, the same order that check and
    // Sim follow.
    RegisterAllRecords();
    return NewRecordCommand(args[0], args[1]);
  }
  if (command == "check") {
    if (args.size() > 1) return Usage("check takes at most one folder");
    RegisterAllRecords();
    return CheckContentCommand(args.empty() ? DefaultContentDir() : args[0]);
  }
  if (command == "play") return Play(args);
  return Usage("unknown command '" + command + "'");
}
