/*
 * Refreshes the header's labels from the shared player record in every Update. Without a manager
 * or a record it logs that and returns, leaving the labels as they were. Each label is optional
 * and is rewritten only when what it shows has changed.
 */
#include "Scripts/PlayerHUD.h"

#include <string>
#include <string_view>

#include "Scripts/PlayerManager.h"
#include "platform/core/ComponentType.h"
#include "platform/log/Log.h"
#include "platform/text/Format.h"

namespace larivex {

const ComponentType& PlayerHUD::StaticType() {
  static const ComponentType type = Describe<PlayerHUD>("PlayerHUD")
                                        .Field("nameText", &PlayerHUD::nameText)
                                        .Field("calorieText", &PlayerHUD::calorieText)
                                        .Field("timeText", &PlayerHUD::timeText)
                                        .Field("timeFormat", &PlayerHUD::timeFormat);
  return type;
}

void PlayerHUD::Update(float) {
  if (!PlayerManager::Instance) {
    Log::Info("PlayerManager NULL");
    return;
  }
  // Fetched anew each frame, because InitPlayer replaces the record and a kept pointer would
  // dangle.
  const PlayerData* data = PlayerManager::Instance->playerData.get();
  if (data == nullptr) {
    Log::Info("PlayerData NULL");
    return;
  }
  // The names mislead: hours holds whole minutes and minutes the seconds beyond them, so 90.5
  // gives 90 and 30.
  const int hours = FloorToInt(data->remainingTime);
  const int minutes = FloorToInt((data->remainingTime - static_cast<float>(hours)) * 60.0f);
  if (nameText) {
    constexpr std::string_view kNameLabel = "Nama: ";
    const std::string_view shown = nameText->text();
    // Compares label and name separately, so no string is built while the name stays the same.
    if (!shown.starts_with(kNameLabel) || shown.substr(kNameLabel.size()) != data->playerName)
      nameText->SetText(std::string(kNameLabel) + data->playerName);
  }
  if (calorieText) {
    const int calories = RoundToInt(data->totalCalories);
    shownCalories_.Show(*calorieText, {calories},
                        [calories] { return Format("Kalori: {0} kcal", calories); });
  }
  if (timeText) {
    // A format set while the day runs shows at once, not only when the time next moves.
    if (shownTimeFormat_ != timeFormat) {
      // Forgets the numbers last written, so Show writes again even if they are equal.
      shownTime_ = NumbersShown();
      shownTimeFormat_ = timeFormat;
    }
    shownTime_.Show(*timeText, {hours, minutes},
                    [this, hours, minutes] { return Format(timeFormat, hours, minutes); });
  }
}

}  // namespace larivex
