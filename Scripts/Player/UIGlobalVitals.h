// The on-screen panel of the student's four vitals: a bar per vital that glides toward the
// vital's share of its range, a text with the rounded value and its unit, and a fill colour
// that grades the vital as normal, warning or danger. It only reads the vitals.
#pragma once

#include <string>
#include <string_view>

#include "Scripts/Player/PlayerVitals.h"
#include "Scripts/Player/UIVitalColorConfig.h"
#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace larivex {

// How a vital stands, worst last: calories and blood sugar grow worse high, stamina and
// consistency low.
enum class VitalGrade { kNormal, kWarning, kDanger };

class UIGlobalVitals : public Component {
  LARIVEX_COMPONENT(UIGlobalVitals)

 public:
  // The grade behind each fill colour, for anything that shows it another way (in words).
  static VitalGrade CaloriesGrade(float kcal);
  static VitalGrade SugarGrade(float mgPerDl);
  static VitalGrade StaminaGrade(float stamina);
  static VitalGrade ConsistencyGrade(float consistency);

  const UIVitalsColorConfig* colorConfig = nullptr;  // base colours and grade factors
  Ref<PlayerVitals> player;                          // whose vitals are shown
  Ref<Slider> caloriesBar;                           // values 0..1: 0 to 3000 kcal
  Ref<Slider> bloodSugarBar;                         // values 0..1: 50 to 200
  Ref<Slider> staminaBar;                            // values 0..1: 0 to 100
  Ref<Slider> consistencyBar;                        // values 0..1: 0 to 100
  // Each bar's fill, its colour set every frame; an Image on the bar's own object is what
  // colours the bar's filled part on the page.
  Ref<Image> caloriesFill;
  Ref<Image> bloodSugarFill;
  Ref<Image> staminaFill;
  Ref<Image> consistencyFill;
  Ref<Text> caloriesText;     // "1800 / 3000 kcal"
  Ref<Text> bloodSugarText;   // "100 mg/dL"
  Ref<Text> staminaText;      // "80 %"
  Ref<Text> consistencyText;  // "50 %"
  float smoothSpeed = 5.0f;   // share of the remaining distance a bar covers, per second

 protected:
  void Start() override;
  void Update(float dt) override;
  void OnDestroy() override;

 private:
  bool Wired();
  void Follow();
  void UpdateTargets();
  void UpdateTextAndColor();
  void Glide(Slider& bar, float target, float dt);
  Colour Graded(const Colour& base, float multiplier) const;
  Colour Graded(const Colour& base, VitalGrade grade) const;
  Colour GetCaloriesColor() const;
  Colour GetSugarColor() const;
  Colour GetStaminaColor() const;
  Colour GetConsistencyColor() const;
  // A vital's text: the panel updates every frame, the rounded numbers seldom.
  static void ShowRounded(Text& text, std::string_view format, float value, NumbersShown& shown);

  float calTarget = 0.0f;
  float sugarTarget = 0.0f;
  float staminaTarget = 0.0f;
  float consistencyTarget = 0.0f;
  // The vitals whose changes are followed, so the panel leaves their list when it goes.
  Ref<PlayerVitals> subscribedTo_;
  int subscription_ = 0;
  NumbersShown shownCalories_;
  NumbersShown shownBloodSugar_;
  NumbersShown shownStamina_;
  NumbersShown shownConsistency_;
};

}  // namespace larivex
