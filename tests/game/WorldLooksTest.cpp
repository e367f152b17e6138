// A block of the day's yard names how the page draws it; the page knows its looks only by the
// names in web/world/looks.json, and draws any other as a plain grey block.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/assets/ContentLibrary.h"
#include "platform/character/BoxCollider.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/text/Json.h"
#include "scenes/GameScenes.h"

namespace larivex {
namespace {

const char kLooksFile[] = LARIVEX_SOURCE_DIR "/web/world/looks.json";

TEST(WorldLooksTest, EveryLookOfTheDaysYardIsOneThePageDraws) {
  std::ifstream file(kLooksFile, std::ios::binary);
  ASSERT_TRUE(file) << "cannot read " << kLooksFile;
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  JsonValue looks;
  JsonError error;
  ASSERT_TRUE(ParseJson(text, looks, error))
      << kLooksFile << ":" << error.line << ":" << error.column << ": " << error.message;
  ASSERT_TRUE(looks.IsObject()) << kLooksFile << " is not an object of looks by name";
  std::set<std::string> known;
  for (const auto& [name, look] : looks.members()) known.insert(name);

  RegisterAllRecords();
  ContentLibrary library;
  ASSERT_TRUE(library.LoadFolder(std::string(LARIVEX_SOURCE_DIR) + "/content"));
  HeadlessPlatform platform;
  Engine engine;
  engine.SetContent(&library);
  RegisterGameScenes(engine);
  ASSERT_TRUE(engine.LoadSceneNow("MainScene"));
  engine.RunFrame(0.0f);

  int named = 0;
  for (const BoxCollider* box : BoxCollider::All(engine)) {
    if (box->look.empty()) continue;  // drawn plain, as meant
    ++named;
    EXPECT_TRUE(known.count(box->look)) << box->object().Path() << " names the look \"" << box->look
                                        << "\", which " << kLooksFile << " does not have";
  }
  // A yard whose blocks named no look would pass the loop above without checking anything.
  EXPECT_GT(named, 0) << "no block of MainScene names a look";
}

}  // namespace
}  // namespace larivex
