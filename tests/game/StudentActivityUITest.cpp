// The activity board: one card per activity in order from a template, the effect text with
// the values as stored, and a start that charges the record (floored at 0) before its two log
// lines, or writes only the error line when there is no player manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/PlayerManager.h"
#include "Scripts/StudentActivityCardUI.h"
#include "Scripts/StudentActivityListUI.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace larivex {
namespace {

using Lines = std::vector<std::string>;

// Sets up an activity board with a card template and a player manager, then checks the cards the
// list makes and what starting one does. In the first frame the list copies the template once for
// each activity and fills the copy through Setup. OnStartActivity leads from a card to the
// PlayerManager, which charges the PlayerData record and adds a history entry before the card
// writes its own log lines. List and cards keep pointers to the activities, so each test holds
// them as locals for as long as it uses the cards.
StudentActivityData Activity(std::string name, float burn, float cost, std::string text = {}) {
  StudentActivityData activity;
  // Built before the next line, which moves the name away.
  activity.activityId = "act-" + name;
  activity.activityName = std::move(name);
  activity.calorieBurn = burn;
  activity.timeCost = cost;
  activity.description = std::move(text);
  return activity;
}

// A card as a scene would author it: its labels below it, wired to its StudentActivityCardUI.
StudentActivityCardUI& MakeCard(Object& card) {
  StudentActivityCardUI& ui = card.AddComponent<StudentActivityCardUI>();
  ui.activityNameText = &card.CreateChild("Name").AddComponent<Text>();
  ui.effectText = &card.CreateChild("Effect").AddComponent<Text>();
  ui.descriptionText = &card.CreateChild("Description").AddComponent<Text>();
  ui.startButton = &card.CreateChild("Start").AddComponent<Button>();
  return ui;
}

class StudentActivityUITest : public ::testing::Test {
 protected:
  StudentActivityUITest() {
    // An earlier test's manager may still be noted in the static; cleared, it leaves the place to
    // the one made below.
    PlayerManager::Instance = nullptr;
    // Holds back the start of the components until the template and the parent are set.
    Engine::Batch batch(engine);
    players = &engine.CreateObject("GameSystems").AddComponent<PlayerManager>();
    Object& board = engine.CreateObject("Board");
    cards = &board.CreateChild("Cards");
    list = &board.AddComponent<StudentActivityListUI>();
    list->activityTemplate = &MakeCard(engine.CreateTemplate("ActivityCard"));
    list->contentParent = cards;
  }
  // The activities must be set before the first frame, because the list builds its cards then and
  // not again. InitPlayer supplies the record that a start charges, with 480 minutes remaining.
  // Clearing the log last leaves a test with only the lines it causes itself.
  void Start(const std::vector<const StudentActivityData*>& activities) {
    list->activities = activities;
    players->InitPlayer("Ana", 480.0f);
    engine.RunFrame(0.1f);
    log.Clear();
  }
  // The index counts children of the parent, not activities, so anything placed before the cards
  // shifts it.
  StudentActivityCardUI& card(int index) {
    return *cards->child(index)->GetComponent<StudentActivityCardUI>();
  }
  // Usable only while the manager exists and holds a record, that is after InitPlayer and before a
  // reset or the manager's destruction.
  PlayerData& record() { return *players->playerData; }

  // The fixed clock makes the time stamp in the activity history predictable: 10:15:00.
  HeadlessPlatform platform{{.clock = [] { return TimeOfDay{10, 15, 0}; }}};
  CaptureLogSink log;
  Engine engine;
  PlayerManager* players = nullptr;
  StudentActivityListUI* list = nullptr;
  Object* cards = nullptr;
};

TEST_F(StudentActivityUITest, OneCardPerActivityInOrderAfterWhatTheParentHolds) {
  const StudentActivityData study = Activity("Belajar", 50.0f, 30.0f, "Mengerjakan PR");
  const StudentActivityData sport = Activity("Olahraga", 150.0f, 45.0f, "Lari\nkeliling");
  const StudentActivityData duty = Activity("Piket", 12.5f, 15.0f, "");
  // Put there before the list builds, so the cards have to follow it as children 1 to 3.
  cards->CreateChild("Heading");
  Start({&study, &sport, &duty});
  engine.RunFrame(0.1f);  // built once, never again

  ASSERT_EQ(cards->childCount(), 4);
  EXPECT_EQ(cards->child(0)->name(), "Heading");
  // The list counts its own cards and leaves the heading out, so 3 here goes with 4 children
  // above.
  EXPECT_EQ(list->cardCount(), 3);
  const struct {
    // Copies are named after the template with a number from 1.
    const char* object;
    const char* name;
    const char* effect;
    const char* description;
  } expected[] = {{"ActivityCard1", "Belajar", "-50 kcal | -30 menit", "Mengerjakan PR"},
                  {"ActivityCard2", "Olahraga", "-150 kcal | -45 menit", "Lari\nkeliling"},
                  {"ActivityCard3", "Piket", "-12.5 kcal | -15 menit", ""}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(expected[i].name);
    StudentActivityCardUI& shown = card(i + 1);
    EXPECT_EQ(shown.object().name(), expected[i].object);
    EXPECT_EQ(shown.activityNameText->text(), expected[i].name);
    EXPECT_EQ(shown.effectText->text(), expected[i].effect);
    EXPECT_EQ(shown.descriptionText->text(), expected[i].description);
    // If a copy still pointed at the template's labels, all the cards would write to the same
    // Text.
    EXPECT_EQ(shown.activityNameText->object().parent(), &shown.object())
        << "the card's labels are its own copies";
  }
  EXPECT_EQ(card(1).activity(), &study);
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(StudentActivityUITest, NoActivitiesMakeNoCards) {
  Start({});
  EXPECT_EQ(cards->childCount(), 0);
  EXPECT_EQ(list->cardCount(), 0);
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(StudentActivityUITest, EffectTextShowsTheValuesAsStored) {
  // The minus sign is part of the text and precedes whatever value is stored, so 0 reads -0 and
  // -20 reads --20. The 0.05 shows that small values are not rounded away.
  struct Case {
    float burn;
    float cost;
    const char* effect;
  } const cases[] = {
      {150.0f, 30.0f, "-150 kcal | -30 menit"}, {12.5f, 30.0f, "-12.5 kcal | -30 menit"},
      {0.0f, 0.0f, "-0 kcal | -0 menit"},       {0.05f, 90.5f, "-0.05 kcal | -90.5 menit"},
      {2.5f, 0.5f, "-2.5 kcal | -0.5 menit"},   {-20.0f, 10.0f, "--20 kcal | -10 menit"},
  };
  // A single card without a list; each Setup has to replace the text of the one before.
  StudentActivityCardUI& shown = MakeCard(engine.CreateObject("Card"));
  for (const Case& c : cases) {
    const StudentActivityData activity = Activity("A", c.burn, c.cost);
    shown.Setup(&activity);
    EXPECT_EQ(shown.effectText->text(), c.effect);
  }
}

TEST_F(StudentActivityUITest, StartChargesTheRecordThenLogsClickAndManager) {
  const StudentActivityData study = Activity("Belajar", 50.0f, 30.0f);
  Start({&study});
  // Enough calories that burning 50 leaves 50, so the charge can be told apart from the floor at
  // 0.
  record().totalCalories = 100.0f;
  card(0).OnStartActivity();
  // The manager's line comes first because the charge is made before the card logs the click.
  EXPECT_EQ(log.Lines(),
            (Lines{"[Activity Log] Belajar | -50 kcal | -30 menit", "Klik activity: Belajar",
                   "PlayerManager: GameSystems (PlayerManager)"}));
  for (const LogEntry& entry : log.entries()) EXPECT_EQ(entry.level, LogLevel::Info);
  EXPECT_EQ(record().totalCalories, 50.0f);
  EXPECT_EQ(record().remainingTime, 450.0f);
  ASSERT_EQ(record().activityHistories.size(), 1u);
  // The history keeps the activity's id, not the name shown on the card.
  EXPECT_EQ(record().activityHistories[0].activityId, "act-Belajar");
  EXPECT_EQ(record().activityHistories[0].timeStamp, "10:15:00");
}

TEST_F(StudentActivityUITest, StartingTwiceChargesTwiceEachTimeNotBelowZero) {
  const StudentActivityData run = Activity("Lari", 60.0f, 25.0f);
  Start({&run});
  record().totalCalories = 100.0f;
  record().remainingTime = 40.0f;
  const struct {
    float calories;
    // Calories go 100 - 60 = 40, then 40 - 60 is held at 0. Time goes 40 - 25 = 15, then 15 - 25
    // is held at 0. The third start finds nothing left to take.
    float time;
  } after[] = {{40.0f, 15.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE("start " + std::to_string(i + 1));
    card(0).OnStartActivity();
    EXPECT_EQ(record().totalCalories, after[i].calories);
    EXPECT_EQ(record().remainingTime, after[i].time);
    // A start is recorded even when nothing is left to charge; an empty record does not refuse it.
    EXPECT_EQ(record().activityHistories.size(), i + 1);
  }
  EXPECT_EQ(log.Count("Klik activity: Lari"), 3);
}

TEST_F(StudentActivityUITest, WithoutAPlayerManagerOnlyTheErrorLine) {
  const StudentActivityData study = Activity("Belajar", 50.0f, 30.0f);
  Start({&study});
  // Never made (the static left empty while a manager object stands) or destroyed.
  for (bool destroyed : {false, true}) {
    SCOPED_TRACE(destroyed ? "destroyed" : "never made");
    if (destroyed) {
      // The first pass emptied the static, so it is put back to let the manager be destroyed as
      // the registered one. Destruction cannot be undone, which is why this case runs second.
      PlayerManager::Instance = players;
      engine.Destroy(players->object());
      engine.RunFrame(0.1f);
    } else {
      PlayerManager::Instance = nullptr;
    }
    log.Clear();
    card(0).OnStartActivity();
    // A single entry also means that the click line is not written when there is no manager.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
    EXPECT_EQ(log.entries()[0].line, "PlayerManager belum ada di scene!");
    // After the destruction there is no record left to look at, so it is read only in the first
    // case.
    if (!destroyed) {
      EXPECT_EQ(record().remainingTime, 480.0f);
      EXPECT_TRUE(record().activityHistories.empty());
    }
  }
}

TEST_F(StudentActivityUITest, ManagerWithoutARecordStillLogsTheStart) {
  const StudentActivityData study = Activity("Belajar", 50.0f, 30.0f);
  Start({&study});
  // The manager stays while its record goes: nothing can be charged, so the activity line is
  // missing and the two lines of the card remain.
  players->playerData.reset();
  card(0).OnStartActivity();
  EXPECT_EQ(log.Lines(),
            (Lines{"Klik activity: Belajar", "PlayerManager: GameSystems (PlayerManager)"}));
}

TEST_F(StudentActivityUITest, MiswiredBoardAndCardsReportOnceAndNeverCrash) {
  const StudentActivityData study = Activity("Belajar", 50.0f, 30.0f, "PR");
  const StudentActivityData duty = Activity("Piket", 10.0f, 15.0f);
  // An empty entry is skipped with one report; the others still get their cards.
  Object& halfCard = engine.CreateTemplate("HalfCard");
  StudentActivityCardUI& half = MakeCard(halfCard);
  half.effectText = nullptr;
  // Replaces the fixture's template before the first frame. Start is not used here, because it
  // would clear the reports this test is about.
  list->activityTemplate = &half;
  list->activities = {&study, nullptr, &duty};
  players->InitPlayer("Ana", 480.0f);
  engine.RunFrame(0.1f);
  EXPECT_EQ(list->cardCount(), 2);
  // The empty entry leaves no gap: the third activity becomes the second card.
  EXPECT_EQ(card(1).activityNameText->text(), "Piket");
  EXPECT_EQ(card(0).descriptionText->text(), "PR");
  // Two ways of counting meet here. The report gives the place in the list, from 1, so the empty
  // entry is activity 2; the card names count the cards made, so Piket, third in the list, is
  // HalfCard2. Each copy reports its own missing label.
  EXPECT_EQ(log.Lines(),
            (Lines{"StudentActivityCardUI on Board/Cards/HalfCard1: needs 'effectText' set on the "
                   "card template; until then they stay empty",
                   "StudentActivityListUI on Board: activity 2 of the list is empty, so it has no "
                   "card; fill it in the scene",
                   "StudentActivityCardUI on Board/Cards/HalfCard2: needs 'effectText' set on the "
                   "card template; until then they stay empty"}));

  // A card that was never set up has nothing to start.
  log.Clear();
  StudentActivityCardUI& loose = MakeCard(engine.CreateObject("Loose"));
  loose.OnStartActivity();
  // The second press is refused as well but adds no line, since the card reports this once.
  loose.OnStartActivity();
  EXPECT_EQ(log.Lines(), (Lines{"StudentActivityCardUI on Loose: has no activity to start; the "
                                "activity list gives it one with Setup"}));
  EXPECT_TRUE(record().activityHistories.empty());

  // A board with activities but no template or parent says so once; one with nothing to list
  // needs neither.
  log.Clear();
  StudentActivityListUI& bare = engine.CreateObject("Bare").AddComponent<StudentActivityListUI>();
  bare.activities = {&study};
  // This board lacks a template and a parent too, but with no activities it has nothing to report.
  engine.CreateObject("Empty").AddComponent<StudentActivityListUI>();
  // The fixture's board runs in this frame as well; it has built its cards already and adds
  // nothing to the log.
  engine.RunFrame(0.1f);
  EXPECT_EQ(bare.cardCount(), 0);
  EXPECT_EQ(log.Lines(), (Lines{"StudentActivityListUI on Bare: needs 'activityTemplate' and "
                                "'contentParent' set in the scene; until then the board shows no "
                                "activity"}));
}

TEST_F(StudentActivityUITest, ToolsStartACardAndMayNotSetWhatTheListDecides) {
  const StudentActivityData study = Activity("Belajar", 50.0f, 30.0f);
  Start({&study});
  // Looked up by name, the way a tool reaches it; invoking it must have the same effect as calling
  // the method.
  const OperationInfo* start = card(0).type().FindOperation("OnStartActivity");
  ASSERT_NE(start, nullptr);
  std::string result, error;
  bool hasResult = false, isText = false;
  ASSERT_TRUE(start->invoke(card(0), {}, result, hasResult, isText, error));
  EXPECT_EQ(log.Count("Klik activity: Belajar"), 1);
  ASSERT_NE(card(0).type().FindOperation("Setup"), nullptr);

  // The fields belong to two different component types, so the pairs hold them through their
  // common base.
  const std::pair<Component*, const char*> readOnly[] = {{&card(0), "activityData"},
                                                         {list, "cardCount"}};
  for (const auto& [component, name] : readOnly) {
    SCOPED_TRACE(name);
    const FieldInfo* field = component->type().FindField(name);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->readOnly);
    EXPECT_FALSE(field->set(*component, "null", error));
  }
  // The refused sets must also leave the values as they were.
  EXPECT_EQ(card(0).activity(), &study);
  EXPECT_EQ(list->cardCount(), 1);
}

}  // namespace
}  // namespace larivex
