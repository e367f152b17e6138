#include "platform/character/ThirdPersonController.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/character/Animator.h"
#include "platform/character/CharacterBody.h"
#include "platform/character/CharacterInput.h"
#include "platform/character/InputState.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"

namespace larivex {

namespace {

constexpr float kDegreesPerRadian = 57.295779513f;
constexpr float kRadiansPerDegree = 0.017453292520f;
constexpr float kSpeedSnap = 0.01f;  // units per second: this close to its target, the speed is it
constexpr float kTurnSnap = 0.01f;   // degrees: this close to its target, the heading is it
// Units: a grounded body is asked to go this far past its surface, so that the body stops
// exactly on it instead of a rounding error above it.
constexpr float kGroundPress = 0.01f;

float FiniteOrZero(float value) {
  return std::isfinite(value) ? value : 0.0f;
}

// The part of a gap an exponential approach at rate (per second) closes in dt seconds;
// a rate that is not positive closes it at once.
float ApproachFactor(float rate, float dt) {
  return rate > 0.0f ? -std::expm1(-rate * dt) : 1.0f;
}

// The part of the gap left open on average over those dt seconds: the exact integral, so the
// distance walked does not depend on the frame rate.
float AverageGapLeft(float rate, float dt) {
  if (!(rate > 0.0f)) return 0.0f;
  const float x = rate * dt;
  return std::isinf(x) ? 0.0f : -std::expm1(-x) / x;
}

// Into [-180, 180).
float WrapDegrees(float degrees) {
  return degrees - 360.0f * std::floor((degrees + 180.0f) / 360.0f);
}

}  // namespace

const ComponentType& ThirdPersonController::StaticType() {
  static const ComponentType type =
      Describe<ThirdPersonController>("ThirdPersonController")
          .Field("moveSpeed", &ThirdPersonController::moveSpeed)
          .Field("sprintSpeed", &ThirdPersonController::sprintSpeed)
          .Field("speedChangeRate", &ThirdPersonController::speedChangeRate)
          .Field("rotationSmoothTime", &ThirdPersonController::rotationSmoothTime)
          .Field("jumpHeight", &ThirdPersonController::jumpHeight)
          .Field("gravity", &ThirdPersonController::gravity)
          .Field("jumpTimeout", &ThirdPersonController::jumpTimeout)
          .Field("fallTimeout", &ThirdPersonController::fallTimeout)
          .Field("terminalVelocity", &ThirdPersonController::terminalVelocity)
          .Field("groundedTolerance", &ThirdPersonController::groundedTolerance)
          .Field("cameraYaw", &ThirdPersonController::cameraYaw)
          .ReadOnly("grounded", &ThirdPersonController::grounded, "it is measured each frame");
  return type;
}

void ThirdPersonController::Start() {
  body_ = object().GetComponent<CharacterBody>();
  input_ = object().GetComponent<CharacterInput>();
  animator_ = object().GetComponent<Animator>();
  std::string missing;
  const auto note = [&missing](bool found, const char* name) {
    if (found) return;
    if (!missing.empty()) missing += ", ";
    missing += name;
  };
  note(static_cast<bool>(body_), "CharacterBody");
  note(static_cast<bool>(input_), "CharacterInput");
  note(static_cast<bool>(animator_), "Animator");
  if (!missing.empty()) {
    Log::Error(
        "ThirdPersonController on " + object().Path() + " needs " + missing +
        " on the same object; add what is missing there (until then the character does not move)");
    return;
  }
  fallTimeoutLeft_ = fallTimeout;
  grounded_ = StandsOnSurface(*body_);
}

void ThirdPersonController::Update(float dt) {
  if (!body_ || !input_ || !animator_) return;
  CharacterBody& body = *body_;
  CharacterInput& input = *input_;
  if (input.followInputState) input.ReadFrom(InputState::Current());
  if (!(dt > 0.0f) || !std::isfinite(dt)) {
    body.Move(Vec3{}, 0.0f);
    return;
  }

  // The body may have been placed, or a box moved, since the last frame.
  grounded_ = StandsOnSurface(body);
  const float rise = JumpAndGravity(input, body, dt);
  const Vec3 walk = Walk(input, body, dt);
  const CharacterBody::Contacts contacts = body.Move(Vec3{walk.x, rise / dt, walk.z}, dt);
  if (contacts.above && verticalVelocity_ > 0.0f) verticalVelocity_ = 0.0f;
  grounded_ = StandsOnSurface(body);
  Animate(*animator_, body);
}

bool ThirdPersonController::StandsOnSurface(const CharacterBody& body) const {
  return verticalVelocity_ <= 0.0f &&
         body.HeightAboveGround() <= std::fmax(0.0f, groundedTolerance);
}

float ThirdPersonController::JumpAndGravity(CharacterInput& input, const CharacterBody& body,
                                            float dt) {
  if (grounded_) {
    fallTimeoutLeft_ = fallTimeout;
    jumping_ = false;
    freeFalling_ = false;
    if (verticalVelocity_ < 0.0f) verticalVelocity_ = 0.0f;
    if (input.jump && jumpTimeoutLeft_ <= 0.0f) {
      // The take-off speed that rises exactly jumpHeight under gravity.
      verticalVelocity_ = std::sqrt(std::fmax(0.0f, jumpHeight * -2.0f * FiniteOrZero(gravity)));
      jumping_ = verticalVelocity_ > 0.0f;
      input.jump = false;
    }
    if (jumpTimeoutLeft_ > 0.0f) jumpTimeoutLeft_ -= dt;
    if (!jumping_) return -(body.HeightAboveGround() + kGroundPress);
  } else {
    jumpTimeoutLeft_ = jumpTimeout;
    if (fallTimeoutLeft_ > 0.0f) {
      fallTimeoutLeft_ -= dt;
    } else {
      freeFalling_ = true;
    }
    // A press in the air is not saved up for the landing.
    input.jump = false;
  }
  return Fall(dt);
}

float ThirdPersonController::Fall(float dt) {
  // Exact for constant gravity, so a jump is as high and as long at any frame rate.
  const float g = FiniteOrZero(gravity);
  const float cap = std::isnan(terminalVelocity) ? std::numeric_limits<float>::infinity()
                                                 : std::fabs(terminalVelocity);
  const float v0 = verticalVelocity_;
  if (g < 0.0f && v0 <= -cap) return v0 * dt;
  const float untilCap = g < 0.0f ? (v0 + cap) / -g : std::numeric_limits<float>::infinity();
  if (dt <= untilCap) {
    verticalVelocity_ = v0 + g * dt;
    return (v0 + 0.5f * g * dt) * dt;
  }
  verticalVelocity_ = -cap;
  return (v0 + 0.5f * g * untilCap) * untilCap - cap * (dt - untilCap);
}

Vec3 ThirdPersonController::Walk(const CharacterInput& input, CharacterBody& body, float dt) {
  float x = FiniteOrZero(input.moveX);
  float y = FiniteOrZero(input.moveY);
  const float length = std::sqrt(x * x + y * y);
  if (length > 1.0f) {
    x /= length;
    y /= length;
  }
  const bool hasInput = length > 0.0f;
  const float targetSpeed =
      hasInput ? std::fmax(0.0f, input.sprint ? sprintSpeed : moveSpeed) : 0.0f;

  const float gap = speed_ - targetSpeed;
  const float averageSpeed = targetSpeed + gap * AverageGapLeft(speedChangeRate, dt);
  speed_ -= gap * ApproachFactor(speedChangeRate, dt);
  if (std::fabs(targetSpeed - speed_) < kSpeedSnap) speed_ = targetSpeed;

  // The walk follows the heading the body had on average during the frame, so a turn traces
  // nearly the same curve at any frame rate.
  float meanYaw = body.yaw;
  if (hasInput)
    body.yaw = TurnToward(body.yaw, std::atan2(x, y) * kDegreesPerRadian + cameraYaw, dt, meanYaw);
  const float heading = meanYaw * kRadiansPerDegree;
  return Vec3{std::sin(heading) * averageSpeed, 0.0f, std::cos(heading) * averageSpeed};
}

float ThirdPersonController::TurnToward(float yaw, float targetYaw, float dt,
                                        float& meanYaw) const {
  const float goal = WrapDegrees(targetYaw);
  meanYaw = yaw;
  if (!std::isfinite(goal)) return yaw;
  meanYaw = goal;
  if (!std::isfinite(yaw)) return goal;
  const float gap = WrapDegrees(goal - yaw);
  const float rate = rotationSmoothTime > 0.0f ? 1.0f / rotationSmoothTime : 0.0f;
  meanYaw = yaw + gap * (1.0f - AverageGapLeft(rate, dt));
  const float factor = ApproachFactor(rate, dt);
  if (std::fabs(gap) * (1.0f - factor) < kTurnSnap) return goal;
  return WrapDegrees(yaw + gap * factor);
}

void ThirdPersonController::Animate(Animator& animator, const CharacterBody& body) const {
  // What the body covered, not what the stick asked for: pressed against a wall, the
  // character shows (and counts) as standing.
  const Vec3 moved = body.velocity();
  const float speed = std::sqrt(moved.x * moved.x + moved.z * moved.z);
  animator.SetFloat("Speed", speed < kSpeedSnap ? 0.0f : speed);
  animator.SetFloat("Grounded", grounded_ ? 1.0f : 0.0f);
  animator.SetFloat("Jump", jumping_ ? 1.0f : 0.0f);
  animator.SetFloat("FreeFall", freeFalling_ ? 1.0f : 0.0f);
}

}  // namespace larivex
