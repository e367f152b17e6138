// A status line reaches the page as one before anything is said in it, and stays one while what
// it holds comes and goes: a screen reader hears only changes inside a line it already knows. So
// are a finished quest's toast and a tapped vital's meaning told.
#include <gtest/gtest.h>

#include <string>

#include "Scripts/Player/PlayerVitals.h"
#include "Scripts/Quest/QuestData.h"
#include "Scripts/Quest/QuestManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRoot.h"
#include "platform/web/DomMirror.h"
#include "scenes/MainSceneContent.h"
#include "scenes/main/QuestList.h"
#include "scenes/main/VitalsPanel.h"
#include "tests/web/FakePage.h"

namespace larivex {
namespace {

class StatusLineTest : public ::testing::Test {
 protected:
  StatusLineTest() {
    engine.TrackChanges(true);
    canvas.AddComponent<UiRoot>();
  }

  void Frame(float seconds = 1.0f / 60.0f) {
    engine.RunFrame(seconds);
    mirror.Sync();
  }

  const FakePage::Node& NodeAt(const std::string& path) {
    for (const auto& [id, node] : page.nodes)
      if (node.path == path) return node;
    ADD_FAILURE() << "no element " << path;
    static const FakePage::Node none;
    return none;
  }

  Engine engine;
  Object& canvas = engine.CreateObject("Canvas");
  FakePage page;
  DomMirror mirror{engine, page};
};

TEST_F(StatusLineTest, ALiveElementIsAStatusLineFromItsFirstFrameAndOnlyAsLongAsItSaysSo) {
  Object& status = canvas.CreateChild("Status");
  Accessible& line = status.AddComponent<Accessible>();
  line.live = true;
  Object& named = canvas.CreateChild("Named");
  named.AddComponent<Accessible>().label = "Jam";
  Frame();
  EXPECT_TRUE(page.At(status).live);  // empty yet, and already a status line
  EXPECT_EQ(page.At(status).accessibleSends, 1);
  EXPECT_FALSE(page.At(named).live);

  line.live = false;
  status.MarkChanged(kChangeWidget);
  Frame();
  EXPECT_FALSE(page.At(status).live);
  EXPECT_EQ(page.At(status).accessibleSends, 2);
}

TEST_F(StatusLineTest, AFinishedQuestIsToldInsideAStatusLineThatWasThereBefore) {
  QuestData walk;
  walk.questTitle = "Jalan Pagi";
  QuestManager& quests = engine.CreateObject("Quests").AddComponent<QuestManager>();
  quests.AddQuest(&walk);
  BuildQuestList(engine, canvas, quests, "Misi Hari Ini", "Misi selesai: {0}");
  Frame();

  const std::string news = "Canvas/QuestNews";
  const std::string toast = news + "/QuestToast";
  EXPECT_TRUE(NodeAt(news).live);
  EXPECT_TRUE(NodeAt(news).shown);
  EXPECT_FALSE(NodeAt(toast).shown);
  EXPECT_EQ(NodeAt(toast + "/Text").text, "");
  const int sends = NodeAt(news).accessibleSends;

  quests.activeQuests[0]->completed = true;
  Frame();
  EXPECT_TRUE(NodeAt(toast).shown);
  EXPECT_EQ(NodeAt(toast + "/Text").text, "Misi selesai: Jalan Pagi");
  // The line itself was neither made again nor hidden: the words appeared inside it.
  EXPECT_TRUE(NodeAt(news).live);
  EXPECT_TRUE(NodeAt(news).shown);
  EXPECT_EQ(NodeAt(news).creations, 1);
  EXPECT_EQ(NodeAt(news).accessibleSends, sends);

  Frame(4.5f);  // the toast goes; the line stays for the next quest
  EXPECT_FALSE(NodeAt(toast).shown);
  EXPECT_TRUE(NodeAt(news).shown);
  EXPECT_TRUE(NodeAt(news).live);
}

TEST_F(StatusLineTest, AVitalsMeaningIsWrittenInsideAStatusLineThatWasThereBefore) {
  PlayerVitals& vitals = engine.CreateObject("Player").AddComponent<PlayerVitals>();
  MainSceneContent content;
  content.bloodSugarMeaning = "Gula darah: naik setelah makan.";
  content.staminaMeaning = "Stamina: tenagamu untuk bergerak.";
  BuildVitalsPanel(engine, canvas, vitals, content);
  Frame();

  const std::string line = "Canvas/Vitals/Meaning";
  EXPECT_TRUE(NodeAt(line).live);
  EXPECT_TRUE(NodeAt(line).shown);
  EXPECT_EQ(NodeAt(line).text, "");
  const int sends = NodeAt(line).accessibleSends;
  const auto tap = [&](const char* vital) {
    ASSERT_TRUE(engine.Find(std::string("Canvas/Vitals/") + vital + "/Name")
                    ->GetComponent<Button>()
                    ->Click());
    Frame();
  };
  // Each meaning, and the line emptied by a second tap, in the same line, never hidden.
  const struct {
    const char* vital;
    const char* text;
  } taps[] = {{"BloodSugar", "Gula darah: naik setelah makan."},
              {"Stamina", "Stamina: tenagamu untuk bergerak."},
              {"Stamina", ""},
              {"BloodSugar", "Gula darah: naik setelah makan."}};
  for (const auto& step : taps) {
    SCOPED_TRACE(step.vital);
    tap(step.vital);
    EXPECT_EQ(NodeAt(line).text, step.text);
    EXPECT_TRUE(NodeAt(line).shown);
    EXPECT_TRUE(NodeAt(line).live);
    EXPECT_EQ(NodeAt(line).creations, 1);
    EXPECT_EQ(NodeAt(line).accessibleSends, sends);
  }
}

}  // namespace
}  // namespace larivex
