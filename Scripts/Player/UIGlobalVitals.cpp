/*
 * Shows the player's vitals as bars, texts and fill colours. Data takes two paths: a change event
 * recomputes the bar targets through the subscription made in Follow, while Update glides the bars
 * toward those targets each frame and reads texts and colours straight from the player. A text can
 * therefore be ahead of its bar for a moment. Start and Update both stop unless Wired succeeds,
 * and the methods behind them dereference the references without checking again. The pair
 * subscribedTo_ and subscription_ records whose event list the panel is on.
 */
#include "Scripts/Player/UIGlobalVitals.h"

#include <algorithm>

#include "platform/core/ComponentType.h"
#include "platform/text/Format.h"

namespace larivex {

namespace {

// Where each grade begins. Calories and blood sugar are worse high, stamina and consistency
// worse low; the boundary value itself already belongs to the worse grade.
constexpr float kCaloriesWarningKcal = 2000.0f;
constexpr float kCaloriesDangerKcal = 2500.0f;
constexpr float kSugarWarning = 120.0f;  // mg/dL
constexpr float kSugarDanger = 140.0f;   // mg/dL
constexpr float kStaminaWarning = 50.0f;
constexpr float kStaminaDanger = 20.0f;
constexpr float kConsistencyWarning = 70.0f;
constexpr float kConsistencyDanger = 40.0f;

// These spans repeat the bounds in PlayerVitals rather than sharing them. Changing a vital's range
// there means changing the span here too, and for calories also the "/ 3000 kcal" in the text, or
// the bar would no longer fill at the maximum.
constexpr float kCaloriesSpanKcal = 3000.0f;  // the calories bar: 0 to 3000 kcal
constexpr float kSugarBottom = 50.0f;         // the blood sugar bar: 50 to 200 mg/dL
constexpr float kSugarSpan = 150.0f;
constexpr float kPercentSpan = 100.0f;  // stamina and consistency: 0 to 100

}  // namespace

const ComponentType& UIGlobalVitals::StaticType() {
  static const ComponentType type =
      Describe<UIGlobalVitals>("UIGlobalVitals")
          .Field("colorConfig", &UIGlobalVitals::colorConfig)
          .Field("player", &UIGlobalVitals::player)
          .Field("caloriesBar", &UIGlobalVitals::caloriesBar)
          .Field("bloodSugarBar", &UIGlobalVitals::bloodSugarBar)
          .Field("staminaBar", &UIGlobalVitals::staminaBar)
          .Field("consistencyBar", &UIGlobalVitals::consistencyBar)
          .Field("caloriesFill", &UIGlobalVitals::caloriesFill)
          .Field("bloodSugarFill", &UIGlobalVitals::bloodSugarFill)
          .Field("staminaFill", &UIGlobalVitals::staminaFill)
          .Field("consistencyFill", &UIGlobalVitals::consistencyFill)
          .Field("caloriesText", &UIGlobalVitals::caloriesText)
          .Field("bloodSugarText", &UIGlobalVitals::bloodSugarText)
          .Field("staminaText", &UIGlobalVitals::staminaText)
          .Field("consistencyText", &UIGlobalVitals::consistencyText)
          .Field("smoothSpeed", &UIGlobalVitals::smoothSpeed)
          .ReadOnly("calTarget", &UIGlobalVitals::calTarget, "it follows the player's calories")
          .ReadOnly("sugarTarget", &UIGlobalVitals::sugarTarget,
                    "it follows the player's blood sugar")
          .ReadOnly("staminaTarget", &UIGlobalVitals::staminaTarget,
                    "it follows the player's stamina")
          .ReadOnly("consistencyTarget", &UIGlobalVitals::consistencyTarget,
                    "it follows the player's consistency");
  return type;
}

// Fills texts and colours at once but leaves the bars where they are; they start gliding with the
// first Update. The targets are computed here because the event fires only on a change, so an
// untouched vital would otherwise keep its target of 0.
void UIGlobalVitals::Start() {
  if (!Wired()) return;
  Follow();
  UpdateTargets();
  UpdateTextAndColor();
}

void UIGlobalVitals::Update(float dt) {
  if (!Wired()) return;
  // Wiring completed after the first frame, or the player changed: follow the new one.
  if (subscribedTo_ != player) {
    Follow();
    UpdateTargets();
  }
  Glide(*caloriesBar, calTarget, dt);
  Glide(*bloodSugarBar, sugarTarget, dt);
  Glide(*staminaBar, staminaTarget, dt);
  Glide(*consistencyBar, consistencyTarget, dt);
  UpdateTextAndColor();
}

void UIGlobalVitals::OnDestroy() {
  // The vitals may outlive the panel; their list must never call a panel that is gone.
  if (subscribedTo_) subscribedTo_->OnVitalsChanged.Unsubscribe(subscription_);
  // Both are reset together, so that a later Follow or OnDestroy does not give back the same
  // subscription twice.
  subscribedTo_ = nullptr;
  subscription_ = 0;
}

// Gathers the names of all unset references before reporting, so one message lists everything to
// set, for example "needs 'player', 'staminaBar' set in the scene". A new reference that the panel
// dereferences needs its own line here, since this is the only guard before its use.
bool UIGlobalVitals::Wired() {
  std::string missing;
  const auto need = [&missing](bool present, const char* name) {
    if (present) return;
    if (!missing.empty()) missing += ", ";
    missing += std::string("'") + name + "'";
  };
  need(colorConfig != nullptr, "colorConfig");
  need(static_cast<bool>(player), "player");
  need(static_cast<bool>(caloriesBar), "caloriesBar");
  need(static_cast<bool>(bloodSugarBar), "bloodSugarBar");
  need(static_cast<bool>(staminaBar), "staminaBar");
  need(static_cast<bool>(consistencyBar), "consistencyBar");
  need(static_cast<bool>(caloriesFill), "caloriesFill");
  need(static_cast<bool>(bloodSugarFill), "bloodSugarFill");
  need(static_cast<bool>(staminaFill), "staminaFill");
  need(static_cast<bool>(consistencyFill), "consistencyFill");
  need(static_cast<bool>(caloriesText), "caloriesText");
  need(static_cast<bool>(bloodSugarText), "bloodSugarText");
  need(static_cast<bool>(staminaText), "staminaText");
  need(static_cast<bool>(consistencyText), "consistencyText");
  if (missing.empty()) return true;
  ReportWiringOnce("needs " + missing + " set in the scene");
  return false;
}

// Expects player to be set, which both callers ensure through Wired. The old subscription goes
// first; otherwise the former player's changes would still call this panel, and its id would be
// lost once overwritten.
void UIGlobalVitals::Follow() {
  if (subscribedTo_) subscribedTo_->OnVitalsChanged.Unsubscribe(subscription_);
  subscribedTo_ = player;
  // Bound to the panel as well, so even a panel that never reaches OnDestroy is dropped.
  subscription_ = player->OnVitalsChanged.Subscribe(*this, [this] { UpdateTargets(); });
}

// Turns each vital into a share of its range: 1800 kcal gives 0.6, blood sugar 100 gives (100 -
// 50) / 150, about 0.33, and stamina 80 gives 0.8. Only blood sugar is clamped here; the others
// stay within 0 to 1 as long as the vitals are changed through PlayerVitals' Modify operations.
void UIGlobalVitals::UpdateTargets() {
  // Needed for calls from the event, which do not pass through Wired: the reference may have been
  // emptied since subscribing.
  if (!player) return;
  calTarget = player->calories / kCaloriesSpanKcal;
  sugarTarget = std::clamp((player->bloodSugar - kSugarBottom) / kSugarSpan, 0.0f, 1.0f);
  staminaTarget = player->stamina / kPercentSpan;
  consistencyTarget = player->consistency / kPercentSpan;
}

// Covers a fraction of the remaining distance, so the bar slows as it nears the target. At speed 5
// and dt 0.02 the fraction is 0.1: a bar at 0 with target 0.6 moves to 0.06, then to 0.114. The
// clamp makes a long frame, such as dt 0.3 with a product of 1.5, land on the target instead of
// overshooting it.
void UIGlobalVitals::Glide(Slider& bar, float target, float dt) {
  const float v = bar.value();
  const float t = std::clamp(smoothSpeed * dt, 0.0f, 1.0f);
  bar.SetValue(v + (target - v) * t);
}

// The number is passed beside the lambda that formats it, so shown can compare it without building
// a string. Each label needs its own NumbersShown; sharing one would mix up the numbers of two
// labels.
void UIGlobalVitals::ShowRounded(Text& text, std::string_view format, float value,
                                 NumbersShown& shown) {
  const int number = RoundToInt(value);
  shown.Show(text, {number}, [format, number] { return Format(format, number); });
}

void UIGlobalVitals::UpdateTextAndColor() {
  ShowRounded(*caloriesText, "{0} / 3000 kcal", player->calories, shownCalories_);
  ShowRounded(*bloodSugarText, "{0} mg/dL", player->bloodSugar, shownBloodSugar_);
  ShowRounded(*staminaText, "{0} %", player->stamina, shownStamina_);
  ShowRounded(*consistencyText, "{0} %", player->consistency, shownConsistency_);
  caloriesFill->SetColour(GetCaloriesColor());
  bloodSugarFill->SetColour(GetSugarColor());
  staminaFill->SetColour(GetStaminaColor());
  consistencyFill->SetColour(GetConsistencyColor());
}

// Every channel, alpha too, and never limited to 1: the screen clamps, the panel does not.
Colour UIGlobalVitals::Graded(const Colour& base, float multiplier) const {
  return Colour{base.r * multiplier, base.g * multiplier, base.b * multiplier, base.a * multiplier};
}

// Danger leaves the switch and uses the final return, so every path returns a colour. With the
// default config, the calories red of 0.85 becomes 0.9775 at warning and 1.1475 at danger.
Colour UIGlobalVitals::Graded(const Colour& base, VitalGrade grade) const {
  switch (grade) {
    case VitalGrade::kNormal:
      return Graded(base, colorConfig->normalMultiplier);
    case VitalGrade::kWarning:
      return Graded(base, colorConfig->warningMultiplier);
    case VitalGrade::kDanger:
      break;
  }
  return Graded(base, colorConfig->dangerMultiplier);
}

// Tests run from best to worst with strict comparisons: 1999 is normal, 2000 is warning and 2500
// is danger. The grade takes the unrounded value, so 1999.6 reads "2000" in the text yet is still
// coloured normal.
VitalGrade UIGlobalVitals::CaloriesGrade(float kcal) {
  if (kcal < kCaloriesWarningKcal) return VitalGrade::kNormal;
  if (kcal < kCaloriesDangerKcal) return VitalGrade::kWarning;
  return VitalGrade::kDanger;
}

VitalGrade UIGlobalVitals::SugarGrade(float mgPerDl) {
  if (mgPerDl < kSugarWarning) return VitalGrade::kNormal;
  if (mgPerDl < kSugarDanger) return VitalGrade::kWarning;
  return VitalGrade::kDanger;
}

// Mirrors the calories test for a vital that is worse low: 51 is normal, 50 is warning and 20 is
// danger.
VitalGrade UIGlobalVitals::StaminaGrade(float stamina) {
  if (stamina > kStaminaWarning) return VitalGrade::kNormal;
  if (stamina > kStaminaDanger) return VitalGrade::kWarning;
  return VitalGrade::kDanger;
}

VitalGrade UIGlobalVitals::ConsistencyGrade(float consistency) {
  if (consistency > kConsistencyWarning) return VitalGrade::kNormal;
  if (consistency > kConsistencyDanger) return VitalGrade::kWarning;
  return VitalGrade::kDanger;
}

Colour UIGlobalVitals::GetCaloriesColor() const {
  return Graded(colorConfig->caloriesBase, CaloriesGrade(player->calories));
}

Colour UIGlobalVitals::GetSugarColor() const {
  return Graded(colorConfig->sugarBase, SugarGrade(player->bloodSugar));
}

Colour UIGlobalVitals::GetStaminaColor() const {
  return Graded(colorConfig->staminaBase, StaminaGrade(player->stamina));
}

Colour UIGlobalVitals::GetConsistencyColor() const {
  return Graded(colorConfig->consistencyBase, ConsistencyGrade(player->consistency));
}

}  // namespace larivex
