// The scene runtime: owns the object tree of the current scene and the objects that
// survive scene loads, runs frames in a fixed order, defers destruction and scene loads
// to the end of the frame, runs delayed steps on game time, and dispatches the queued
// user-interface events before Update.
//
// Frame order: dt is set; Start for every component that became live; queued UI events;
// Update in tree order; delayed steps that are due; destruction; a requested scene load (its
// builder, then the parts it asked for).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace larivex {

class Engine;
class ContentLibrary;

// A step waiting on game time. Cancelling a finished or cancelled step does nothing.
class DelayHandle {
 public:
  DelayHandle() = default;
  void Cancel();
  bool pending() const;

 private:
  friend class Engine;
  struct State {
    bool cancelled = false;
    bool done = false;
  };
  explicit DelayHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::weak_ptr<State> state_;
};

class Engine {
 public:
  using SceneBuilder = std::function<void(Engine&)>;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine whose frame is running (the last one created when none runs).
  static Engine* Current();

  // Scenes.
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  std::vector<std::string> SceneNames() const;
  // Asks for a scene; it replaces the current one at the end of this frame.
  void LoadScene(std::string name);
  // Replaces the current scene at once (between frames: tools and tests), every part of it
  // built. False if unknown.
  bool LoadSceneNow(std::string_view name);
  // Called by a scene's builder: a part of the scene built after the builder and the parts
  // asked for before it. In a frame with a budget, the parts that do not fit wait for the next
  // frames, which run nothing else; nothing of the new scene wakes (Awake, OnEnable) before the
  // last part has run. Outside a scene's build, the part runs at once.
  void BuildLater(std::function<void()> part);
  const std::string& sceneName() const { return sceneName_; }
  // How many scenes have been built: a change says a new scene came since last asked.
  std::uint32_t sceneLoads() const { return sceneLoads_; }

  // Objects.
  Object& CreateObject(std::string name);  // a new root of the current scene
  // The root of a template tree: kept with the scene, never live, copied by Instantiate.
  Object& CreateTemplate(std::string name);
  // Copies original (with its subtree) as the last child of parent; references inside the
  // copied tree point into the copy. Returns nullptr (and logs) when a component cannot be copied.
  Object* Instantiate(const Object& original, Object& parent);
  // Marks object and its subtree; they are removed at the end of the frame.
  void Destroy(Object& object);
  // Keeps a root object (the root of object) alive across scene loads.
  void DontDestroyOnLoad(Object& object);
  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  const std::vector<std::unique_ptr<Object>>& templates() const { return templates_; }
  // A full path ("Canvas/HUD/NameText"), the end of a path ("HUD/NameText") or a name, when
  // only one object of the scene matches.
  // Sets ambiguous when a bare name matches more than one object.
  Object* Find(std::string_view pathOrName, bool* ambiguous = nullptr) const;

  // Creation batch: components added while one is open are woken (Awake, OnEnable) when the
  // outermost batch closes, after the scene code has set their fields and references.
  class Batch {
   public:
    explicit Batch(Engine& engine) : engine_(&engine) { ++engine_->batchDepth_; }
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Engine* engine_;
  };

  // Frames. With a budget (asked between a new scene's parts and between Starts whether the
  // frame's time is spent), a frame whose parts or Starts run past it ends there: the rest are
  // built and started in the next frames, and until they have, a frame runs nothing else (no
  // events, updates or delayed steps), so every Start still comes before any Update and a new
  // scene is built and started over frames instead of in one.
  void RunFrame(float dt, const std::function<bool()>& budget = nullptr);
  // Whether a new scene's parts or Starts wait for a later frame.
  bool Starting() const { return startsWaiting_ || buildOpen_; }
  float dt() const { return dt_; }
  double time() const { return time_; }
  std::int64_t frameCount() const { return frameCount_; }

  // Delayed steps on game time, owned by a component: dropped when it is destroyed.
  DelayHandle Delay(const Component& owner, float seconds, std::function<void()> step);

  // User-interface events, run at the start of the next frame, in order.
  void PostUiEvent(std::function<void()> event);

  // Change tracking for a back end that mirrors the tree (off by default).
  void TrackChanges(bool on) { trackChanges_ = on; }
  bool tracksChanges() const { return trackChanges_; }
  // Objects changed since the last call, alive ones only, with what changed; their change
  // bits are cleared. Then the ids of the subtree roots removed since the last call.
  struct ChangedObject {
    Ref<Object> object;
    std::uint32_t changes;
  };
  std::vector<ChangedObject> TakeChangedObjects();
  // The same into a list of the caller's, which keeps its room from frame to frame.
  void TakeChangedObjects(std::vector<ChangedObject>& into);
  std::vector<std::uint32_t> TakeRemovedObjects();

  // Services the scenes use.
  void SetContent(const ContentLibrary* content) { content_ = content; }
  const ContentLibrary* content() const { return content_; }

 private:
  friend class Object;
  friend class Component;

  struct DelayedStep {
    std::uint64_t order;
    double due;
    Ref<Trackable> owner;
    std::function<void()> step;
    std::shared_ptr<DelayHandle::State> state;
  };

  std::uint32_t NextObjectId() { return ++lastObjectId_; }
  void ComponentAdded(Component& component);
  void Activate(Component& component);
  void ActivateTree(Object& object);
  void DeactivateTree(Object& object);
  // False when the budget ended it with Starts left.
  bool RunStarts(const std::function<bool()>* budget = nullptr);
  void RunUpdates();
  void CollectUpdates(Object& object);
  // The frames' update list is made again before the next updates run. A component joins it by
  // coming alive (it starts before any list is made again) and leaves it by going idle or being
  // freed; one that only stopped being live is skipped where it stands.
  void UpdatesChanged() { updatesDirty_ = true; }
  void RunDelayedSteps();
  void ProcessDestroyQueue();
  void DestroyNow(Object& object);
  void ReplaceScene(const std::string& name, const std::function<bool()>* budget = nullptr);
  // Runs the scene's waiting parts, the first without asking the budget, until the budget
  // leaves the rest for the next frame. The last part wakes the scene.
  void ContinueBuild(const std::function<bool()>* budget, bool askFirst);
  void WakeBatch();
  void ObjectChanged(Object& object);
  void ObjectRemoved(Object& object);
  void CopyTree(const Object& original, Object& copy, CloneContext& context, bool& complete);
  void RemoveFromOwner(Object& object);
  // The one live scene object that matches; nullptr (and ambiguous set) when several do.
  Object* FindUnique(bool* ambiguous, const std::function<bool(const Object&)>& matches) const;

  static Engine* current_;

  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string sceneName_;
  std::string pendingScene_;
  bool scenePending_ = false;

  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<std::unique_ptr<Object>> templates_;
  std::vector<Ref<Object>> destroyQueue_;

  int batchDepth_ = 0;
  // A scene's parts still to build; its build holds a batch open until the last has run, and
  // between frames an open build is one whose parts wait.
  std::deque<std::function<void()>> buildParts_;
  bool buildOpen_ = false;
  std::vector<Ref<Component>> toActivate_;
  std::vector<Ref<Component>> toStart_;
  bool startsWaiting_ = false;
  std::uint32_t sceneLoads_ = 0;
  // Who gets Update, in tree order, kept from frame to frame: walking the whole tree every
  // frame costs a phone more than the updates themselves.
  std::vector<Component*> updateList_;
  bool updatesDirty_ = true;

  std::vector<DelayedStep> delayed_;
  std::uint64_t lastDelayOrder_ = 0;
  std::vector<std::function<void()>> uiEvents_;

  bool trackChanges_ = false;
  std::vector<Ref<Object>> changed_;
  std::vector<std::uint32_t> removed_;

  float dt_ = 0.0f;
  double time_ = 0.0;
  std::int64_t frameCount_ = 0;
  std::uint32_t lastObjectId_ = 0;
  const ContentLibrary* content_ = nullptr;
  Engine* previousCurrent_ = nullptr;
};

}  // namespace larivex
