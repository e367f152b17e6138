#include "platform/web/WorldView.h"

#include <cmath>

#include "platform/character/Animator.h"
#include "platform/character/BoxCollider.h"
#include "platform/character/CharacterBody.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/Object.h"

namespace larivex {

WorldView::WorldView(Engine& engine) : engine_(engine) {}

bool WorldView::TakeSceneChange() {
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
    if (!root->survivesSceneLoads() && !root->isDestroying()) {
      sceneProbe_ = root.get();
      break;
    }
  }
  hadProbe_ = static_cast<bool>(sceneProbe_);
  boxCount_ = BoxCollider::All(engine_).size();

  body_ = nullptr;
  animator_ = nullptr;
  controller_ = nullptr;
  clock_ = nullptr;
  timeField_ = nullptr;
  if (Object* player = engine_.Find("Player")) {
    body_ = player->GetComponent<CharacterBody>();
    animator_ = player->GetComponent<Animator>();
    controller_ = player->GetComponent<ThirdPersonController>();
  }
  if (Object* systems = engine_.Find("GameSystems")) {
    for (const auto& component : systems->components()) {
      if (component->type().name == "GameTimeController") {
        clock_ = component.get();
        timeField_ = component->type().FindField("currentTime01");
        break;
      }
    }
  }
}

std::vector<WorldView::Box> WorldView::Boxes() const {
  std::vector<Box> boxes;
  for (const BoxCollider* collider : BoxCollider::All(engine_))
    boxes.push_back(Box{collider->object().name(), collider->center, collider->size});
  return boxes;
}

WorldView::State WorldView::Read() const {
  State state;
  if (body_) {
    state.hasPlayer = true;
    state.position = body_->position;
    state.yaw = body_->yaw;
  }
  if (controller_) state.cameraYaw = controller_->cameraYaw;
  if (animator_) state.speed = animator_->GetFloat("Speed");
  if (clock_ && timeField_ != nullptr) {
    double value = 0.0;
    if (field_codec::ParseDouble(timeField_->get(*clock_), value) && std::isfinite(value))
      state.time01 = static_cast<float>(value);
  }
  return state;
}

void WorldView::SetCameraYaw(float degrees) {
  if (controller_ && std::isfinite(degrees)) controller_->cameraYaw = degrees;
}

}  // namespace larivex
