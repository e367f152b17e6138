/*
 * Fills one activity card from a record and, when asked to start, passes that same record to the
 * player manager. Setup stores the record and writes the texts; OnStartActivity uses what Setup
 * stored, so Setup has to come first. Unset texts and a null record are reported and skipped.
 */
#include "Scripts/StudentActivityCardUI.h"

#include <string>

#include "Scripts/PlayerManager.h"
#include "platform/core/ComponentType.h"
#include "platform/log/Log.h"
#include "platform/text/Format.h"

namespace larivex {

const ComponentType& StudentActivityCardUI::StaticType() {
  static const ComponentType type =
      Describe<StudentActivityCardUI>("StudentActivityCardUI")
          .Field("activityNameText", &StudentActivityCardUI::activityNameText)
          .Field("effectText", &StudentActivityCardUI::effectText)
          .Field("descriptionText", &StudentActivityCardUI::descriptionText)
          .Field("startButton", &StudentActivityCardUI::startButton)
          .ReadOnly("activityData", &StudentActivityCardUI::activityData, "call Setup")
          .Operation("Setup", &StudentActivityCardUI::Setup)
          .Operation("OnStartActivity", &StudentActivityCardUI::OnStartActivity);
  return type;
}

void StudentActivityCardUI::Setup(const StudentActivityData* data) {
  // Stored before the null check, so a null Setup also drops the earlier activity and
  // OnStartActivity then refuses to run; the texts keep what they showed.
  activityData = data;
  if (data == nullptr) {
    ReportWiringOnce("Setup was given no activity, so the card stays empty");
    return;
  }

  std::string missing;
  // Gathers the unset names so that one message covers them all, for example 'effectText',
  // 'descriptionText'.
  const auto note = [&missing](bool present, const char* name) {
    if (present) return;
    if (!missing.empty()) missing += ", ";
    missing += std::string("'") + name + "'";
  };
  note(static_cast<bool>(activityNameText), "activityNameText");
  note(static_cast<bool>(effectText), "effectText");
  note(static_cast<bool>(descriptionText), "descriptionText");
  if (!missing.empty())
    ReportWiringOnce("needs " + missing + " set on the card template; until then they stay empty");

  if (activityNameText) activityNameText->SetText(data->activityName);
  // The minus signs belong to the format, so the record holds positive costs: 50 and 30 give "-50
  // kcal | -30 menit".
  if (effectText)
    effectText->SetText(Format("-{0} kcal | -{1} menit", data->calorieBurn, data->timeCost));
  if (descriptionText) descriptionText->SetText(data->description);
}

void StudentActivityCardUI::OnStartActivity() {
  if (!PlayerManager::Instance) {
    Log::Error("PlayerManager belum ada di scene!");
    return;
  }
  if (activityData == nullptr) {
    ReportWiringOnce("has no activity to start; the activity list gives it one with Setup");
    return;
  }
  // Applied before logging, so the player state is logged as it stands after the activity.
  PlayerManager::Instance->ApplyActivity(activityData);
  Log::Info("Klik activity: " + activityData->activityName);
  Log::Info("PlayerManager: " + PlayerManager::Instance->ToString());
}

}  // namespace larivex
