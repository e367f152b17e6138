// Walks, sprints, turns and jumps the player's character from its input, relative to the
// camera's heading, under gravity, on the ground plane and on box tops. It needs a
// CharacterBody, a CharacterInput and an Animator on its own object, and moves the body once
// a frame; every step is frame-rate independent.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace larivex {

class Animator;
class CharacterBody;
class CharacterInput;

class ThirdPersonController : public Component {
  LARIVEX_COMPONENT(ThirdPersonController)

 public:
  float moveSpeed = 2.0f;            // units per second, walking
  float sprintSpeed = 5.335f;        // units per second, sprinting
  float speedChangeRate = 10.0f;     // per second: how fast the speed closes on its target
  float rotationSmoothTime = 0.12f;  // seconds: time constant of turning toward the input
  float jumpHeight = 1.2f;           // units the feet rise in a jump
  float gravity = -15.0f;            // units per second squared; negative pulls down
  float jumpTimeout = 0.5f;          // seconds on the ground after landing before a new jump
  float fallTimeout = 0.15f;         // seconds in the air before the animator shows free fall
  float terminalVelocity = 53.0f;    // units per second: the fastest fall
  float groundedTolerance = 0.02f;   // units: feet this close above a surface stand on it
  float cameraYaw =
      0.0f;  // degrees: movement is relative to the camera's heading (0: forward is +z)

  // Standing on the ground plane or a box top (not while rising in a jump).
  bool grounded() const { return grounded_; }

 protected:
  void Start() override;
  void Update(float dt) override;

 private:
  bool StandsOnSurface(const CharacterBody& body) const;
  // Vertical displacement for this frame: a jump, a fall, or settling onto the surface.
  float JumpAndGravity(CharacterInput& input, const CharacterBody& body, float dt);
  float Fall(float dt);
  // Horizontal velocity for this frame; turns the body toward the input on the way.
  Vec3 Walk(const CharacterInput& input, CharacterBody& body, float dt);
  // The new yaw after dt seconds of turning; meanYaw is its average over those seconds.
  float TurnToward(float yaw, float targetYaw, float dt, float& meanYaw) const;
  // "Speed" is the body's real horizontal speed this frame.
  void Animate(Animator& animator, const CharacterBody& body) const;

  Ref<CharacterBody> body_;
  Ref<CharacterInput> input_;
  Ref<Animator> animator_;
  bool grounded_ = false;
  float speed_ = 0.0f;             // units per second along the facing
  float verticalVelocity_ = 0.0f;  // units per second, up is positive
  float jumpTimeoutLeft_ = 0.0f;   // seconds until a jump is allowed
  float fallTimeoutLeft_ = 0.0f;   // seconds of falling until free fall shows
  bool jumping_ = false;
  bool freeFalling_ = false;
};

}  // namespace larivex
