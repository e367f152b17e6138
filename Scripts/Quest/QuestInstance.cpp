#include "Scripts/Quest/QuestInstance.h"

#include <cmath>

namespace larivex {

void QuestInstance::AddProgress(float value) {
  if (completed || data == nullptr) return;
  currentProgress += value;
  if (currentProgress >= data->targetValue) completed = true;
}

float QuestInstance::Progress01() const {
  const float fallback = completed ? 1.0f : 0.0f;
  if (data == nullptr || !(data->targetValue > 0.0f)) return fallback;
  const float quotient = currentProgress / data->targetValue;
  // A NaN amount added by code would otherwise reach the bar and the percentage.
  if (std::isnan(quotient)) return fallback;
  if (quotient < 0.0f) return 0.0f;
  if (quotient > 1.0f) return 1.0f;
  return quotient;
}

}  // namespace larivex
