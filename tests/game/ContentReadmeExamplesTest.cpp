// Every JSON example of content/README.md is a record a teacher may copy: it must load clean
// through the same loading `larivex check` does, as the kind its section names. The records it
// names by path ("foods/apel.json") come from the shipped content folder, loaded beside it, so
// its references are followed as in a whole pack. A fault is named by its line in the README.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/ContentLibrary.h"
#include "platform/assets/Files.h"
#include "platform/text/Json.h"
#include "scenes/GameScenes.h"

namespace larivex {
namespace {

const std::string kContent = LARIVEX_SOURCE_DIR "/content";

struct Example {
  int line = 0;         // of the example's first line in the README
  std::string section;  // the kind the heading above it names; empty when it names none
  std::string text;
};

// The ```json blocks of a README, each with the kind of the "### `Kind`" heading above it.
std::vector<Example> JsonExamples(std::string_view readme) {
  static const std::regex heading(R"(^#+ `([^`]+)`.*)");
  std::vector<Example> examples;
  std::string section;
  Example* open = nullptr;
  std::istringstream lines{std::string(readme)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (open != nullptr) {
      if (line.starts_with("```")) {
        open = nullptr;
      } else {
        open->text += line + "\n";
      }
      continue;
    }
    std::smatch match;
    if (std::regex_match(line, match, heading)) {
      section = match[1];
    } else if (line.starts_with("#")) {
      section.clear();
    } else if (line == "```json") {
      examples.push_back({number + 1, section, ""});
      open = &examples.back();
    }
  }
  return examples;
}

void CollectJsonPaths(const JsonValue& value, std::vector<std::string>& paths) {
  if (value.IsString() && value.AsString().ends_with(".json")) paths.push_back(value.AsString());
  for (const JsonValue& item : value.items()) CollectJsonPaths(item, paths);
  for (const JsonValue::Member& member : value.members()) CollectJsonPaths(member.second, paths);
}

std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What is wrong with each example, one line each, "README.md:LINE: ..."; empty when every
// example loads clean.
std::vector<std::string> ExampleProblems(std::string_view readme, const std::string& content) {
  std::vector<std::string> problems;
  for (const Example& example : JsonExamples(readme)) {
    const std::string at = "README.md:" + std::to_string(example.line) + ": ";
    JsonValue json;
    JsonError parseError;
    std::vector<std::string> named;
    if (ParseJson(example.text, json, parseError)) {
      const JsonValue* kind = json.Find("kind");
      if (kind == nullptr || !kind->IsString()) {
        problems.push_back(at + "names no kind");
      } else if (!example.section.empty() && kind->AsString() != example.section) {
        problems.push_back(at + "is a " + kind->AsString() + " under " + example.section);
      }
      CollectJsonPaths(json, named);
    }  // else the loader says where the text breaks

    // The example and every shipped record it leads to, by path, as one pack.
    std::vector<ContentLibrary::Source> sources{{"README.md", example.text}};
    std::set<std::string> loaded;
    while (!named.empty()) {
      const std::string path = named.back();
      named.pop_back();
      if (!loaded.insert(path).second) continue;
      if (!IsFile(content + "/" + path)) {
        problems.push_back(at + "names " + path + ", which the content folder does not hold");
        continue;
      }
      sources.push_back({path, ReadAll(content + "/" + path)});
      JsonValue record;
      if (ParseJson(sources.back().text, record, parseError)) CollectJsonPaths(record, named);
    }
    ContentLibrary library;
    library.SetMediaFolder(content);
    library.LoadTexts(std::move(sources));
    for (const auto* list : {&library.errors(), &library.warnings()}) {
      for (ContentError error : *list) {
        if (error.file == "README.md" && error.line > 0) error.line += example.line - 1;
        problems.push_back((list == &library.warnings() ? "warning: " : "") + error.ToString());
      }
    }
  }
  return problems;
}

TEST(ContentReadmeExamplesTest, EveryExampleLoadsCleanAsItsSectionsKind) {
  RegisterAllRecords();
  const std::string readme = ReadAll(kContent + "/README.md");
  ASSERT_GE(JsonExamples(readme).size(), 10u) << "the README's examples were not found";
  for (const std::string& problem : ExampleProblems(readme, kContent)) {
    ADD_FAILURE() << "content/" << problem;
  }
}

// The check itself, on a README of its own: each broken example is named by its line.
TEST(ContentReadmeExamplesTest, NamesTheLineOfEachBrokenExample) {
  RegisterAllRecords();
  struct Case {
    const char* what;
    std::string readme;
    std::vector<std::string> problems;
  } const cases[] = {
      {"a clean example and a sentence in backticks",
       "### `Larivex/Food` — a food\n\nText with `code`.\n\n```json\n"
       "{\"kind\": \"Larivex/Food\", \"foodName\": \"Apel\"}\n```\n",
       {}},
      {"a missing comma",
       "# Top\n\n```json\n{\n  \"kind\": \"Larivex/Quest\",\n  \"questTitle\": \"A\"\n"
       "  \"targetValue\": 2\n}\n```\n",
       {"README.md:7: expected ',' or '}' after object member"}},
      {"an unknown field, on the example's third line",
       "### `Larivex/Quest`\n```json\n{\n  \"kind\": \"Larivex/Quest\",\n  \"colour\": 2\n}\n```\n",
       {"README.md:5: colour: unknown field; the fields are questID, questType, questTitle, "
        "description, icon, goalType, targetValue, rewardCoin, rewardConsistency"}},
      {"an example of another kind than its heading",
       "### `Larivex/Food`\n```json\n{\"kind\": \"Larivex/Quest\", \"targetValue\": 1}\n```\n",
       {"README.md:3: is a Larivex/Quest under Larivex/Food"}},
      {"a path to no shipped record",
       "```json\n{\"kind\": \"Larivex/Scene/Main\", \"quests\": [\"quests/nope.json\"]}\n```\n",
       {"README.md:2: names quests/nope.json, which the content folder does not hold",
        "README.md:2: quests[0]: no record 'quests/nope.json'"}},
      {"a reference that resolves in the shipped folder",
       "```json\n{\"kind\": \"Larivex/Scene/Main\", \"quests\": [\"quests/jalan_pagi.json\"]}\n"
       "```\n",
       {}},
      {"a picture the folder does not hold",
       "```json\n{\"kind\": \"Larivex/Food\",\n\"foodImage\": \"images/nope.svg\"}\n```\n",
       {"README.md:3: foodImage: no media file 'images/nope.svg' in the content folder"}},
      {"a warning counts too",
       "```json\n{\"kind\": \"Larivex/Quest\", \"targetValue\": 0}\n```\n",
       {"warning: README.md:2: targetValue: should be above 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ExampleProblems(c.readme, kContent), c.problems);
  }
}

}  // namespace
}  // namespace larivex
