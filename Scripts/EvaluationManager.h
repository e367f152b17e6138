// The end-of-day evaluation: the player's name, calorie total, time left and chosen foods as
// plain text, closed by a verdict on the diet against a daily limit.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace larivex {

class EvaluationManager : public Component {
  LARIVEX_COMPONENT(EvaluationManager)

 public:
  // One line per fact, each ending in a line feed; empty without a player record.
  std::string GetEvaluationSummary() const;
};

}  // namespace larivex
