#include "Scripts/EvaluationManager.h"

#include "Scripts/PlayerManager.h"
#include "platform/core/ComponentType.h"
#include "platform/text/Format.h"

namespace larivex {

namespace {

// Above this many kcal in a day the diet raises the metabolic risk; exactly this is fine.
constexpr float kDailyCalorieLimit = 2200.0f;

}  // namespace

const ComponentType& EvaluationManager::StaticType() {
  static const ComponentType type =
      Describe<EvaluationManager>("EvaluationManager")
          .Operation("GetEvaluationSummary", &EvaluationManager::GetEvaluationSummary);
  return type;
}

std::string EvaluationManager::GetEvaluationSummary() const {
  // No one to judge: an empty text rather than a verdict on figures nobody earned.
  if (!PlayerManager::Instance || !PlayerManager::Instance->playerData) return "";
  const PlayerData& data = *PlayerManager::Instance->playerData;

  std::string text;
  AppendLine(text, "=== HASIL AKHIR ===");
  AppendLine(text, "Nama: " + data.playerName);
  AppendLine(text, Format("Total Kalori: {0}", data.totalCalories));
  AppendLine(text, Format("Sisa Waktu: {0} menit", data.remainingTime));
  AppendLine(text, "Pilihan Makanan:");
  for (const FoodData* food : data.chosenFoods) {
    if (food == nullptr) continue;
    AppendLine(text, Format("- {0} ({1} kal)", food->foodName, food->calories));
  }
  AppendLine(text, data.totalCalories > kDailyCalorieLimit ? "⚠ Risiko metabolik meningkat"
                                                           : "✅ Pola makan cukup sehat");
  return text;
}

}  // namespace larivex
