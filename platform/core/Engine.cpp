/*
 * Owns the trees of scene objects and templates and drives their components through their lives. A
 * new component is woken at once or when its batch closes, then queued for Start. A frame runs
 * Starts, posted events, Updates, delayed steps, destruction and at last a requested scene load;
 * while a scene is still being built, a frame only continues the build. Hooks may create, hide or
 * destroy things at any point, so queues are swapped out before they are walked, hold Refs that
 * may turn empty, and have their components' state checked again before a hook runs.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cstddef>

#include "platform/log/Log.h"

namespace larivex {

namespace {

// Enough for any real cascade (a Start that creates objects whose Start creates more);
// a cascade that never ends is a bug, reported instead of hanging the frame.
constexpr int kMaxCascadeRounds = 64;

// Visits a parent before its children. The size is read again at each step, so children added by a
// visit are visited too.
template <class F>
void ForEachInTree(Object& object, const F& visit) {
  visit(object);
  for (size_t i = 0; i < object.children().size(); ++i) ForEachInTree(*object.children()[i], visit);
}

}  // namespace

Engine* Engine::current_ = nullptr;

void DelayHandle::Cancel() {
  // Only flags the step; RunDelayedSteps removes it later. The handle's reference is weak, so
  // cancelling after the step is gone does nothing.
  if (auto state = state_.lock()) state->cancelled = true;
}

bool DelayHandle::pending() const {
  auto state = state_.lock();
  return state != nullptr && !state->cancelled && !state->done;
}

Engine::Engine() : previousCurrent_(current_) {
  current_ = this;
}

Engine::~Engine() {
  Engine* outer = current_;
  // Makes Engine::Current() answer with this engine while the hooks of the dying objects run.
  current_ = this;
  // Takes the last tree afresh each time, because a hook may create or destroy other trees
  // meanwhile.
  while (!roots_.empty() || !templates_.empty()) {
    Object& next = !roots_.empty() ? *roots_.back() : *templates_.back();
    if (!next.destroying_) ForEachInTree(next, [](Object& o) { o.destroying_ = true; });
    DestroyNow(next);
  }
  delayed_.clear();
  // Engines may nest: with B created inside A, destroying B makes A current again, while
  // destroying an engine that was not current leaves the current one in place.
  current_ = outer == this ? previousCurrent_ : outer;
}

Engine* Engine::Current() {
  return current_;
}

Engine::Batch::~Batch() {
  engine_->WakeBatch();
}

void Engine::WakeBatch() {
  // Batches nest, and only the outermost one wakes components: at depth 2 the inner close leaves 1
  // and returns.
  if (--batchDepth_ > 0) return;
  for (int round = 0; round < kMaxCascadeRounds && !toActivate_.empty(); ++round) {
    std::vector<Ref<Component>> pending;
    // Swapped out because a hook may open a batch of its own, which adds to toActivate_ while this
    // loop runs.
    pending.swap(toActivate_);
    for (const Ref<Component>& component : pending)
      if (component) Activate(*component);
  }
}

// ---- scenes ----

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  scenes_[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const {
  return scenes_.find(name) != scenes_.end();
}

std::vector<std::string> Engine::SceneNames() const {
  std::vector<std::string> names;
  for (const auto& [name, builder] : scenes_) names.push_back(name);
  return names;
}

void Engine::LoadScene(std::string name) {
  // Only noted here; RunFrame loads it after the updates. Of several calls in one frame the last
  // one wins.
  pendingScene_ = std::move(name);
  scenePending_ = true;
}

bool Engine::LoadSceneNow(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + std::string(name) + "' is not registered");
    return false;
  }
  Engine* outer = current_;
  current_ = this;
  // No budget is passed, so all parts of the build run before this returns, apart from the Starts,
  // which wait for a frame.
  ReplaceScene(std::string(name));
  ProcessDestroyQueue();
  current_ = outer;
  return true;
}

void Engine::ReplaceScene(const std::string& name, const std::function<bool()>* budget) {
  auto found = scenes_.find(name);
  // Checked before anything is torn down, so an unknown name leaves the old scene standing.
  if (found == scenes_.end()) {
    Log::Error("Scene '" + name + "' is not registered");
    return;
  }
  // Everything of the old scene goes, as at the end of a frame, except what survives loads.
  std::vector<Ref<Object>> leaving;
  for (const auto& root : roots_)
    if (!root->persistent_) leaving.emplace_back(root.get());
  for (const auto& root : templates_) leaving.emplace_back(root.get());
  // Every leaving tree is flagged before the first is destroyed, so a hook that calls Find cannot
  // get an object that is about to go.
  for (const Ref<Object>& object : leaving)
    if (object) ForEachInTree(*object, [](Object& o) { o.destroying_ = true; });
  for (const Ref<Object>& object : leaving)
    if (object) DestroyNow(*object);
  ProcessDestroyQueue();

  sceneName_ = name;
  ++sceneLoads_;
  // A build cut short by this load keeps its batch for the new scene; what it had made is
  // gone, so it never wakes.
  buildParts_.clear();
  // ContinueBuild ends a build with a single WakeBatch, so a build still open must not raise the
  // depth a second time.
  if (!buildOpen_) ++batchDepth_;
  buildOpen_ = true;
  // Copied, so the running builder stays valid even if it registers its own name again.
  SceneBuilder builder = found->second;
  builder(*this);
  ContinueBuild(budget, true);
}

void Engine::BuildLater(std::function<void()> part) {
  // Outside a build there is no queue to wait in, so the part runs before this returns.
  if (!buildOpen_) {
    part();
    return;
  }
  buildParts_.push_back(std::move(part));
}

void Engine::ContinueBuild(const std::function<bool()>* budget, bool askFirst) {
  for (bool ask = askFirst; !buildParts_.empty(); ask = true) {
    // After the builder itself the budget is asked at once, as work was already done; at the start
    // of a frame the first part runs unasked, so even a spent budget lets the build advance by one
    // part per frame.
    if (ask && budget != nullptr && (*budget)()) return;
    // Taken off the queue before it runs, as a part may call BuildLater; what it adds runs after
    // the parts already waiting.
    std::function<void()> part = std::move(buildParts_.front());
    buildParts_.pop_front();
    part();
  }
  buildOpen_ = false;
  WakeBatch();
}

// ---- objects ----

Object& Engine::CreateObject(std::string name) {
  roots_.push_back(std::make_unique<Object>(*this, std::move(name), nullptr, false));
  return *roots_.back();
}

Object& Engine::CreateTemplate(std::string name) {
  templates_.push_back(std::make_unique<Object>(*this, std::move(name), nullptr, true));
  return *templates_.back();
}

Object* Engine::Instantiate(const Object& original, Object& parent) {
  // Keeps the copy asleep until this function returns, so no Awake sees a half-copied tree. It
  // also covers failure: the copy is flagged for destruction before the batch closes, so its
  // components never wake.
  Batch batch(*this);
  Object& copy = parent.CreateChild(original.name());
  bool complete = true;
  {
    CloneContext context;
    CopyTree(original, copy, context, complete);
    // Applied only after the whole tree is mapped, since a component may refer to an object copied
    // later than itself.
    context.Apply();
  }
  if (!complete) {
    Destroy(copy);
    return nullptr;
  }
  return &copy;
}

void Engine::CopyTree(const Object& original, Object& copy, CloneContext& context, bool& complete) {
  context.Map(original, copy);
  copy.active_ = original.active_;
  copy.scale_ = original.scale_;
  copy.styleClass_ = original.styleClass_;
  for (const auto& component : original.components_) {
    std::unique_ptr<Component> clone = component->Clone();
    if (clone == nullptr) {
      Log::Error("Instantiate: " + component->ToString() + " on " + original.Path() +
                 " cannot be copied");
      // Copying goes on after a failure, so one call logs each component that cannot be copied.
      complete = false;
      continue;
    }
    context.Map(*component, *clone);
    copy.Attach(std::move(clone));
  }
  for (const auto& child : original.children_) {
    Object& childCopy = copy.CreateChild(child->name());
    CopyTree(*child, childCopy, context, complete);
  }
}

void Engine::Destroy(Object& object) {
  // The flag covers the whole tree at once, while the memory goes when the queue is processed. A
  // second call, or one for a child of a doomed object, therefore queues nothing.
  if (object.destroying_) return;
  ForEachInTree(object, [](Object& o) { o.destroying_ = true; });
  destroyQueue_.emplace_back(&object);
}

void Engine::DontDestroyOnLoad(Object& object) {
  Object* root = &object;
  while (root->parent_ != nullptr) root = root->parent_;
  // ReplaceScene looks at this flag on roots only, so keeping one child keeps its whole tree.
  root->persistent_ = true;
}

Object* Engine::Find(std::string_view pathOrName, bool* ambiguous) const {
  if (ambiguous != nullptr) *ambiguous = false;
  if (pathOrName.empty()) return nullptr;
  if (pathOrName.find('/') != std::string_view::npos) {
    std::string_view rest = pathOrName;
    // Cuts the first name off rest: "A/B/C" yields "A" and leaves "B/C"; the last name leaves rest
    // empty.
    const auto nextSegment = [&rest]() {
      const size_t slash = rest.find('/');
      std::string_view segment = rest.substr(0, slash);
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
      return segment;
    };
    std::string_view first = nextSegment();
    const Object* current = nullptr;
    // Scene roots are searched before templates, so a root hides a template of the same name. The
    // first match is final: if its children do not fit the path, a second root of that name is not
    // tried here.
    for (const auto* list : {&roots_, &templates_}) {
      for (const auto& root : *list) {
        if (root->destroying_ || root->name_ != first) continue;
        current = root.get();
        break;
      }
      if (current != nullptr) break;
    }
    while (current != nullptr && !rest.empty()) {
      std::string_view segment = nextSegment();
      const Object* next = nullptr;
      for (const auto& child : current->children_)
        if (!child->destroying_ && child->name_ == segment) {
          next = child.get();
          break;
        }
      current = next;
    }
    if (current != nullptr) return const_cast<Object*>(current);
    // Not from a root: the end of a path ("QuestRow1/Title").
    const std::string suffix = "/" + std::string(pathOrName);
    const std::string_view name = pathOrName.substr(pathOrName.rfind('/') + 1);
    return FindUnique(ambiguous, [&](const Object& o) {
      // The last name is compared first to avoid building a path for every object.
      if (o.name_ != name) return false;
      const std::string path = o.Path();
      // The suffix starts with a slash, so it matches whole names only: "Row1/Title" does not find
      // "Panel/QuestRow1/Title".
      return path.size() > suffix.size() &&
             path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
    });
  }
  return FindUnique(ambiguous, [&](const Object& o) { return o.name_ == pathOrName; });
}

Object* Engine::FindUnique(bool* ambiguous,
                           const std::function<bool(const Object&)>& matches) const {
  // Searches scene roots, not templates, and skips doomed objects. Null means none or several;
  // ambiguous tells the two apart.
  Object* found = nullptr;
  int count = 0;
  for (const auto& root : roots_) {
    ForEachInTree(*root, [&](Object& o) {
      if (o.destroying_ || !matches(o)) return;
      if (found == nullptr) found = &o;
      ++count;
    });
  }
  if (count > 1) {
    if (ambiguous != nullptr) *ambiguous = true;
    return nullptr;
  }
  return found;
}

// ---- lifecycle ----

void Engine::ComponentAdded(Component& component) {
  // Inside a batch the component waits, so its Awake can find siblings and children attached after
  // it.
  if (batchDepth_ > 0) {
    toActivate_.emplace_back(&component);
  } else {
    Activate(component);
  }
}

void Engine::Activate(Component& component) {
  Object& object = component.object();
  // Templates never wake. A component on a hidden object keeps even its Awake for the first time
  // the object is shown.
  if (object.template_ || object.destroying_ || !object.activeInHierarchy()) return;
  if (!component.awakened_) {
    // Set before the call, so an Awake that leads back here does not run twice.
    component.awakened_ = true;
    component.Awake();
  }
  // Awake may have destroyed, hidden or disabled what it woke.
  if (!component.enabled_ || component.live_ || object.destroying_ || !object.activeInHierarchy())
    return;
  component.live_ = true;
  UpdatesChanged();
  component.OnEnable();
  // OnEnable may have switched the component off again, and one toggled several times before its
  // Start must be queued only once.
  if (component.live_ && !component.started_ && !component.startQueued_) {
    component.startQueued_ = true;
    toStart_.emplace_back(&component);
  }
}

void Engine::ActivateTree(Object& object) {
  if (!object.active_) return;
  // By index: a hook may add components or children while this runs.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    if (batchDepth_ > 0 && !component.awakened_) continue;  // the batch wakes it
    Activate(component);
  }
  for (size_t i = 0; i < object.children_.size(); ++i) ActivateTree(*object.children_[i]);
}

void Engine::DeactivateTree(Object& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    if (!component.live_) continue;
    // awakened_ and started_ stay set, so showing the object again calls OnEnable without
    // repeating Awake or Start.
    component.live_ = false;
    component.OnDisable();
  }
  for (size_t i = 0; i < object.children_.size(); ++i) DeactivateTree(*object.children_[i]);
}

// ---- frames ----

void Engine::RunFrame(float dt, const std::function<bool()>& budget) {
  Engine* outer = current_;
  current_ = this;
  dt_ = dt;
  time_ += static_cast<double>(dt);
  ++frameCount_;

  if (buildOpen_) {
    ContinueBuild(budget ? &budget : nullptr, false);
    // The frame that builds a part runs nothing else; the scene starts in the next.
    startsWaiting_ = !toStart_.empty();
    current_ = outer;
    return;
  }
  startsWaiting_ = !RunStarts(budget ? &budget : nullptr);
  // When the budget cuts the Starts short the frame ends here, so no Update runs while part of the
  // scene has yet to start.
  if (startsWaiting_) {
    current_ = outer;
    return;
  }

  std::vector<std::function<void()>> events;
  // Events posted by these events land in the emptied queue and wait for the next frame.
  events.swap(uiEvents_);
  for (auto& event : events) event();
  RunStarts();  // what the events made starts before its first Update

  RunUpdates();
  RunDelayedSteps();
  ProcessDestroyQueue();
  if (scenePending_) {
    // Cleared first, so a LoadScene called by the new scene's builder is kept for the next frame.
    scenePending_ = false;
    ReplaceScene(pendingScene_, budget ? &budget : nullptr);
    ProcessDestroyQueue();
  }
  current_ = outer;
}

bool Engine::RunStarts(const std::function<bool()>* budget) {
  bool startedOne = false;
  for (int round = 0; round < kMaxCascadeRounds && !toStart_.empty(); ++round) {
    std::vector<Ref<Component>> pending;
    pending.swap(toStart_);
    for (std::size_t i = 0; i < pending.size(); ++i) {
      Component* component = pending[i].get();
      if (component == nullptr) continue;
      // The budget is asked only after one Start has run, so each frame makes progress however
      // little time it has.
      if (budget != nullptr && startedOne && (*budget)()) {
        // The rest come first next frame, before what these Starts queued, as in one frame.
        toStart_.insert(toStart_.begin(), pending.begin() + static_cast<std::ptrdiff_t>(i),
                        pending.end());
        return false;
      }
      // Cleared even if the component is skipped, so one disabled before its Start is queued again
      // when it is next enabled.
      component->startQueued_ = false;
      if (!component->live_ || component->started_ || component->object().destroying_) continue;
      component->started_ = true;
      startedOne = true;
      component->Start();
    }
  }
  if (!toStart_.empty()) Log::Error("Start keeps creating components; the rest start next frame");
  return true;
}

void Engine::CollectUpdates(Object& object) {
  // Nothing under an inactive or dying object is live, so its subtree (a closed panel's
  // cards) is not walked at all.
  if (object.destroying_ || !object.active_) return;
  for (const auto& component : object.components_)
    if (component->live_ && component->started_ && !component->idle_)
      updateList_.push_back(component.get());
  for (size_t i = 0; i < object.children().size(); ++i) CollectUpdates(*object.children()[i]);
}

void Engine::RunUpdates() {
  if (updatesDirty_) {
    // Cleared before the updates run, so a change made by an Update rebuilds the list next frame
    // and leaves the one being walked alone.
    updatesDirty_ = false;
    updateList_.clear();
    for (const auto& root : roots_) CollectUpdates(*root);
  }
  // Whatever is freed makes the list again first, so the pointers stay valid; what was
  // disabled or marked for destruction meanwhile is skipped.
  for (Component* component : updateList_) {
    if (!component->live_ || component->object().destroying_) continue;
    component->Update(dt_);
  }
}

DelayHandle Engine::Delay(const Component& owner, float seconds, std::function<void()> step) {
  auto state = std::make_shared<DelayHandle::State>();
  // time_ already includes the current frame, so a delay of 0 asked for in an Update runs later in
  // the same frame; asked for in a delayed step, it waits for the next.
  delayed_.push_back(DelayedStep{++lastDelayOrder_, time_ + static_cast<double>(seconds),
                                 Ref<Trackable>(const_cast<Component*>(&owner)), std::move(step),
                                 state});
  return DelayHandle(state);
}

void Engine::RunDelayedSteps() {
  std::vector<DelayedStep> due;
  for (auto it = delayed_.begin(); it != delayed_.end();) {
    // Cancelled and ownerless steps are taken out early too, so they do not linger until their
    // time; the loop below drops them without running.
    if (it->due <= time_ || it->state->cancelled || !it->owner) {
      due.push_back(std::move(*it));
      it = delayed_.erase(it);
    } else {
      ++it;
    }
  }
  // Steps run by due time, then in the order they were asked for: at time 2, one due at 1.2 runs
  // before one due at 1.5.
  std::sort(due.begin(), due.end(), [](const DelayedStep& a, const DelayedStep& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (DelayedStep& step : due) {
    // Set before the step runs, so its handle is no longer pending inside it.
    step.state->done = true;
    if (step.state->cancelled) continue;
    auto* owner = static_cast<Component*>(step.owner.get());
    // Only destruction of the owner stops a step; a disabled owner still gets it.
    if (owner == nullptr || owner->object().destroying_) continue;
    step.step();
  }
}

void Engine::PostUiEvent(std::function<void()> event) {
  uiEvents_.push_back(std::move(event));
}

// ---- destruction ----

void Engine::ProcessDestroyQueue() {
  for (int round = 0; round < kMaxCascadeRounds && !destroyQueue_.empty(); ++round) {
    std::vector<Ref<Object>> queue;
    // Hooks may call Destroy, which fills the emptied queue for the next round; what is left after
    // the last round stays queued.
    queue.swap(destroyQueue_);
    for (const Ref<Object>& object : queue)
      if (object) DestroyNow(*object);
  }
}

void Engine::DestroyNow(Object& object) {
  // Turns empty if a hook frees the object, and each pass is followed by a check of it. The passes
  // are separate so that the whole tree gets OnDisable before any OnDestroy.
  Ref<Object> guard(&object);
  ForEachInTree(object, [](Object& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
      Component& component = *o.components_[i];
      if (!component.live_) continue;
      component.live_ = false;
      component.OnDisable();
    }
  });
  if (!guard) return;
  ForEachInTree(object, [](Object& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
      Component& component = *o.components_[i];
      // A component that never woke gets no OnDestroy, so the hook can rely on its Awake having
      // run.
      if (!component.awakened_) continue;
      component.awakened_ = false;
      component.OnDestroy();
    }
  });
  if (!guard) return;
  ObjectRemoved(object);
  RemoveFromOwner(object);
}

void Engine::RemoveFromOwner(Object& object) {
  UpdatesChanged();  // the list holds the components about to be freed
  std::vector<std::unique_ptr<Object>>* owner = nullptr;
  if (object.parent_ != nullptr) {
    owner = &object.parent_->children_;
    object.parent_->MarkChanged(kChangeChildren);
  } else {
    owner = object.template_ ? &templates_ : &roots_;
  }
  auto found = std::find_if(owner->begin(), owner->end(),
                            [&](const std::unique_ptr<Object>& o) { return o.get() == &object; });
  if (found == owner->end()) return;
  // Detach first: the destructor of what it holds may look at the tree.
  std::unique_ptr<Object> doomed = std::move(*found);
  owner->erase(found);
  doomed.reset();
}

// ---- change tracking ----

void Engine::ObjectChanged(Object& object) {
  changed_.emplace_back(&object);
}

void Engine::ObjectRemoved(Object& object) {
  // Recorded only while changes are tracked, and as an id, because the object itself is about to
  // be freed.
  if (trackChanges_ && !object.template_) removed_.push_back(object.id_);
}

std::vector<Engine::ChangedObject> Engine::TakeChangedObjects() {
  std::vector<ChangedObject> result;
  TakeChangedObjects(result);
  return result;
}

void Engine::TakeChangedObjects(std::vector<ChangedObject>& into) {
  into.clear();
  into.reserve(changed_.size());
  for (const Ref<Object>& ref : changed_) {
    if (!ref) continue;
    // Each entry carries the change flags gathered since the last take; they are then zeroed, so
    // the next take reports only newer changes. Objects freed meanwhile are skipped.
    into.push_back(ChangedObject{ref, ref->changes_});
    ref->changes_ = 0;
  }
  changed_.clear();
}

std::vector<std::uint32_t> Engine::TakeRemovedObjects() {
  std::vector<std::uint32_t> result;
  result.swap(removed_);
  return result;
}

}  // namespace larivex
