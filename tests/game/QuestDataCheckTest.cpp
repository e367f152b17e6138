// A quest's target must lie above 0 for its progress to mean anything; the content check warns
// of one that does not, and the quest still loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Quest/QuestData.h"
#include "platform/assets/ContentLibrary.h"
#include "scenes/GameScenes.h"

namespace larivex {
namespace {

TEST(QuestDataCheck, WarnsOfATargetValueNotAboveZero) {
  RegisterAllRecords();
  struct Case {
    const char* target;
    bool warned;
  };
  const Case cases[] = {
      {"0", true}, {"-5", true}, {"-0.001", true}, {"0.001", false}, {"1", false}, {"100", false},
  };
  for (const Case& c : cases) {
    ContentLibrary library;
    const std::string text =
        std::string("{\"kind\": \"Larivex/Quest\",\n\"targetValue\": ") + c.target + "}";
    EXPECT_TRUE(library.LoadText("quests/q.json", text)) << c.target;
    EXPECT_NE(library.Get<QuestData>("quests/q.json"), nullptr) << c.target;
    std::vector<std::string> warnings;
    for (const ContentError& warning : library.warnings()) warnings.push_back(warning.ToString());
    const std::vector<std::string> expected =
        c.warned ? std::vector<std::string>{"quests/q.json:2: targetValue: should be above 0"}
                 : std::vector<std::string>{};
    EXPECT_EQ(warnings, expected) << c.target;
  }
  // Left out, the target takes the class default of 0: warned of at the record.
  ContentLibrary library;
  EXPECT_TRUE(library.LoadText("quests/q.json", R"({"kind": "Larivex/Quest"})"));
  ASSERT_EQ(library.warnings().size(), 1u);
  EXPECT_EQ(library.warnings()[0].field, "targetValue");
}

}  // namespace
}  // namespace larivex
