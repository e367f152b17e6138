/*
 * Turns the running scene into plain values for a renderer and writes the camera's heading back
 * into it. TakeSceneChange compares the scene with what Bind last recorded and binds again when
 * they differ. Read and SetCameraYaw both go through config_, which only Bind sets, so before the
 * first TakeSceneChange one returns defaults and the other does nothing.
 */
#include "platform/web/WorldView.h"

#include <cmath>

#include "platform/character/Animator.h"
#include "platform/character/BoxCollider.h"
#include "platform/character/CharacterBody.h"
#include "platform/character/DayLight.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/character/WorldSign.h"
#include "platform/character/WorldViewConfig.h"
#include "platform/core/Object.h"

namespace larivex {

namespace {

// The first view configuration of the live scene, depth first in tree order.
WorldViewConfig* FindConfig(const Engine& engine) {
  for (const auto& root : engine.roots()) {
    if (root->isTemplate() || root->isDestroying()) continue;
    if (auto* config = root->GetComponentInChildren<WorldViewConfig>()) return config;
  }
  return nullptr;
}

}  // namespace

WorldView::WorldView(Engine& engine) : engine_(engine) {}

bool WorldView::TakeSceneChange() {
  // The probe was set by Bind and now reads as empty, so its root is gone. This notices a reload
  // of the same scene, where the name and the number of boxes can both match.
  const bool replaced = hadProbe_ && !sceneProbe_;
  const bool changed = !bound_ || replaced || engine_.sceneName() != sceneName_ ||
                       BoxCollider::All(engine_).size() != boxCount_;
  if (changed) Bind();
  return changed;
}

void WorldView::Bind() {
  bound_ = true;
  sceneName_ = engine_.sceneName();
  sceneProbe_ = nullptr;
  for (const auto& root : engine_.roots()) {
    // A root that outlives scene loads would not disappear with the scene, so it cannot serve as
    // the probe.
    if (!root->survivesSceneLoads() && !root->isDestroying()) {
      sceneProbe_ = root.get();
      break;
    }
  }
  // Tells a scene that never had a probe from one whose probe is gone; without it the former would
  // bind again on every call.
  hadProbe_ = static_cast<bool>(sceneProbe_);
  boxCount_ = BoxCollider::All(engine_).size();
  // No real count equals this value, so the next TakeSignChange returns true even with zero signs.
  signCount_ = static_cast<std::size_t>(-1);  // a new view has no signs yet

  config_ = FindConfig(engine_);
}

std::vector<WorldView::Box> WorldView::Boxes() const {
  std::vector<Box> boxes;
  for (const BoxCollider* collider : BoxCollider::All(engine_))
    boxes.push_back(Box{collider->look, collider->center, collider->size});
  return boxes;
}

bool WorldView::TakeSignChange() {
  const std::size_t count = WorldSign::All(engine_).size();
  if (count == signCount_) return false;
  signCount_ = count;
  return true;
}

std::vector<WorldView::Sign> WorldView::Signs() const {
  std::vector<Sign> signs;
  for (const WorldSign* sign : WorldSign::All(engine_))
    if (!sign->text.empty()) signs.push_back(Sign{sign->text, sign->position});
  return signs;
}

WorldView::State WorldView::Read() const {
  State state;
  if (!config_) return state;
  if (const CharacterBody* body = config_->body.get()) {
    state.hasPlayer = true;
    state.position = body->position;
    state.yaw = body->yaw;
    if (const auto* animator = body->object().GetComponent<Animator>())
      state.speed = animator->GetFloat("Speed");
  }
  if (const DayLight* light = config_->dayLight.get()) {
    const float time01 = light->TimeOfDay01();
    // A time that is not finite leaves the default 0 in place.
    if (std::isfinite(time01)) state.time01 = time01;
  }
  return state;
}

void WorldView::SetCameraYaw(float degrees) {
  if (!config_ || !std::isfinite(degrees)) return;
  if (ThirdPersonController* target = config_->cameraTarget.get()) target->cameraYaw = degrees;
}

}  // namespace larivex
