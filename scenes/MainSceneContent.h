// Which authored records the main scene uses, chosen by the authors in
// content/scenes/main.json rather than in C++: its quests and its places, in list order, and
// the quest panel's heading.
#pragma once

#include <string>
#include <vector>

#include "Scripts/Quest/QuestData.h"
#include "platform/assets/Record.h"
#include "platform/assets/RecordKind.h"
#include "platform/core/Engine.h"

namespace larivex {

class MainSceneContent : public Record {
 public:
  static const RecordKind& StaticKind();
  static constexpr const char* kPath = "scenes/main.json";

  // The engine's scenes/main.json; when there is none, an error in the log and a content
  // with no quests and no places.
  static const MainSceneContent& Load(const Engine& engine);

  std::vector<const QuestData*> quests;  // the day's quests, as listed
  // Content paths of the yard's places ("places/kantin.json"), as listed. Paths rather than
  // references: a place with errors is left out alone, not with the whole day.
  std::vector<std::string> places;
  std::string questPanelTitle = "Misi Hari Ini";  // the quest panel's heading

  // The vitals panel: the colour configuration's content path (empty: the class colours) and
  // the name beside each bar.
  std::string vitalsColors;
  std::string caloriesLabel = "Energi";
  std::string bloodSugarLabel = "Gula darah";
  std::string staminaLabel = "Stamina";
  std::string consistencyLabel = "Consistency";

  // The meal mission: the day's calorie limit (kcal) and how many high-glycemic foods it allows.
  float targetCalories = 2000.0f;
  int maxMistakes = 3;

  // The conversation that opens the day (a content path; empty: none), the faces of its two
  // sides when a line has none of its own, and the label of its "next" button.
  std::string openingDialog;
  std::string dialogLeftPortrait;
  std::string dialogRightPortrait;
  std::string dialogNextLabel = "Lanjut ▶";

  // The end-of-day screen; "{0}" in the verdicts is the calorie limit.
  std::string evaluationTitle = "Hasil Hari Ini";
  std::string missionSuccessText = "Misi berhasil! Kalorimu tidak lebih dari {0} kcal.";
  std::string missionFailText = "Misi gagal: kalorimu lebih dari {0} kcal.";
  std::string evaluationCloseLabel = "Tutup";

  // The places menu: the label of the button that lists the day's places.
  std::string placesMenuLabel = "🗺️ Tempat";
};

}  // namespace larivex
