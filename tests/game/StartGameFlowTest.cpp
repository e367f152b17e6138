// The start button's answer: whether the name form took the name, the record it leaves, and
// whether the day's scene follows.
#include "scenes/StartGameFlow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/PlayerManager.h"
#include "Scripts/PlayerNameUI.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/log/Log.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace larivex {
namespace {

// Each row gets its own engine and start screen, presses once, then checks the answer, the scene,
// the record and the log against one another. The earlier record gets 480 minutes and the form
// gives 120, so the remaining time tells which of the two wrote the record even when both names
// are "Ana".
TEST(StartGameFlowTest, SaysWhetherTheNameWasTakenAndMovesOnOnlyThen) {
  struct Case {
    const char* what;
    bool withManager;
    const char* earlierName;  // the record before the press; nullptr: none
    const char* typed;
    // Whether the flow is given its form; false leaves nameUI unset.
    bool wired;
    bool accepted;
    const char* name;  // the record after; nullptr: none
    float minutes;     // its time budget
    // The one error line the press may log; nullptr: none at all.
    const char* error;
  } const cases[] = {
      {"a name, after a record", true, "Ana", "Budi", true, true, "Budi", 120.0f, nullptr},
      {"the same name again is a new record", true, "Ana", "Ana", true, true, "Ana", 120.0f,
       nullptr},
      {"a first name", true, nullptr, "Siti", true, true, "Siti", 120.0f, nullptr},
      {"no name keeps the earlier record", true, "Ana", "", true, false, "Ana", 480.0f, nullptr},
      {"no name and no record", true, nullptr, "", true, false, nullptr, 0.0f, nullptr},
      {"no player manager", false, nullptr, "Budi", true, false, nullptr, 0.0f,
       "PlayerNameUI on Start: no PlayerManager in the scene; add one to the start scene"},
      {"no form", true, "Ana", "Budi", false, false, "Ana", 480.0f,
       "StartGameFlow on Start: needs 'nameUI' set in the scene; the start button does "
       "nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Locals are destroyed in reverse order, so the engine goes before the log and the platform
    // declared ahead of it.
    HeadlessPlatform platform;
    CaptureLogSink log;
    Engine engine;
    // The pointer is static and shared by all rows; without this reset the row that has no manager
    // could meet the one from the row before.
    PlayerManager::Instance = nullptr;
    bool dayBuilt = false;
    // Building the day's scene only raises the flag, which stands in for the real scene.
    engine.RegisterScene("MainScene", [&dayBuilt](Engine&) { dayBuilt = true; });
    PlayerManager* manager = nullptr;
    if (c.withManager) {
      manager = &engine.CreateObject("PlayerManager").AddComponent<PlayerManager>();
      if (c.earlierName != nullptr) manager->InitPlayer(c.earlierName, 480.0f);
    }
    // Taken before the press, to tell a kept record from a new one by address. With no earlier
    // record it is null, so "a first name" compares a real record with null and counts as new.
    const PlayerData* earlier = manager != nullptr ? manager->playerData.get() : nullptr;
    Object& screen = engine.CreateObject("Start");
    InputField& field = screen.CreateChild("NameInput").AddComponent<InputField>();
    field.SetText(c.typed);
    PlayerNameUI& form = screen.AddComponent<PlayerNameUI>();
    form.nameInput = &field;
    form.startTime = 120.0f;
    StartGameFlow& flow = screen.AddComponent<StartGameFlow>();
    if (c.wired) flow.nameUI = &form;

    EXPECT_EQ(flow.OnStartPressed(), c.accepted);
    // The flag is read after a frame, so a scene change that waits for the frame is counted too.
    engine.RunFrame(0.1f);
    EXPECT_EQ(dayBuilt, c.accepted);
    if (manager != nullptr) {
      // Read after the day's scene was loaded, so the manager has to outlive the start scene.
      const PlayerData* record = manager->playerData.get();
      if (c.name == nullptr) {
        EXPECT_EQ(record, nullptr);
      } else {
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->playerName, c.name);
        EXPECT_EQ(record->remainingTime, c.minutes);
        EXPECT_EQ(record == earlier, !c.accepted) << "a refusal keeps the very same record";
      }
    }
    // All error lines are compared as a list, so an extra or repeated error fails the row as much
    // as a missing one.
    std::vector<std::string> errors;
    for (const LogEntry& entry : log.entries())
      if (entry.level == LogLevel::Error) errors.push_back(entry.line);
    EXPECT_EQ(errors,
              c.error != nullptr ? std::vector<std::string>{c.error} : std::vector<std::string>{});
  }
}

// A refused name is told beside the field, and the words go once the student types again; a
// name of spaces only is refused so too, unless the scene lets the form judge it.
TEST(StartGameFlowTest, ARefusedNameIsToldUntilTheStudentTypes) {
  struct Case {
    const char* what;
    const char* typed;
    // Copied to refuseBlankName. The same three spaces are refused with true and accepted with
    // false.
    bool refuseBlank;
    bool accepted;
  } const cases[] = {
      {"nothing typed", "", true, false},
      {"spaces only", "   ", true, false},
      {"a tab and a line break", "\t\n", true, false},
      {"spaces, when the form judges them", "   ", false, true},
      {"a name between spaces", " Ana ", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessPlatform platform;
    CaptureLogSink log;
    Engine engine;
    PlayerManager::Instance = nullptr;
    engine.RegisterScene("MainScene", [](Engine&) {});
    engine.CreateObject("PlayerManager").AddComponent<PlayerManager>();
    Object& screen = engine.CreateObject("Start");
    InputField& field = screen.CreateChild("NameInput").AddComponent<InputField>();
    Text& reminder = screen.CreateChild("Reminder").AddComponent<Text>();
    PlayerNameUI& form = screen.AddComponent<PlayerNameUI>();
    form.nameInput = &field;
    StartGameFlow& flow = screen.AddComponent<StartGameFlow>();
    flow.nameUI = &form;
    flow.reminder = &reminder;
    flow.reminderText = "Isi namamu dulu";
    flow.refuseBlankName = c.refuseBlank;
    // Here a frame runs before the typing and the press; the test above presses before any frame.
    engine.RunFrame(0.1f);
    field.SetText(c.typed);

    // No frame runs between the press and the checks, so the reminder has to change within the
    // press itself.
    EXPECT_EQ(flow.OnStartPressed(), c.accepted);
    EXPECT_EQ(reminder.text(), c.accepted ? "" : "Isi namamu dulu");
    // The manager starts without a record, so having one now means this press made it.
    EXPECT_EQ(PlayerManager::Instance->playerData != nullptr, c.accepted);
    if (c.accepted) continue;
    // Goes in as the student's own typing, unlike the SetText above: "   " becomes "   B". The
    // button is not pressed again, so the edit alone must clear the words.
    field.UserSetText(std::string(c.typed) + "B");
    EXPECT_EQ(reminder.text(), "");
  }
}

}  // namespace
}  // namespace larivex
