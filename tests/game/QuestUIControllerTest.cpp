// The quest list: one row per quest in order from a template, whatever sat under the parent
// gone after the frame, the bar, the percentage with halves to even, the completion mark, the
// icon, and rows that outlive their manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Player/PlayerVitals.h"
#include "Scripts/Quest/QuestData.h"
#include "Scripts/Quest/QuestItemUI.h"
#include "Scripts/Quest/QuestManager.h"
#include "Scripts/Quest/QuestUIController.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace larivex {
namespace {

// Makes the records the list is built from. They share one goal type, so a single AddProgress on
// the manager feeds each quest added to it; a test that needs different amounts has to go to the
// quests themselves. The caller must keep the record alive, since AddQuest is given its address.
QuestData Quest(std::string title, float target, std::string icon = {}) {
  QuestData quest;
  // Copied rather than moved, because the next line still reads title.
  quest.questTitle = title;
  quest.description = "Tentang " + title;
  quest.icon = std::move(icon);
  quest.goalType = QuestGoalType::BurnCalories;
  quest.targetValue = target;
  return quest;
}

// A row as a scene would author it: widgets below, wired to the row's QuestItemUI.
Object& MakeRow(Object& row, bool withIcon) {
  // The item's references point at children of this same row. A copy is only usable if its
  // references lead to the copied children, which the ordering test checks through the title's
  // parent. Without an icon, iconImage stays unset.
  QuestItemUI& item = row.AddComponent<QuestItemUI>();
  if (withIcon) item.iconImage = &row.CreateChild("Icon").AddComponent<Image>();
  item.titleText = &row.CreateChild("Title").AddComponent<Text>();
  item.descText = &row.CreateChild("Desc").AddComponent<Text>();
  item.progressBar = &row.CreateChild("Bar").AddComponent<Slider>();
  item.progressPercentText = &row.CreateChild("Percent").AddComponent<Text>();
  item.checkIcon = &row.CreateChild("Check").AddComponent<Image>();
  return row;
}

// Wires a controller on a canvas to a manager on a separate object, so that the manager can be
// destroyed while the list stays. The rows are built in the first frame, not in the constructor,
// which lets a test add quests or swap the template before its first RunFrame. After that the
// tests read the rows through the widgets of the parent's children.
class QuestUIControllerTest : public ::testing::Test {
 protected:
  QuestUIControllerTest() {
    QuestManager::Instance = nullptr;
    // Stays open until the constructor ends, so it spans both the adding of the controller and the
    // setting of its three references.
    Engine::Batch batch(engine);
    Object& systems = engine.CreateObject("Systems");
    manager = &systems.AddComponent<QuestManager>();
    manager->vitals = &systems.AddComponent<PlayerVitals>();
    Object& canvas = engine.CreateObject("Canvas");
    parent = &canvas.CreateChild("QuestList");
    list = &canvas.AddComponent<QuestUIController>();
    list->questManager = manager;
    list->questListParent = parent;
    list->questItemTemplate = &MakeRow(engine.CreateTemplate("QuestRow"), true);
  }
  // Works only after a frame has built the rows and for an index below childCount; neither the
  // child nor its component is checked for null. The three helpers below share this condition.
  QuestItemUI& row(int index) { return *parent->child(index)->GetComponent<QuestItemUI>(); }
  std::string percent(int index) { return row(index).progressPercentText->text(); }
  float bar(int index) { return row(index).progressBar->value(); }
  bool mark(int index) { return row(index).checkIcon->object().activeSelf(); }

  CaptureLogSink log;
  Engine engine;
  QuestManager* manager = nullptr;
  QuestUIController* list = nullptr;
  Object* parent = nullptr;
};

TEST_F(QuestUIControllerTest, OneRowPerQuestInOrderAndNothingElseUnderTheParent) {
  const QuestData a = Quest("Jalan", 10.0f), b = Quest("Bakar", 20.0f), c = Quest("Tidur", 1.0f);
  for (const QuestData* record : {&a, &b, &c}) manager->AddQuest(record);
  // Held by Ref because the frame destroys it, as it does the scene row below; a plain reference
  // could not be tested afterwards.
  Ref<Object> placed(parent->CreateChild("Placeholder"));
  // A template the scene keeps under the parent is still copied, then goes with the rest.
  Object& inScene = MakeRow(parent->CreateChild("SceneRow"), false);
  Ref<Object> sceneRow(inScene);
  list->questItemTemplate = &inScene;

  engine.RunFrame(0.1f);
  EXPECT_FALSE(placed);
  EXPECT_FALSE(sceneRow);
  ASSERT_EQ(parent->childCount(), 3);
  EXPECT_EQ(list->rowCount(), 3);
  const char* titles[] = {"Jalan", "Bakar", "Tidur"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(row(i).titleText->text(), titles[i]);
    EXPECT_EQ(row(i).descText->text(), std::string("Tentang ") + titles[i]);
    // Had the copy kept the template's references, this parent would be the template row instead
    // of the row under test.
    EXPECT_EQ(row(i).titleText->object().parent(), parent->child(i))
        << "the row's widgets are its own copies";
  }
}

TEST_F(QuestUIControllerTest, BarPercentageAndMarkFollowTheQuest) {
  // Eighths put the percentage exactly on a half: 1/8 is 12.5 and goes to 12, 3/8 is 37.5 and goes
  // to 38. Rounding halves up would give 13 for the first, cutting off would give 37 for the
  // second. Progress beyond the target, 14 of 10, stops at a full bar, and -999 stops at an empty
  // one. With a target of zero or less a quotient would mislead: -10 / -5 is 2, yet -10 has not
  // reached -5, so the bar is empty; -2 has, so it is full and marked.
  struct Case {
    float target;
    float progress;
    float bar;
    const char* percent;
    bool mark;
  } const cases[] = {
      {10.0f, 0.0f, 0.0f, "0%", false},   {10.0f, 10.0f, 1.0f, "100%", true},
      {10.0f, 14.0f, 1.0f, "100%", true}, {10.0f, -999.0f, 0.0f, "0%", false},
      {8.0f, 1.0f, 0.125f, "12%", false}, {8.0f, 3.0f, 0.375f, "38%", false},
      {8.0f, 5.0f, 0.625f, "62%", false}, {8.0f, 7.0f, 0.875f, "88%", false},
      {0.0f, 0.0f, 1.0f, "100%", true},   {0.0f, -1.0f, 0.0f, "0%", false},
      {-5.0f, -10.0f, 0.0f, "0%", false}, {-5.0f, -2.0f, 1.0f, "100%", true},
  };
  // Filled completely before the next loop takes addresses, since growth would move the records.
  std::vector<QuestData> records;
  for (const Case& c : cases) records.push_back(Quest("Q", c.target));
  for (std::size_t i = 0; i < records.size(); ++i) {
    manager->AddQuest(&records[i]);
    // Goes to the single quest, because the manager would give the amount to each quest of the
    // shared goal type.
    manager->activeQuests[i]->AddProgress(cases[i].progress);
  }
  engine.RunFrame(0.1f);
  for (int i = 0; i < static_cast<int>(records.size()); ++i) {
    SCOPED_TRACE(std::to_string(cases[i].progress) + " of " + std::to_string(cases[i].target));
    EXPECT_FLOAT_EQ(bar(i), cases[i].bar);
    EXPECT_EQ(percent(i), cases[i].percent);
    EXPECT_EQ(mark(i), cases[i].mark);
  }
}

TEST_F(QuestUIControllerTest, RowsFollowProgressMadeAfterTheBuild) {
  const QuestData burn = Quest("Bakar", 10.0f);
  manager->AddQuest(&burn);
  engine.RunFrame(0.1f);
  EXPECT_EQ(percent(0), "0%");
  EXPECT_FALSE(mark(0));
  manager->AddProgress(QuestGoalType::BurnCalories, 3.0f);
  // The row picks up new progress during a frame: 3 of 10 shows as 30%, and the later 7 brings the
  // sum to 10, where the mark appears.
  engine.RunFrame(0.1f);
  EXPECT_EQ(percent(0), "30%");
  manager->AddProgress(QuestGoalType::BurnCalories, 7.0f);
  engine.RunFrame(0.1f);
  EXPECT_EQ(bar(0), 1.0f);
  EXPECT_EQ(percent(0), "100%");
  EXPECT_TRUE(mark(0));
  // The row owns its percentage: a text changed behind its back is written again.
  row(0).progressPercentText->SetText("?");
  // Progress is still 10 of 10, so a row that wrote its text only on a change of progress would
  // leave the question mark standing.
  engine.RunFrame(0.1f);
  EXPECT_EQ(percent(0), "100%");
}

TEST_F(QuestUIControllerTest, QuestAddedAfterTheBuildGetsNoRow) {
  const QuestData first = Quest("Satu", 10.0f), late = Quest("Nanti", 10.0f);
  manager->AddQuest(&first);
  engine.RunFrame(0.1f);
  // The first frame has already built the list. A second build would show here as two rows, or as
  // more children than one.
  manager->AddQuest(&late);
  engine.RunFrame(0.1f);
  EXPECT_EQ(parent->childCount(), 1);
  EXPECT_EQ(list->rowCount(), 1);
}

TEST_F(QuestUIControllerTest, IconShownOnlyWhenTheQuestHasOne) {
  const QuestData withIcon = Quest("Ikon", 10.0f, "images/quests/jalan.png");
  const QuestData without = Quest("Polos", 10.0f);
  manager->AddQuest(&withIcon);
  manager->AddQuest(&without);
  engine.RunFrame(0.1f);
  EXPECT_EQ(row(0).iconImage->sprite(), "images/quests/jalan.png");
  EXPECT_TRUE(row(0).iconImage->enabled());
  // The image component is switched off rather than removed, so the reference to it stays valid in
  // both rows.
  EXPECT_FALSE(row(1).iconImage->enabled());
}

TEST_F(QuestUIControllerTest, TemplateWithoutIconImageNeedsNone) {
  list->questItemTemplate = &MakeRow(engine.CreateTemplate("PlainRow"), false);
  const QuestData withIcon = Quest("Ikon", 4.0f, "images/quests/jalan.png");
  manager->AddQuest(&withIcon);
  manager->AddProgress(QuestGoalType::BurnCalories, 1.0f);
  // The progress call logs lines of its own. Clearing them lets the empty log at the end show that
  // a row with an icon path but no image builds without a message.
  log.Clear();
  engine.RunFrame(0.1f);
  EXPECT_FALSE(row(0).iconImage);
  EXPECT_EQ(row(0).titleText->text(), "Ikon");
  EXPECT_EQ(percent(0), "25%");
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(QuestUIControllerTest, RowsStopReadingQuestsOfADestroyedManager) {
  const QuestData burn = Quest("Bakar", 10.0f);
  manager->AddQuest(&burn);
  manager->AddProgress(QuestGoalType::BurnCalories, 4.0f);
  engine.RunFrame(0.1f);
  EXPECT_EQ(percent(0), "40%");
  // This takes the quests along but not the rows, which hang under the canvas. They keep the last
  // text they wrote, 4 of 10 as 40%.
  engine.Destroy(manager->object());
  engine.RunFrame(0.1f);
  engine.RunFrame(0.1f);  // the quests are gone now; the row must not read them
  EXPECT_EQ(percent(0), "40%");
  // A direct call has to cope with the missing quest too, not only the update during a frame.
  row(0).Refresh();
  EXPECT_EQ(percent(0), "40%");
}

TEST_F(QuestUIControllerTest, MissingConfigurationIsReportedAndBuildsNothing) {
  // Each case leaves out exactly one thing, so the single error can be put down to it.
  struct Case {
    const char* name;
    bool manager;
    bool parent;
    bool rowTemplate;
    bool itemOnTemplate;
  } const cases[] = {{"no manager", false, true, true, true},
                     {"no parent", true, false, true, true},
                     {"no template", true, true, false, true},
                     {"template without QuestItemUI", true, true, true, false}};
  const QuestData burn = Quest("Bakar", 10.0f);
  manager->AddQuest(&burn);
  // Has a title like a real row but no QuestItemUI, so a template that is set can still be
  // unusable.
  Object& bare = engine.CreateTemplate("Bare");
  bare.CreateChild("Title").AddComponent<Text>();
  for (const Case& c : cases) {
    QuestUIController& broken = engine.CreateObject(c.name).AddComponent<QuestUIController>();
    // Created in each case, even when it is not handed over, so that the child count can be
    // checked throughout.
    Object& own = engine.CreateObject("List");
    if (c.manager) broken.questManager = manager;
    if (c.parent) broken.questListParent = &own;
    // The &* yields a plain Object pointer, the same type as &bare, which the conditional needs.
    if (c.rowTemplate)
      broken.questItemTemplate = c.itemOnTemplate ? &*list->questItemTemplate : &bare;
    log.Clear();
    // The fixture's own list is complete and builds in the first of these frames. It must do so
    // without logging, or the count of one error would not hold.
    engine.RunFrame(0.1f);
    EXPECT_EQ(broken.rowCount(), 0) << c.name;
    EXPECT_EQ(own.childCount(), 0) << c.name;
    ASSERT_EQ(log.entries().size(), 1u) << c.name;
    EXPECT_EQ(log.entries()[0].level, LogLevel::Error) << c.name;
    engine.Destroy(broken.object());
    engine.Destroy(own);
  }
}

}  // namespace
}  // namespace larivex
