/*
 * Checks which component hooks run, and in what order, as objects are created, ticked, switched on
 * and off, and destroyed. Recorder components append "tag.Hook" strings through gLog, which the
 * fixture points at its own vector, and the tests compare that vector with an exact sequence.
 * Frames pass only when a test calls engine.Tick, so deferred work can be seen both pending and
 * done. Where a test clears the log, later comparisons cover just what happened after that point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

std::vector<std::string>* gLog = nullptr;

// With gLog null the entry is dropped, so a hook that fires outside a running fixture test does no
// harm.
void Note(const std::string& s) {
  if (gLog) gLog->push_back(s);
}

class Recorder : public Component {
 public:
  std::string tag = "?";
  void Awake() override { Note(tag + ".Awake"); }
  void OnEnable() override { Note(tag + ".OnEnable"); }
  void Start() override { Note(tag + ".Start"); }
  void Update() override { Note(tag + ".Update"); }
  void LateUpdate() override { Note(tag + ".LateUpdate"); }
  void OnDisable() override { Note(tag + ".OnDisable"); }
  void OnDestroy() override { Note(tag + ".OnDestroy"); }
};

// A component without per-frame hooks costs nothing per frame.
class Plain : public Component {};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gLog = &log; }
  // Runs before the fixture's members are destroyed, so hooks fired while the engine goes down are
  // no longer recorded.
  void TearDown() override { gLog = nullptr; }
  std::vector<std::string> log;
  Engine engine;
};

// The scope closes as the function returns, so on an active object with no outer scope Awake and
// OnEnable have already run when the caller gets the reference. Without it they would run inside
// AddComponent and log the default tag, as "?.Awake".
Recorder& Make(GameObject& g, const std::string& tag) {
  // The tag is set before Awake runs by building inside a construction scope.
  ConstructionScope scope;
  auto& r = g.AddComponent<Recorder>();
  r.tag = tag;
  return r;
}

TEST(HooksOf, DetectsOverriddenHooksOnly) {
  EXPECT_EQ(detail::HooksOf<Plain>(), 0u);
  // Recorder overrides seven hooks, but the mask holds bits for Start, Update and LateUpdate only;
  // Awake, OnEnable, OnDisable and OnDestroy do not show in it.
  EXPECT_EQ(detail::HooksOf<Recorder>(), detail::kHookStart | detail::kHookUpdate | detail::kHookLateUpdate);
  // The override is private here, so detection must not depend on the hook being accessible.
  class PrivateUpdate : public Component {
    void Update() override {}
  };
  EXPECT_EQ(detail::HooksOf<PrivateUpdate>(), unsigned(detail::kHookUpdate));
}

TEST_F(LifecycleTest, ActiveObjectGetsAwakeAndOnEnableAtCreationAndStartBeforeFirstUpdate) {
  auto go = GameObject::Create("A");
  Make(*go, "a");
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  log.clear();
  engine.Tick(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
  log.clear();
  engine.Tick(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveIsAwokenAtCreationAndStartsOnlyOnceActive) {
  auto go = GameObject::Create("A");
  {
    // Holds Awake back until the object is inactive and the tag is set. When the scope closes,
    // Awake still runs for the inactive object, but OnEnable waits for activation.
    ConstructionScope scope;
    go->SetActive(false);
    go->AddComponent<Recorder>().tag = "a";
  }
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake"}));
  log.clear();
  engine.Tick(0.1);
  EXPECT_TRUE(log.empty());
  go->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"a.OnEnable"}));
  engine.Tick(0.1);
  // The log was not cleared after activation, so OnEnable from the SetActive call still leads; the
  // tick added the other three.
  EXPECT_EQ(log, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ConstructionScopeAwakensInPreOrderThenComponentOrder) {
  {
    ConstructionScope scope;
    auto root = GameObject::Create("Root");
    auto child = GameObject::Create("Child", &root->transform());
    auto grandchild = GameObject::Create("Grand", &child->transform());
    // Components are added in the order g, c1, r, c2, so the expected log can only come from
    // walking the tree: parent before child, then order of adding within one object. Each
    // component gets its Awake and OnEnable as a pair before the next one starts.
    grandchild->AddComponent<Recorder>().tag = "g";
    child->AddComponent<Recorder>().tag = "c1";
    root->AddComponent<Recorder>().tag = "r";
    child->AddComponent<Recorder>().tag = "c2";
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "c1.Awake", "c1.OnEnable", "c2.Awake",
                                           "c2.OnEnable", "g.Awake", "g.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingAnAncestorDisablesInPreOrderAndOnlyOnce) {
  auto root = GameObject::Create("Root");
  auto child = GameObject::Create("Child", &root->transform());
  auto off = GameObject::Create("Off", &root->transform());
  Make(*root, "r");
  Make(*child, "c");
  Make(*off, "o");
  // Switched off on its own first, so "o" is already disabled when the root goes down and must not
  // get a second OnDisable.
  off->SetActive(false);
  log.clear();
  root->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"r.OnDisable", "c.OnDisable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  // The child keeps its own flag while an ancestor is off. That is why reactivating the root
  // brings back "c" but not "o", whose own flag is false.
  EXPECT_TRUE(child->activeSelf());
  log.clear();
  root->SetActive(false);  // same value: nothing
  EXPECT_TRUE(log.empty());
  root->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"r.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdate) {
  auto go = GameObject::Create("A");
  auto& r = Make(*go, "a");
  engine.Tick(0.1);
  log.clear();
  r.enabled(false);
  // OnDisable comes from the setter itself, before another tick.
  EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable"}));
  engine.Tick(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable"}));
  r.enabled(true);
  engine.Tick(0.1);
  // No second a.Start: it ran in the first tick, and enabling again does not repeat it.
  EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"}));
}

// Does nothing until a test sets victim, and stops again once the destroyed victim's Ref reads
// null.
class Killer : public Component {
 public:
  Ref<GameObject> victim;
  void Update() override {
    if (victim) Destroy(victim.get());
  }
};

TEST_F(LifecycleTest, DestroyIsDeferredTheDoomedObjectIsSkippedAndRefsReadNullAfterwards) {
  auto killerObj = GameObject::Create("Killer");
  auto victim = GameObject::Create("Victim");
  auto child = GameObject::Create("VictimChild", &victim->transform());
  auto& killer = killerObj->AddComponent<Killer>();
  Make(*victim, "v");
  Make(*child, "vc");
  // Uses up the Start calls, so the frame under test would log only Update and LateUpdate if the
  // victim were not skipped.
  engine.Tick(0.1);
  log.clear();
  killer.victim = victim;
  Ref<Recorder> childRec(child->GetComponent<Recorder>());
  bool sawAliveInLate = false;
  // Looks at the victim in the LateUpdate phase of the very frame that marked it, to show that the
  // object outlives the mark. The lambda captures locals by reference, so the hook is removed
  // right after the tick.
  auto hook =
      engine.AddFrameHook(FramePhase::LateUpdate, [&] { sawAliveInLate = static_cast<bool>(victim); });
  engine.Tick(0.1);
  engine.RemoveFrameHook(hook);
  // Killer runs first (created first): the victim's Update and LateUpdate are skipped.
  EXPECT_EQ(log, (std::vector<std::string>{"vc.OnDisable", "vc.OnDestroy", "v.OnDisable", "v.OnDestroy"}));
  EXPECT_TRUE(sawAliveInLate);
  EXPECT_FALSE(victim);
  EXPECT_FALSE(child);
  EXPECT_FALSE(childRec);
  EXPECT_TRUE(victim == nullptr);
  EXPECT_EQ(GameObject::Find("Victim"), nullptr);
}

TEST_F(LifecycleTest, DestroyListenersRunOnceForObjectsAndComponents) {
  auto go = GameObject::Create("A");
  auto& plain = go->AddComponent<Plain>();
  int objectCalls = 0, componentCalls = 0;
  go->AddDestroyListener([&] { ++objectCalls; });
  plain.AddDestroyListener([&] { ++componentCalls; });
  Destroy(go.get());
  // Marking the object twice must still give one call per listener.
  Destroy(go.get());
  EXPECT_EQ(objectCalls, 0);
  engine.Tick(0.1);
  EXPECT_EQ(objectCalls, 1);
  // The component was never passed to Destroy; its listener runs because its object went.
  EXPECT_EQ(componentCalls, 1);
  engine.Tick(0.1);
  EXPECT_EQ(objectCalls, 1);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
  auto go = GameObject::Create("A");
  auto& r = Make(*go, "a");
  Ref<Recorder> ref(r);
  Destroy(&r);
  // Until the tick the component is only marked, so a Ref to it still reads as set.
  EXPECT_TRUE(ref);
  EXPECT_TRUE(r.markedForDestroy());
  engine.Tick(0.1);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(go);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  // Start never ran: Destroy came before the frame.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

// Passes that keep what they found on an object (an animator's observers) trust this to change
// exactly when the object's components do.
TEST_F(LifecycleTest, ComponentsVersionMovesWhenAComponentJoinsOrLeaves) {
  auto go = GameObject::Create("A");
  auto version = go->componentsVersion();
  auto& a = Make(*go, "a");
  EXPECT_NE(go->componentsVersion(), version) << "added";
  // Read again after each expected change, so that the next comparison tests one cause alone.
  version = go->componentsVersion();
  a.enabled(false);
  go->SetActive(false);
  go->SetActive(true);
  engine.Tick(0.1);
  EXPECT_EQ(go->componentsVersion(), version) << "enabling and activation leave the list alone";
  Destroy(&a);
  EXPECT_EQ(go->componentsVersion(), version) << "marked only: still in the list until the frame's end";
  engine.Tick(0.1);
  EXPECT_NE(go->componentsVersion(), version) << "destroyed";
  auto& b = Make(*go, "b");
  version = go->componentsVersion();
  // Takes the component off the list inside the call, so no tick is needed before comparing.
  DestroyImmediate(&b);
  EXPECT_NE(go->componentsVersion(), version) << "destroyed at once";
}

TEST_F(LifecycleTest, TimedDestroyWaitsForScaledTime) {
  auto go = GameObject::Create("A");
  // Scaled time adds up as 0.25 + 0 + 0 + 0.25 = 0.5, so the object goes in the fourth tick. The
  // 10 second tick at scale 0 shows that frame length alone does not count. These values are exact
  // in binary, so the sum meets the delay without rounding.
  Destroy(go.get(), 0.5f);
  engine.Tick(0.25);
  EXPECT_TRUE(go);
  Time::timeScale(0);
  engine.Tick(0.25);
  engine.Tick(10);
  EXPECT_TRUE(go);
  Time::timeScale(1);
  engine.Tick(0.25);  // the scale applies from this frame
  EXPECT_FALSE(go);
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
  class Spawner : public Component {
   public:
    // Limits the spawner to one object; otherwise the second tick would create another and add its
    // Awake and OnEnable to the log.
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      Make(*GameObject::Create("Spawned"), "s");
    }
  };
  GameObject::Create("S")->AddComponent<Spawner>();
  engine.Tick(0.1);
  // Created in Update: not started, so no LateUpdate this frame.
  EXPECT_EQ(log, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
  log.clear();
  engine.Tick(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"s.Start", "s.Update", "s.LateUpdate"}));
}

TEST_F(LifecycleTest, TeardownDisablesAndDestroysEverything) {
  auto go = GameObject::Create("A");
  Make(*go, "a");
  log.clear();
  // Both hooks run inside the call, without a tick.
  engine.world().DestroyEverything();
  EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

}  // namespace
