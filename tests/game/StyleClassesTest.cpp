// Every style class the shipped scenes give their objects has a rule in the page's style
// (web/style/*.css) that selects it: a class with no rule is a look that never shows, or a
// rule renamed away from what the scene still sets. The classes are read from the scenes as
// they are built and played to the day's end, and from every class literal the scenes' and
// components' sources set, so a class given only in some state counts too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/SimRunner.h"
#include "scenes/GameScenes.h"

namespace larivex {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void AddClasses(std::string_view styleClass, std::set<std::string>& into) {
  std::istringstream words{std::string(styleClass)};
  for (std::string word; words >> word;) into.insert(word);
}

void CollectClasses(const Object& object, std::set<std::string>& into) {
  AddClasses(object.styleClass(), into);
  for (const auto& child : object.children()) CollectClasses(*child, into);
}

void CollectClasses(const Engine& engine, std::set<std::string>& into) {
  for (const auto& root : engine.roots()) CollectClasses(*root, into);
  for (const auto& root : engine.templates()) CollectClasses(*root, into);
}

// The selector without what :not() and :has() hold: a class named only there is not styled by
// the rule (it is left out, or looked for elsewhere).
std::string WithoutArguments(std::string_view selector) {
  std::string out;
  for (std::size_t at = 0; at < selector.size(); ++at) {
    if (selector.substr(at, 5) == ":not(" || selector.substr(at, 5) == ":has(") {
      int depth = 0;
      for (; at < selector.size(); ++at) {
        if (selector[at] == '(') ++depth;
        if (selector[at] == ')' && --depth == 0) break;
      }
      continue;
    }
    out += selector[at];
  }
  return out;
}

// The classes some rule with at least one declaration selects, inside @media and @supports
// too; comments and @keyframes hold none.
std::set<std::string> StyledClasses(std::string css) {
  for (std::size_t open; (open = css.find("/*")) != std::string::npos;) {
    const std::size_t close = css.find("*/", open + 2);
    css.erase(open, close == std::string::npos ? std::string::npos : close + 2 - open);
  }
  std::set<std::string> styled;
  static const std::regex kClass(R"(\.(-?[A-Za-z_][-A-Za-z0-9_]*))");
  std::size_t at = 0;
  while (at < css.size()) {
    const std::size_t brace = css.find_first_of("{}", at);
    if (brace == std::string::npos) break;
    if (css[brace] == '}') {  // the end of an @media or @supports block
      at = brace + 1;
      continue;
    }
    std::string prelude = css.substr(at, brace - at);
    prelude.erase(0, prelude.find_first_not_of(" \t\r\n"));
    if (prelude.rfind("@media", 0) == 0 || prelude.rfind("@supports", 0) == 0) {
      at = brace + 1;
      continue;
    }
    std::size_t end = brace + 1;
    for (int depth = 1; end < css.size() && depth > 0; ++end) {
      if (css[end] == '{') ++depth;
      if (css[end] == '}') --depth;
    }
    const std::string body = css.substr(brace + 1, end - brace - 2);
    at = end;
    if (prelude.rfind('@', 0) == 0 || body.find(':') == std::string::npos) continue;
    const std::string selector = WithoutArguments(prelude);
    for (std::sregex_iterator match(selector.begin(), selector.end(), kClass), none; match != none;
         ++match) {
      styled.insert((*match)[1].str());
    }
  }
  return styled;
}

TEST(StyleRulesTest, ARuleSelectsTheClassesOutsideNotAndHasOfARuleWithDeclarations) {
  struct Case {
    const char* css;
    std::set<std::string> styled;
  };
  const Case cases[] = {
      {".a { color: red; }", {"a"}},
      {".a {}", {}},
      {".a { }  .b { /* none */ }", {}},
      {"/* .a { color: red; } */ .b { color: red; }", {"b"}},
      {"@media (max-width: 20em) { .a { color: red; } } .b { margin: 0; }", {"a", "b"}},
      {"@supports (anchor-name: --x) { .a .b > .c { top: 0; } }", {"a", "b", "c"}},
      {".a:not(.b):not(.c) { opacity: 1; }", {"a"}},
      {".a:has(> .b:not([hidden])) #id { display: block; }", {"a"}},
      {".a, .b::before { content: none; }", {"a", "b"}},
      {"@keyframes spin { from { opacity: 0; } } .a { animation: spin 1s; }", {"a"}},
      {".a { width: calc(1.5rem + 2px); }", {"a"}},
  };
  for (const Case& c : cases) EXPECT_EQ(StyledClasses(c.css), c.styled) << c.css;
}

class StyleClassesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllRecords();
    ASSERT_TRUE(library.LoadFolder(std::string(LARIVEX_SOURCE_DIR) + "/content"));
  }

  // The classes of every object while the start screen shows and the day is played: a meal,
  // a quiz answered, the day ended.
  std::set<std::string> ClassesOfThePlayedScenes() {
    HeadlessPlatform platform;
    Engine engine;
    engine.SetContent(&library);
    RegisterGameScenes(engine);
    std::ostringstream out;
    std::ostringstream errors;
    SimRunner sim(engine, out, errors);
    std::set<std::string> classes;
    const std::vector<std::string> steps = {
        "scene StartScene",
        "type NameInput Ana\nclick StartButton\nframes 2",
        "click Canvas/Places/HomePanel/Cards/HomeFoodCard1/EatButton\nframes 2",
        "click Canvas/Places/SchoolPanel/QuizButton\nframes 2",
        "click Canvas/Quiz/Option1\nframes 2",
        "click Canvas/Places/HomePanel/EndDayButton\nframes 3",
    };
    for (const std::string& step : steps) {
      std::istringstream lines(step);
      for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(sim.RunLine(line)) << line << "\n" << errors.str();
      }
      CollectClasses(engine, classes);
    }
    EXPECT_TRUE(sim.RunLine("expect Canvas/EndOfDay shown true")) << out.str();
    return classes;
  }

  ContentLibrary library;
};

// Every class literal a scene or component sets, also one set in some state only: passed to
// SetStyleClass, or as the last argument of the UI kit's builders (Label, TextButton, Bar,
// MakePanel; a collapsible flag may follow).
std::set<std::string> ClassesInTheSources() {
  static const std::regex kSet(R"re(SetStyleClass\(\s*"([^"]*)")re");
  static const std::regex kBuilt(
      R"re(\b(?:Label|TextButton|Bar|MakePanel)\((?:[^;"]|"[^"]*")*?,\s*"([a-z][a-z0-9-]*(?: [a-z][a-z0-9-]*)*)"\s*(?:,\s*(?:true|false)\s*)?\))re");
  std::set<std::string> classes;
  for (const char* folder : {"scenes", "systems", "Scripts"}) {
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(LARIVEX_SOURCE_DIR) / folder)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".cpp" && extension != ".h") continue;
      const std::string text = ReadFile(entry.path());
      for (const std::regex* pattern : {&kSet, &kBuilt}) {
        for (std::sregex_iterator match(text.begin(), text.end(), *pattern), none; match != none;
             ++match) {
          AddClasses((*match)[1].str(), classes);
        }
      }
    }
  }
  return classes;
}

std::set<std::string> ClassesTheStyleSelects() {
  std::set<std::string> styled;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(LARIVEX_SOURCE_DIR) / "web/style")) {
    if (entry.path().extension() != ".css") continue;
    ++files;
    for (const std::string& name : StyledClasses(ReadFile(entry.path()))) styled.insert(name);
  }
  EXPECT_GT(files, 0) << "no style under web/style/";
  return styled;
}

TEST_F(StyleClassesTest, EveryClassTheScenesSetHasARule) {
  std::set<std::string> classes = ClassesOfThePlayedScenes();
  // The scenes were built and reached: their panels' classes are among those read.
  for (const char* seen : {"start-panel", "hud", "place-panel", "quiz-option", "end-of-day"}) {
    EXPECT_EQ(classes.count(seen), 1u) << seen << " was not read from the scenes";
  }
  const std::set<std::string> literal = ClassesInTheSources();
  for (const char* set : {"quest-row", "place-close"}) {  // by SetStyleClass, by TextButton
    EXPECT_EQ(literal.count(set), 1u) << set << " was not read from the sources";
  }
  classes.insert(literal.begin(), literal.end());

  const std::set<std::string> styled = ClassesTheStyleSelects();
  std::vector<std::string> unstyled;
  std::set_difference(classes.begin(), classes.end(), styled.begin(), styled.end(),
                      std::back_inserter(unstyled));
  std::string named;
  for (const std::string& name : unstyled) named += " " + name;
  EXPECT_TRUE(unstyled.empty()) << "style classes the scenes set with no rule in web/style/:"
                                << named;
}

}  // namespace
}  // namespace larivex
