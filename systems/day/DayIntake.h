// What the student ate and burned today, helping by helping: the day's own account, which
// the header, the verdicts and the end of the day read. A second helping counts again; nothing
// eaten can be taken back, and a new day starts with an empty account.
#pragma once

#include <string>
#include <vector>

#include "Scripts/FoodData.h"
#include "Scripts/StudentActivityData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "systems/day/DayEvents.h"

namespace larivex {

class DayIntake : public Component {
  LARIVEX_COMPONENT(DayIntake)

 public:
  Ref<DayEvents> events;  // every helping eaten, every activity done

  // One food of the day, with how many helpings of it were eaten.
  struct Eaten {
    const FoodData* food = nullptr;
    int helpings = 0;
  };

  float eatenCalories() const { return eatenCalories_; }    // kcal, every helping
  float burnedCalories() const { return burnedCalories_; }  // kcal, by the day's activities
  float addedSugar() const { return addedSugar_; }          // g, every helping
  int helpings() const { return helpingCount_; }
  int activities() const { return activityCount_; }
  // In the order each was first eaten.
  const std::vector<Eaten>& foods() const { return foods_; }

  void FoodEaten(const FoodData& food);
  void ActivityDone(const StudentActivityData& activity);

 protected:
  void Start() override;

 private:
  std::vector<Eaten> foods_;
  float eatenCalories_ = 0.0f;
  float burnedCalories_ = 0.0f;
  float addedSugar_ = 0.0f;
  int helpingCount_ = 0;
  int activityCount_ = 0;
};

}  // namespace larivex
