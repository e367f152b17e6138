/*
 * Runs three steps a frame, in an order that matters: the rate is eased toward a freshly computed
 * target, the icon's beat and colour are drawn from the new rate, and the rounded number is shown.
 * The steps share currentBPM. Update skips the whole frame when a scene reference is missing,
 * which is why the helpers use them unchecked.
 */
#include "Scripts/Player/HeartRateUI.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/text/Format.h"

namespace larivex {

const ComponentType& HeartRateUI::StaticType() {
  static const ComponentType type =
      Describe<HeartRateUI>("HeartRateUI")
          .Field("player", &HeartRateUI::player)
          .Field("heartIcon", &HeartRateUI::heartIcon)
          .Field("heartRateText", &HeartRateUI::heartRateText)
          .Field("controller", &HeartRateUI::controller)
          .Field("normalColor", &HeartRateUI::normalColor)
          .Field("warningColor", &HeartRateUI::warningColor)
          .Field("dangerColor", &HeartRateUI::dangerColor)
          .ReadOnly(
              "currentBPM", [](const HeartRateUI& ui) { return ui.currentBPM; },
              "it eases towards the rate the player's activity calls for");
  return type;
}

void HeartRateUI::Update(float dt) {
  if (!player || !heartIcon || !heartRateText || !controller) {
    ReportWiringOnce(
        "needs 'player', 'heartIcon', 'heartRateText' and 'controller' set in the scene");
    return;
  }
  UpdateHeartRate(dt);
  UpdatePulse(dt);
  UpdateText();
}

float HeartRateUI::Speed() {
  // The body is looked up again when none is cached or when the controller now sits on another
  // object. Without a body the speed counts as 0.
  if (!body_ || &body_->object() != &controller->object())
    body_ = controller->object().GetComponent<CharacterBody>();
  return body_ ? body_->velocity().Length() : 0.0f;
}

void HeartRateUI::UpdateHeartRate(float dt) {
  // Rebuilt from 70 on every frame, and the additions stack: running with blood sugar at 140 and
  // stamina at 30 gives 70 + 15 + 30 + 15 + 20 = 150.
  targetBPM = 70.0f;
  const float speed = Speed();
  if (speed > 0.1f) targetBPM += 15.0f;
  if (speed > controller->moveSpeed + 0.5f) targetBPM += 30.0f;
  if (player->bloodSugar > 130.0f) targetBPM += 15.0f;
  if (player->stamina < 40.0f) targetBPM += 20.0f;
  // The share of the gap closed in this frame: at 0.02 s it is 0.04, so 70 heading for 120 becomes
  // 72. The clamp makes a frame of half a second or longer land on the target instead of
  // overshooting it.
  const float t = std::clamp(2.0f * dt, 0.0f, 1.0f);
  currentBPM = currentBPM + (targetBPM - currentBPM) * t;
}

void HeartRateUI::UpdatePulse(float dt) {
  pulseTimer += (currentBPM / 60.0f) * dt;
  // The timer is the angle itself: one beat of the icon lasts 2π·60/bpm seconds.
  const float scale = 1.0f + 0.12f * std::sin(pulseTimer);
  heartIcon->object().SetLocalScale(Vec3{scale, scale, scale});

  // Chosen by the eased rate, not the target, so the colour lags behind a sudden change just as
  // the number does.
  const Colour target = currentBPM < 85.0f    ? normalColor
                        : currentBPM < 105.0f ? warningColor
                                              : dangerColor;
  const float u = std::clamp(5.0f * dt, 0.0f, 1.0f);
  const Colour c = heartIcon->colour();
  heartIcon->SetColour(Colour{c.r + (target.r - c.r) * u, c.g + (target.g - c.g) * u,
                              c.b + (target.b - c.b) * u, c.a + (target.a - c.a) * u});
}

void HeartRateUI::UpdateText() {
  // Rounded for display only; currentBPM keeps its fraction, so small easing steps are not lost.
  const int bpm = RoundToInt(currentBPM);
  shownBPM_.Show(*heartRateText, {bpm}, [bpm] { return Format("{0} bpm", bpm); });
}

}  // namespace larivex
