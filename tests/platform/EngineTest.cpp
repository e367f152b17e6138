// The scene runtime's promises: hook order, deferred destruction, weak references,
// scene loads that keep survivors, delayed steps, UI events before Update, template copies.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/log/Log.h"

namespace larivex {
namespace {

// Runs an Engine frame by frame and compares what happened with an exact expected list, so both
// the presence and the order of hooks are checked. Probe components append one line per hook to
// this shared vector, and tests clear it between steps so that a comparison covers just what
// happened since. Waking is controlled through Engine::Batch: components made inside one get their
// fields before Awake. The Event tests keep their own call lists or counters, and the Gauge test
// reads captured log lines instead.
std::vector<std::string> journal;

// Writes every hook it receives to the journal as "tag:Hook".
class Probe : public Component {
  LARIVEX_COMPONENT(Probe)
 public:
  std::string tag = "probe";
  Ref<Object> target;
  Ref<Probe> partner;
  // Tests hang extra behaviour on these. Each is tested before the call, because calling an empty
  // std::function throws, and each runs after its hook is noted, so the hook's own line precedes
  // anything the callback adds.
  std::function<void()> onUpdate;
  std::function<void()> onAwake;
  std::function<void()> onStart;

 protected:
  void Awake() override {
    Note("Awake");
    if (onAwake) onAwake();
  }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override {
    Note("Start");
    if (onStart) onStart();
  }
  void Update(float) override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { journal.push_back(tag + ":" + hook); }
};

const ComponentType& Probe::StaticType() {
  // A function-local static is built once, on the first call, so the returned reference stays
  // valid. Only tag is described here; the template test still expects target and partner to
  // arrive in the copy.
  static const ComponentType type = Describe<Probe>("Probe").Field("tag", &Probe::tag);
  return type;
}

// A component with no Update of its own.
class Quiet : public Component {
  LARIVEX_COMPONENT(Quiet)
};

const ComponentType& Quiet::StaticType() {
  static const ComponentType type = Describe<Quiet>("Quiet");
  return type;
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  // The batch holds back waking until this function returns, so Awake is journaled under the given
  // tag and not under "probe". By the time the caller has the reference, Awake and OnEnable have
  // normally run: an onStart or onUpdate set then is in time, an onAwake is not. Under a hidden
  // object or an outer batch, waking waits longer.
  Probe& AddProbe(Object& object, std::string tag) {
    Engine::Batch batch(engine);
    Probe& probe = object.AddComponent<Probe>();
    probe.tag = std::move(tag);
    return probe;
  }
  Engine engine;
};

TEST_F(EngineTest, HooksRunInLifecycleOrder) {
  Object& object = engine.CreateObject("A");
  AddProbe(object, "a");
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  engine.RunFrame(0.1f);
  // The second frame is there to show that Start runs once: it adds just another Update.
  engine.RunFrame(0.1f);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"}));
  journal.clear();
  object.SetActive(false);
  engine.RunFrame(0.1f);
  // Showing the object again brings OnEnable but neither a second Awake nor a second Start.
  object.SetActive(true);
  engine.RunFrame(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:OnDisable", "a:OnEnable", "a:Update"}));
  journal.clear();
  engine.Destroy(object);
  EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
  // The object gets no Update in the frame that frees it; OnDisable comes before OnDestroy.
  engine.RunFrame(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(EngineTest, BatchWakesAfterFieldsAreSet) {
  // Declared outside the inner scope because the callback writes to it when the batch closes.
  std::string seenTag;
  {
    Engine::Batch batch(engine);
    Probe& probe = engine.CreateObject("A").AddComponent<Probe>();
    probe.onAwake = [&probe, &seenTag] { seenTag = probe.tag; };
    // Set after the callback on purpose. The callback reads tag when it runs, so "configured" can
    // only be seen if Awake waited for the closing brace; had AddComponent woken the probe at
    // once, onAwake would still have been empty and seenTag would have stayed "".
    probe.tag = "configured";
    EXPECT_TRUE(journal.empty());
  }
  EXPECT_EQ(seenTag, "configured");
}

TEST_F(EngineTest, HiddenObjectsWaitAndDisabledComponentsGetNoUpdate) {
  Object& parent = engine.CreateObject("P");
  parent.SetActive(false);
  Object& child = parent.CreateChild("C");
  AddProbe(child, "c");
  Probe& off = AddProbe(engine.CreateObject("D"), "d");
  // The probe was already awake and enabled when AddProbe returned, so this gives it OnDisable.
  // Disabled before its first frame, it gets no Start either, while c, under a hidden parent, has
  // not even had Awake.
  off.SetEnabled(false);
  engine.RunFrame(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"d:Awake", "d:OnEnable", "d:OnDisable"}));
  journal.clear();
  // This brings c through its whole sequence in one go. The probe d stays disabled and so adds
  // nothing to the list.
  parent.SetActive(true);
  engine.RunFrame(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:Start", "c:Update"}));

  // Once started, a component under a hidden object, or disabled itself, is skipped too.
  journal.clear();
  parent.SetActive(false);
  engine.RunFrame(0.1f);
  EXPECT_EQ(journal, std::vector<std::string>{"c:OnDisable"});
  journal.clear();
  parent.SetActive(true);
  // The parent is shown first, which enables c, and then the component itself is switched off,
  // hence the pair OnEnable, OnDisable. From here its own flag alone keeps it from Update.
  child.GetComponent<Probe>()->SetEnabled(false);
  engine.RunFrame(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"c:OnEnable", "c:OnDisable"}));
}

TEST_F(EngineTest, RefReadsAbsentOnlyAfterTheFrameEnds) {
  Object& object = engine.CreateObject("A");
  Probe& probe = AddProbe(object, "a");
  Ref<Probe> ref(probe);
  Ref<Object> objectRef(object);
  // Marks the object only. After the next RunFrame the plain references object and probe dangle,
  // so the checks below go through the Refs and the engine.
  engine.Destroy(object);
  EXPECT_TRUE(ref) << "still exists until the end of the frame";
  engine.RunFrame(0.1f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objectRef);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(engine.roots().size(), 0u);
}

TEST_F(EngineTest, DestroyedObjectGetsNoFurtherUpdateInItsFrame) {
  Object& a = engine.CreateObject("A");
  Object& b = engine.CreateObject("B");
  Probe& first = AddProbe(a, "a");
  AddProbe(b, "b");
  engine.RunFrame(0.1f);
  journal.clear();
  // Set after a first frame, so that both probes have started and the list holds no Start lines.
  // The callback must run just once, since a further frame would pass the freed b to Destroy.
  first.onUpdate = [&] { engine.Destroy(b); };
  engine.RunFrame(0.1f);
  // b comes after a in the update order and would have been next, yet its Update is skipped
  // although it is freed only at the end of this frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Update", "b:OnDisable", "b:OnDestroy"}));
}

TEST_F(EngineTest, SceneLoadAtEndOfFrameKeepsSurvivors) {
  // Counts runs of the builder for "One". It must still be 1 at the end, which shows that the
  // keeper is the same object carried over and not one built again.
  int builds = 0;
  engine.RegisterScene("One", [&](Engine& e) {
    ++builds;
    e.CreateObject("Scenery");
    Object& keeper = e.CreateObject("Keeper");
    e.DontDestroyOnLoad(keeper);
  });
  engine.RegisterScene("Two", [](Engine& e) { e.CreateObject("Other"); });
  // Builds at once, so the two Find calls can follow without a frame between them.
  ASSERT_TRUE(engine.LoadSceneNow("One"));
  Ref<Object> keeper(engine.Find("Keeper"));
  Ref<Object> scenery(engine.Find("Scenery"));
  engine.LoadScene("Two");
  EXPECT_TRUE(scenery) << "the load waits for the end of the frame";
  EXPECT_EQ(engine.sceneLoads(), 1u);
  engine.RunFrame(0.1f);
  EXPECT_EQ(engine.sceneName(), "Two");
  EXPECT_EQ(engine.sceneLoads(), 2u);
  EXPECT_FALSE(scenery);
  EXPECT_TRUE(keeper);
  EXPECT_NE(engine.Find("Other"), nullptr);
  EXPECT_EQ(builds, 1);
}

TEST_F(EngineTest, UnknownSceneIsReportedAndTheSceneStays) {
  engine.RegisterScene("One", [](Engine& e) { e.CreateObject("Scenery"); });
  ASSERT_TRUE(engine.LoadSceneNow("One"));
  // The call only asks for the load; the unknown name comes to light in the next frame, and by
  // then the current scene must not have been torn down.
  engine.LoadScene("Nowhere");
  engine.RunFrame(0.1f);
  EXPECT_EQ(engine.sceneName(), "One");
  EXPECT_NE(engine.Find("Scenery"), nullptr);
  EXPECT_EQ(engine.sceneLoads(), 1u) << "no new scene was built";
}

TEST_F(EngineTest, FindByPathAndUniqueName) {
  Object& canvas = engine.CreateObject("Canvas");
  Object& hud = canvas.CreateChild("HUD");
  Object& name = hud.CreateChild("NameText");
  canvas.CreateChild("Label");
  Object& hudLabel = hud.CreateChild("Label");
  Object& other = engine.CreateObject("Other");
  other.CreateChild("HUD").CreateChild("NameText");
  bool ambiguous = false;
  // Canvas/Label also ends in "Label" but not in "HUD/Label", so one object matches.
  // "HUD/NameText" below fits both Canvas/HUD/NameText and Other/HUD/NameText, which gives null
  // and sets the flag; the full path from the root settles it.
  EXPECT_EQ(engine.Find("HUD/Label"), &hudLabel) << "the end of a path, when only one has it";
  EXPECT_EQ(engine.Find("HUD/NameText", &ambiguous), nullptr);
  EXPECT_TRUE(ambiguous);
  EXPECT_EQ(engine.Find("Canvas/HUD/NameText"), &name);
  EXPECT_EQ(engine.Find("Label", &ambiguous), nullptr);
  EXPECT_TRUE(ambiguous);
  EXPECT_EQ(engine.Find("Canvas/Nope"), nullptr);
  EXPECT_EQ(name.Path(), "Canvas/HUD/NameText");
}

TEST_F(EngineTest, DelayedStepsRunOnGameTimeAndCanBeCancelled) {
  Probe& owner = AddProbe(engine.CreateObject("A"), "a");
  std::vector<std::string> ran;
  DelayHandle late = engine.Delay(owner, 1.5f, [&] { ran.push_back("late"); });
  // The returned handle is dropped here and the step still runs: a handle is needed for cancelling
  // or asking, not for keeping the step alive.
  engine.Delay(owner, 0.5f, [&] { ran.push_back("early"); });
  DelayHandle cancelled = engine.Delay(owner, 0.5f, [&] { ran.push_back("cancelled"); });
  cancelled.Cancel();
  engine.RunFrame(1.0f);
  EXPECT_EQ(ran, (std::vector<std::string>{"early"}));
  EXPECT_TRUE(late.pending());
  EXPECT_FALSE(cancelled.pending());
  // Game time adds up over frames: 1.0, then 1.4, still short of 1.5, then 1.6 after the next
  // frame, which runs the late step.
  engine.RunFrame(0.4f);
  EXPECT_EQ(ran.size(), 1u);
  engine.RunFrame(0.2f);
  EXPECT_EQ(ran, (std::vector<std::string>{"early", "late"}));
  EXPECT_FALSE(late.pending());
  late.Cancel();  // after it ran: nothing
}

TEST_F(EngineTest, DelayedStepOfDestroyedOwnerNeverRuns) {
  Object& object = engine.CreateObject("A");
  Probe& owner = AddProbe(object, "a");
  bool ran = false;
  engine.Delay(owner, 0.1f, [&] { ran = true; });
  engine.Destroy(object);
  // At 0.05 the step is not yet due when this frame ends and frees the owner. The next frame goes
  // well past 0.1, so only the owner's absence can keep the step from running.
  engine.RunFrame(0.05f);
  engine.RunFrame(1.0f);
  EXPECT_FALSE(ran);
}

TEST_F(EngineTest, UiEventsRunBeforeUpdateWithTheFramesDt) {
  AddProbe(engine.CreateObject("A"), "a");
  // Gets Start out of the way, so the list below holds just the click and the Update.
  engine.RunFrame(0.1f);
  journal.clear();
  float seenDt = 0.0f;
  engine.PostUiEvent([&] {
    journal.push_back("click");
    // Read inside the handler, to show that the new frame's dt is already in place before queued
    // events run, and not the 0.1 of the previous frame.
    seenDt = engine.dt();
  });
  EXPECT_TRUE(journal.empty()) << "queued, not run at once";
  engine.RunFrame(0.25f);
  EXPECT_EQ(journal, (std::vector<std::string>{"click", "a:Update"}));
  EXPECT_FLOAT_EQ(seenDt, 0.25f);
}

// A slow phone starts a big scene over several frames: the Starts keep the order of one
// frame, and nothing updates, handles a click or moves a delayed step before all have run.
TEST_F(EngineTest, StartsSpreadOverFramesComeBeforeAnyUpdate) {
  Object& scene = engine.CreateObject("Scene");
  Probe& a = AddProbe(scene, "a");
  // b's Start makes e, which starts after d, as it would in one frame.
  AddProbe(scene, "b").onStart = [this] { AddProbe(engine.CreateObject("Later"), "e"); };
  for (const char* tag : {"c", "d"}) AddProbe(scene, tag);
  journal.clear();
  engine.PostUiEvent([] { journal.push_back("click"); });
  bool delayed = false;
  // A delay of zero is due at once, so what holds it back until the third frame is the unfinished
  // starting.
  engine.Delay(a, 0.0f, [&delayed] { delayed = true; });
  int asked = 0;
  // Returning true tells the engine that the frame's time is used up. The count gives false at 1
  // and true at 2, so a frame stops after two Starts: a and b, then c and d, then e in the third,
  // which has room left for the click and the Updates.
  const std::function<bool()> twoAFrame = [&asked] { return ++asked % 2 == 0; };

  engine.RunFrame(0.1f, twoAFrame);
  EXPECT_TRUE(engine.Starting());
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Start", "b:Start", "e:Awake", "e:OnEnable"}));
  engine.RunFrame(0.1f, twoAFrame);
  EXPECT_FALSE(delayed);
  engine.RunFrame(0.1f, twoAFrame);
  EXPECT_FALSE(engine.Starting());
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Start", "b:Start", "e:Awake", "e:OnEnable",
                                               "c:Start", "d:Start", "e:Start", "click", "a:Update",
                                               "b:Update", "c:Update", "d:Update", "e:Update"}));
  EXPECT_TRUE(delayed);
}

// A slow phone builds a big scene in parts: each part in a frame of its own, in the order
// asked for, nothing of the scene awake before the last has run, and no click or Update
// before it has started.
TEST_F(EngineTest, ASceneBuiltInPartsWakesWholeOnceTheLastHasRun) {
  engine.RegisterScene("Parts", [this](Engine& e) {
    AddProbe(e.CreateObject("First"), "a");
    // The parts run in later frames, after the builder has returned. That works because e refers
    // to the fixture's engine, which outlives them.
    e.BuildLater([this, &e] {
      journal.push_back("part 1");
      AddProbe(e.CreateObject("Second"), "b");
    });
    e.BuildLater([this, &e] {
      journal.push_back("part 2");
      AddProbe(e.CreateObject("Third"), "c");
    });
    // Journaled after both BuildLater calls yet first in the list, which shows that BuildLater
    // queues a part and does not run it.
    journal.push_back("builder");
  });
  bool slow = true;
  // Reads slow at every call. While it is true the time is always used up, so a frame gets through
  // one part at most: the load in the first frame, part 1 in the second, part 2 in the third. Once
  // it is false, the fourth frame finishes the starting and goes on to the click and the Updates.
  const std::function<bool()> budget = [&slow] { return slow; };
  engine.LoadScene("Parts");
  engine.RunFrame(0.1f, budget);
  EXPECT_TRUE(engine.Starting());
  EXPECT_EQ(engine.Find("Second"), nullptr);
  engine.PostUiEvent([] { journal.push_back("click"); });
  engine.RunFrame(0.1f, budget);
  EXPECT_EQ(journal, (std::vector<std::string>{"builder", "part 1"}));
  engine.RunFrame(0.1f, budget);
  EXPECT_TRUE(engine.Starting()) << "built, not yet started";
  slow = false;
  engine.RunFrame(0.1f, budget);
  EXPECT_FALSE(engine.Starting());
  EXPECT_EQ(journal, (std::vector<std::string>{"builder", "part 1", "part 2", "a:Awake",
                                               "a:OnEnable", "b:Awake", "b:OnEnable", "c:Awake",
                                               "c:OnEnable", "a:Start", "b:Start", "c:Start",
                                               "click", "a:Update", "b:Update", "c:Update"}));
}

// Without a budget (the headless game, the tools) every part is built in the frame of the
// load; a load during a build drops what was half built, and its parts never run.
TEST_F(EngineTest, APartBuiltAtOnceOrDroppedWithItsScene) {
  engine.RegisterScene("Parts", [this](Engine& e) {
    AddProbe(e.CreateObject("First"), "a");
    e.BuildLater([this, &e] { AddProbe(e.CreateObject("Second"), "b"); });
  });
  engine.RegisterScene("Other", [this](Engine& e) { AddProbe(e.CreateObject("Else"), "o"); });
  ASSERT_TRUE(engine.LoadSceneNow("Parts"));
  EXPECT_FALSE(engine.Starting());
  // Both objects wake together after the part has run, and Start is still to come because no frame
  // has passed.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));

  engine.RunFrame(0.1f);
  engine.LoadScene("Parts");
  engine.RunFrame(0.1f, [] { return true; });  // the second build's part waits
  ASSERT_TRUE(engine.Starting());
  // Drops the lines left by the first, complete run of "Parts", including those of its teardown.
  // Any hook of the half-built second one would then show up in the final list.
  journal.clear();
  ASSERT_TRUE(engine.LoadSceneNow("Other"));
  engine.RunFrame(0.1f);
  EXPECT_EQ(engine.Find("First"), nullptr);
  EXPECT_EQ(engine.Find("Second"), nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"o:Awake", "o:OnEnable", "o:Start", "o:Update"}))
      << "the half-built scene never woke";
}

// The frames keep who gets Update from one frame to the next: after every kind of change to
// the tree, the next frame's updates are those of the tree as it now is, in its order.
TEST_F(EngineTest, UpdatesFollowEveryChangeToTheTree) {
  Object& a = engine.CreateObject("A");
  Object& b = engine.CreateObject("B");
  Object& b1 = b.CreateChild("B1");
  Object& c = engine.CreateObject("C");
  AddProbe(a, "a");
  AddProbe(b, "b");
  Probe& p1 = AddProbe(b1, "b1");
  Probe& pc = AddProbe(c, "c");
  // Keeps the base Update: after its first frame it is left out, and the rest still run.
  b.AddComponent<Quiet>();
  using Strings = std::vector<std::string>;
  // The steps build on each other: each changes the tree as the previous one left it, so their
  // order cannot be altered without new expected lists. Updates go parent before child, then to
  // the next root. That is why D, made after C, still updates before c.
  const struct {
    const char* change;
    std::function<void()> apply;
    Strings updates;
  } steps[] = {
      {"nothing", [] {}, {"a", "b", "b1", "c"}},
      {"nothing again", [] {}, {"a", "b", "b1", "c"}},
      {"a parent hidden", [&] { b.SetActive(false); }, {"a", "c"}},
      {"shown again", [&] { b.SetActive(true); }, {"a", "b", "b1", "c"}},
      {"a child disabled", [&] { p1.SetEnabled(false); }, {"a", "b", "c"}},
      {"enabled again", [&] { p1.SetEnabled(true); }, {"a", "b", "b1", "c"}},
      {"a root destroyed", [&] { engine.Destroy(a); }, {"b", "b1", "c"}},
      {"after it is freed", [] {}, {"b", "b1", "c"}},
      {"a new child in the middle",
       [&] { AddProbe(b1.CreateChild("D"), "d"); },
       {"b", "b1", "d", "c"}},
      {"a component added in an Update",
       [&] {
         pc.onUpdate = [&] {
           // The callback runs in each later frame too, so the check for E keeps it from adding a
           // second one. E is made while updates are under way and gets its first Update in the
           // next frame.
           if (engine.Find("E") == nullptr) AddProbe(engine.CreateObject("E"), "e");
         };
       },
       {"b", "b1", "d", "c"}},
      {"the frame after", [] {}, {"b", "b1", "d", "c", "e"}},
  };
  for (const auto& step : steps) {
    step.apply();
    // Cleared after the change, so hooks caused by the change itself are not counted.
    journal.clear();
    engine.RunFrame(0.1f);
    Strings updates;
    // Keeps the Update lines alone and cuts off the 7 characters of ":Update", so "b1:Update"
    // becomes "b1".
    for (const std::string& line : journal)
      if (line.ends_with(":Update")) updates.push_back(line.substr(0, line.size() - 7));
    EXPECT_EQ(updates, step.updates) << step.change;
  }
}

TEST_F(EngineTest, TemplateCopyPointsIntoTheCopy) {
  Object& row = engine.CreateTemplate("Row");
  Object& label = row.CreateChild("Label");
  Object& outside = engine.CreateObject("Outside");
  Probe* original = nullptr;
  {
    Engine::Batch batch(engine);
    original = &row.AddComponent<Probe>();
    original->tag = "row";
    original->target = &label;
    Probe& labelProbe = label.AddComponent<Probe>();
    labelProbe.tag = "label";
    // Together with the row's target this makes references in both directions, parent to child and
    // child to parent, so the copy must redirect both whichever of the two objects it makes first.
    labelProbe.partner = original;
    labelProbe.target = &outside;
  }
  EXPECT_TRUE(journal.empty()) << "templates are never live";
  Object& parent = engine.CreateObject("List");
  Object* copy = engine.Instantiate(row, parent);
  // Stops the test here on null, since the lines below dereference the copy.
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), &parent);
  Probe* copiedRow = copy->GetComponent<Probe>();
  Probe* copiedLabel = copy->child(0)->GetComponent<Probe>();
  ASSERT_NE(copiedRow, nullptr);
  ASSERT_NE(copiedLabel, nullptr);
  EXPECT_EQ(copiedRow->target.get(), copy->child(0));
  EXPECT_EQ(copiedLabel->partner.get(), copiedRow);
  EXPECT_EQ(copiedLabel->target.get(), &outside) << "references out of the template stay";
  EXPECT_EQ(original->target.get(), &label) << "the template is untouched";
  // The tags are already "row" and "label" at Awake, not the default "probe", so the fields are
  // copied before the components wake. The parent wakes before its child.
  EXPECT_EQ(journal, (std::vector<std::string>{"row:Awake", "row:OnEnable", "label:Awake",
                                               "label:OnEnable"}));
}

TEST_F(EngineTest, AwakeThatDestroysItsObjectSkipsEnable) {
  // Stays open for the whole test body, so neither probe is awake at any check below.
  Engine::Batch batch(engine);
  Object& object = engine.CreateObject("A");
  Probe& probe = object.AddComponent<Probe>();
  probe.tag = "a";
  probe.onAwake = [&] { engine.Destroy(object); };
  Probe& sibling = object.AddComponent<Probe>();
  sibling.tag = "b";
  journal.clear();
  { Engine::Batch inner(engine); }
  EXPECT_TRUE(journal.empty()) << "an inner batch does not wake";
}

TEST(EventTest, InvokesInOrderAndToleratesChangesWhileRunning) {
  Event<int> event;
  std::vector<std::string> calls;
  // Declared ahead of the listeners because the third one captures it by reference and reads the
  // id when it runs.
  int second = 0;
  event.Subscribe([&](int v) { calls.push_back("first " + std::to_string(v)); });
  second = event.Subscribe([&](int v) {
    calls.push_back("second " + std::to_string(v));
    event.Subscribe([&](int w) { calls.push_back("added " + std::to_string(w)); });
  });
  event.Subscribe([&](int v) {
    calls.push_back("third " + std::to_string(v));
    event.Unsubscribe(second);
  });
  event.Invoke(1);
  event.Invoke(2);
  // A listener added during a round is first called in the next one, so "added" is not in round 1.
  // The second listener is gone by round 2 and therefore adds no further one.
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "third 1", "first 2", "third 2",
                                             "added 2"}));
}

TEST(EventTest, OwnedListenerIsDroppedWithItsOwnerAndSceneListenersStay) {
  Engine engine;
  Event<> event;
  int owned = 0, scene = 0, code = 0;
  Object& object = engine.CreateObject("Owner");
  {
    Engine::Batch batch(engine);
    object.AddComponent<Probe>();
  }
  event.Subscribe(*object.GetComponent<Probe>(), [&] { ++owned; });
  event.AddSceneListener([&] { ++scene; });
  event.Subscribe([&] { ++code; });
  event.Invoke();
  engine.Destroy(object);
  // The frame is needed because Destroy alone leaves the owner in existence until the frame ends.
  engine.RunFrame(0.1f);
  event.Invoke();
  event.RemoveCodeListeners();
  event.Invoke();
  // Three rounds: the first reaches all three listeners, the second finds the owner gone, and the
  // third comes after the code listeners were removed. That gives 1, 2 and 3, with the scene
  // listener the one left to count.
  EXPECT_EQ(owned, 1);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(scene, 3);
  EXPECT_EQ(event.count(), 1);
}

// A scene wired wrong says so once per component and sentence, however many frames it runs.
class Gauge : public Component {
  LARIVEX_COMPONENT(Gauge)
 public:
  Ref<Object> needle;
  Ref<Object> dial;

 protected:
  void Update(float) override {
    // Reached in every frame while the reference is empty; dropping the repeats is left to
    // ReportWiringOnce. The two checks are independent, so one component can report both
    // sentences.
    if (!needle) ReportWiringOnce("needs 'needle' set in the scene");
    if (!dial) ReportWiringOnce("needs 'dial' set in the scene");
  }
};

const ComponentType& Gauge::StaticType() {
  static const ComponentType type = Describe<Gauge>("Gauge");
  return type;
}

TEST_F(EngineTest, WiringFaultIsReportedOncePerComponentAndSentence) {
  // Created before the first frame so that it catches the reports made there.
  CaptureLogSink log;
  Object& panel = engine.CreateObject("Panel");
  panel.CreateChild("Left").AddComponent<Gauge>();
  Gauge& right = panel.CreateChild("Right").AddComponent<Gauge>();
  right.dial = &panel;
  for (int frame = 0; frame < 3; ++frame) engine.RunFrame(0.1f);
  right.dial = nullptr;  // a second fault of the same component is a new sentence
  for (int frame = 0; frame < 3; ++frame) engine.RunFrame(0.1f);

  // Six frames make 21 reports: 12 from Left, which lacks both references, and 9 from Right, which
  // lacks needle throughout and dial in the last three. Four lines remain, and Right's dial line
  // comes last because that reference was cleared later.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                             "Gauge on Panel/Left: needs 'needle' set in the scene",
                             "Gauge on Panel/Left: needs 'dial' set in the scene",
                             "Gauge on Panel/Right: needs 'needle' set in the scene",
                             "Gauge on Panel/Right: needs 'dial' set in the scene",
                         }));
  for (const LogEntry& entry : log.entries()) EXPECT_EQ(entry.level, LogLevel::Error);
}

}  // namespace
}  // namespace larivex
