/*
 * Keeps one node of the scene tree and reports what happens to it to the engine. Setters return
 * early when the value is unchanged, otherwise store it and pass a change bit to MarkChanged.
 * Showing, hiding and attaching components also call the engine, which acts on the affected
 * subtree or component.
 */
#include "platform/core/Object.h"

#include "platform/core/Engine.h"

namespace larivex {

Object::Object(Engine& engine, std::string name, Object* parent, bool isTemplate)
    : engine_(&engine),
      id_(engine.NextObjectId()),
      name_(std::move(name)),
      parent_(parent),
      template_(isTemplate) {
  MarkChanged(kChangeCreated);
}

Object::~Object() {
  // Components may still read their object while they go, so they go first.
  components_.clear();
  // Cleared here, while this object's own members still exist, so components below can still read
  // their ancestors.
  children_.clear();
}

std::string Object::Path() const {
  if (parent_ == nullptr) return name_;
  return parent_->Path() + "/" + name_;
}

Object* Object::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

Object& Object::CreateChild(std::string name) {
  children_.push_back(std::make_unique<Object>(*engine_, std::move(name), this, template_));
  // A child added to an object already marked for destruction carries the mark too.
  if (destroying_) children_.back()->destroying_ = true;
  MarkChanged(kChangeChildren);
  return *children_.back();
}

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o != nullptr; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void Object::SetActive(bool active) {
  if (active_ == active) return;
  // Must be read before active_ changes. Under a hidden parent both wasLive and isLive are false,
  // so only the flag changes.
  const bool wasLive = !template_ && activeInHierarchy();
  active_ = active;
  MarkChanged(kChangeShown);
  if (template_) return;
  const bool isLive = activeInHierarchy();
  if (wasLive && !isLive) engine_->DeactivateTree(*this);
  if (!wasLive && isLive) engine_->ActivateTree(*this);
}

void Object::SetStyleClass(std::string styleClass) {
  if (styleClass == styleClass_) return;
  styleClass_ = std::move(styleClass);
  MarkChanged(kChangeStyle);
}

void Object::SetLocalScale(Vec3 scale) {
  if (scale == scale_) return;
  scale_ = scale;
  MarkChanged(kChangeScale);
}

void Object::MarkChanged(std::uint32_t what) {
  if (template_ || !engine_->tracksChanges()) return;
  // Only the first change since the bits were cleared reports the object; later ones just add
  // bits.
  if (changes_ == 0) engine_->ObjectChanged(*this);
  changes_ |= what;
}

Component& Object::Attach(std::unique_ptr<Component> component) {
  component->object_ = this;
  components_.push_back(std::move(component));
  Component& added = *components_.back();
  // A back end may show what it carries (a widget, or a UI root that brings its whole tree).
  MarkChanged(kChangeWidget);
  engine_->ComponentAdded(added);
  return added;
}

}  // namespace larivex
