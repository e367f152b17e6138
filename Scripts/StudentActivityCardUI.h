// One card of the activity board: the activity's name, what it costs the student (calories
// burned and minutes spent) and its description; starting it charges the player record.
#pragma once

#include "Scripts/StudentActivityData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace larivex {

class StudentActivityCardUI : public Component {
  LARIVEX_COMPONENT(StudentActivityCardUI)

 public:
  Ref<Text> activityNameText;  // the activity's name
  Ref<Text> effectText;        // "-50 kcal | -30 menit"
  Ref<Text> descriptionText;   // the activity's description
  Ref<Button> startButton;     // the scene binds it to OnStartActivity; the card never reads it

  // Binds the card to data and shows it.
  void Setup(const StudentActivityData* data);
  // Applies the card's activity to the player record and logs the start.
  void OnStartActivity();

  const StudentActivityData* activity() const { return activityData; }

 private:
  const StudentActivityData* activityData = nullptr;  // shared authored record, not owned
};

}  // namespace larivex
