// The authored numbers of how meals move blood sugar (content/body/meal_response.json), so a
// teacher can change the body's response without C++.
#pragma once

#include "platform/assets/Record.h"
#include "platform/assets/RecordKind.h"
#include "systems/body/MealResponseSettings.h"

namespace larivex {

class MealResponseData : public Record, public MealResponseSettings {
 public:
  static const RecordKind& StaticKind();
};

}  // namespace larivex
