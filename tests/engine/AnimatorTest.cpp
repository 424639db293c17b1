#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateObserver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

std::shared_ptr<const AnimationClip> Clip(std::string name, float length, bool loop,
                                          std::vector<AnimationEvent> events = {}) {
  return std::make_shared<AnimationClip>(AnimationClip{std::move(name), length, loop, std::move(events)});
}

// The screen protocol: Init (0.2 s) -> Idle (loop); Hide (0.2 s) -> End.
std::shared_ptr<const AnimatorController> ScreenController() {
  return AnimatorController::Build([](AnimatorController::Builder& b) {
    b.Trigger("Hide")
        .Clip(Clip("init", 0.2f, false, {{0.1f, "OnHalfShown"}}))
        .Clip(Clip("idle", 1.0f, true))
        .Clip(Clip("hide", 0.2f, false))
        .State("Init", "init")
        .State("Idle", "idle")
        .State("Hide", "hide")
        .State("End", "")
        .Transition("Init", "Idle", 1.0f)
        .Transition("", "Hide", std::nullopt, {{"Hide", ConditionMode::If}})
        .Transition("Hide", "End", 1.0f);
  });
}

struct Journal : StateBehaviour {
  std::vector<std::string> log;
  void OnStateEnter(Animator&, const StateInfo& s) override { log.push_back("enter " + s.name); }
  void OnStateExit(Animator&, const StateInfo& s) override { log.push_back("exit " + s.name); }
};

class EventReceiver : public Component {
 public:
  std::vector<std::string> events;
  void OnAnimationEvent(const AnimationEvent& e) override { events.push_back(e.functionName); }
};

class AnimatorTest : public ::testing::Test {
 protected:
  void Step(int frames, double dt = 1.0 / 60) {
    for (int i = 0; i < frames; ++i) engine.Tick(dt);
  }
  Animator& MakeAnimator(GameObject& go) {
    auto& a = go.AddComponent<Animator>();
    a.controller = ScreenController();
    a.AddBehaviour(journal);
    return a;
  }
  Engine engine{EngineConfig{}};
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(AnimatorTest, ScreenProtocolRunsBehavioursInOrder) {
  auto go = GameObject::Create("Popup");
  Animator& a = MakeAnimator(*go);
  auto& receiver = go->AddComponent<EventReceiver>();
  Step(1);
  EXPECT_EQ(a.CurrentState(0).name, "Init");
  Step(13);  // 0.2 s and one more pass
  EXPECT_EQ(a.CurrentState(0).name, "Idle");
  a.SetTrigger("Hide");
  Step(1);
  Step(13);
  EXPECT_EQ(a.CurrentState(0).name, "End");
  EXPECT_EQ(journal->log, (std::vector<std::string>{"enter Init", "exit Init", "enter Idle", "exit Idle",
                                                    "enter Hide", "exit Hide", "enter End"}));
  EXPECT_EQ(receiver.events, (std::vector<std::string>{"OnHalfShown"}));
}

TEST_F(AnimatorTest, UnscaledAdvancesAtTimeScaleZeroScaledDoesNot) {
  auto a = GameObject::Create("Screen");
  auto b = GameObject::Create("Unit");
  Animator& screen = MakeAnimator(*a);
  screen.updateMode = Animator::UpdateMode::UnscaledTime;
  Animator& unit = MakeAnimator(*b);
  Step(1);
  Time::timeScale(0);
  Step(30);
  EXPECT_EQ(screen.CurrentState(0).name, "Idle");
  EXPECT_EQ(unit.CurrentState(0).name, "Init");
  EXPECT_FLOAT_EQ(unit.CurrentState(0).normalizedTime, 0);
}

TEST_F(AnimatorTest, DisablingForgetsStatesAndParameters) {
  auto go = GameObject::Create("Popup");
  Animator& a = MakeAnimator(*go);
  Step(20);
  ASSERT_EQ(a.CurrentState(0).name, "Idle");
  go->SetActive(false);
  a.Play("Hide");  // made while inactive: kept for the next enable
  Step(5);
  go->SetActive(true);
  Step(1);
  EXPECT_EQ(a.CurrentState(0).name, "Hide");
  a.enabled(false);
  a.enabled(true);
  Step(1);
  EXPECT_EQ(a.CurrentState(0).name, "Init");  // back to the default
}

TEST_F(AnimatorTest, CallbackThatDeactivatesEndsThePass) {
  struct Closer : StateBehaviour {
    GameObject* go;
    int exits = 0;
    void OnStateExit(Animator&, const StateInfo& s) override {
      ++exits;
      if (s.name == "Init") go->SetActive(false);
    }
  };
  auto go = GameObject::Create("Popup");
  Animator& a = go->AddComponent<Animator>();
  a.controller = ScreenController();
  auto closer = std::make_shared<Closer>();
  closer->go = go.get();
  a.AddBehaviour(closer);
  a.AddBehaviour(journal);
  Step(20);
  EXPECT_EQ(closer->exits, 1);
  EXPECT_EQ(journal->log, (std::vector<std::string>{"enter Init"}));  // the pass ended at once
}

TEST_F(AnimatorTest, ObserverStreamsFollowTheBehaviours) {
  auto go = GameObject::Create("Popup");
  Animator& a = MakeAnimator(*go);
  auto& observer = go->AddComponent<AnimatorStateObserver>();
  std::vector<std::string> seen;
  auto d1 = observer.Entered().Subscribe([&](const StateInfo& s) {
    seen.push_back("entered " + s.name + " after " + std::to_string(journal->log.size()));
  });
  int firstFull = 0;
  auto d2 = observer.Updated().Subscribe([&](const StateInfo& s) {
    if (s.normalizedTime >= 1 && firstFull == 0) firstFull = Time::frameCount();
  });
  Step(20);
  EXPECT_EQ(seen, (std::vector<std::string>{"entered Init after 1", "entered Idle after 3"}));
  EXPECT_EQ(firstFull, 13);  // entered in frame 1, 0.2 s later
  (void)a;
}

// The frame of the case (1 = the next one ticked) in which each case begins.
int CaseFrame(int base) {
  return Time::frameCount() - base;
}

// The frames of the case in which an observer's update stream emitted.
struct Heard {
  int base = Time::frameCount();
  std::vector<int> frames;
  rx::Disposable subscription;
  void Listen(AnimatorStateObserver& o) {
    subscription = o.Updated().Subscribe([this](const StateInfo&) { frames.push_back(CaseFrame(base)); });
  }
};
using Frames = std::vector<int>;

// An animator keeps the observers it found until its object's components change.
TEST_F(AnimatorTest, ObserverAddedAfterTheFirstFramesHearsTheNextReport) {
  for (bool observedBefore : {false, true}) {
    SCOPED_TRACE(observedBefore ? "another observer there from the start" : "none before");
    auto go = GameObject::Create("Unit");
    MakeAnimator(*go);
    Heard first, later;
    if (observedBefore) first.Listen(go->AddComponent<AnimatorStateObserver>());
    Step(3);  // entered in frame 1, updated in frames 2 and 3
    later.Listen(go->AddComponent<AnimatorStateObserver>());
    Step(2);
    EXPECT_EQ(later.frames, (Frames{4, 5}));
    EXPECT_EQ(first.frames, observedBefore ? (Frames{2, 3, 4, 5}) : Frames{});
    Destroy(go.get());
    Step(1);
  }
}

TEST_F(AnimatorTest, DestroyedObserverIsNoLongerCalled) {
  for (bool atOnce : {false, true}) {
    SCOPED_TRACE(atOnce ? "DestroyImmediate" : "Destroy");
    auto go = GameObject::Create("Unit");
    MakeAnimator(*go);
    Heard kept, gone;
    kept.Listen(go->AddComponent<AnimatorStateObserver>());
    auto& doomed = go->AddComponent<AnimatorStateObserver>();
    gone.Listen(doomed);
    Step(2);
    if (atOnce)
      DestroyImmediate(&doomed);
    else
      Destroy(&doomed);  // skipped from the call on, though it lives until the frame's end
    Step(2);
    EXPECT_EQ(gone.frames, (Frames{2}));
    EXPECT_EQ(kept.frames, (Frames{2, 3, 4}));
    Destroy(go.get());
    Step(1);
  }
}

// One added by a callback of the report waits for the next report, whether the report was walking
// one observer or several; one added by a behaviour is there when the report reaches the observers.
TEST_F(AnimatorTest, ObserverAddedDuringAReportFollowsTheOrderOfTheCalls) {
  struct Adder : StateBehaviour {
    std::function<void()> onUpdate;
    void OnStateUpdate(Animator&, const StateInfo&) override {
      if (onUpdate) onUpdate();
    }
  };
  enum class By { LoneObserver, OneOfTwoObservers, Behaviour };
  const struct {
    By by;
    Frames want;
  } cases[] = {{By::LoneObserver, {4, 5}}, {By::OneOfTwoObservers, {4, 5}}, {By::Behaviour, {3, 4, 5}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.by));
    auto go = GameObject::Create("Unit");
    Animator& a = MakeAnimator(*go);
    Heard first, second, added;
    auto addOnce = [&] {
      if (CaseFrame(added.base) == 3 && added.frames.empty() && added.subscription.IsDisposed())
        added.Listen(go->AddComponent<AnimatorStateObserver>());
    };
    auto adder = std::make_shared<Adder>();
    a.AddBehaviour(adder);
    if (c.by == By::Behaviour) adder->onUpdate = addOnce;
    auto& o = go->AddComponent<AnimatorStateObserver>();
    first.Listen(o);
    rx::Disposable adding;
    if (c.by != By::Behaviour) adding = o.Updated().Subscribe([&](const StateInfo&) { addOnce(); });
    if (c.by == By::OneOfTwoObservers) second.Listen(go->AddComponent<AnimatorStateObserver>());
    Step(5);
    EXPECT_EQ(added.frames, c.want);
    EXPECT_EQ(second.frames, c.by == By::OneOfTwoObservers ? (Frames{2, 3, 4, 5}) : Frames{});
    Destroy(go.get());
    Step(1);
  }
}

TEST_F(AnimatorTest, ObserverDestroyedByAnEarlierOneInTheSameReportIsSkipped) {
  for (bool atOnce : {false, true}) {
    SCOPED_TRACE(atOnce ? "DestroyImmediate" : "Destroy");
    auto go = GameObject::Create("Unit");
    MakeAnimator(*go);
    auto& first = go->AddComponent<AnimatorStateObserver>();
    auto& second = go->AddComponent<AnimatorStateObserver>();
    Heard later;
    later.Listen(second);
    auto d = first.Updated().Subscribe([&](const StateInfo&) {
      if (CaseFrame(later.base) != 3) return;
      if (atOnce)
        DestroyImmediate(&second);
      else
        Destroy(&second);
    });
    Step(4);
    EXPECT_EQ(later.frames, (Frames{2}));
    Destroy(go.get());
    Step(1);
  }
}

// A report nobody would hear is not made; the state machine, its events and the reports that
// someone starts to hear later go on as ever.
TEST_F(AnimatorTest, UnheardReportsLeaveTheStateMachineAsItWas) {
  auto go = GameObject::Create("Popup");
  auto& a = go->AddComponent<Animator>();
  a.controller = ScreenController();
  auto& observer = go->AddComponent<AnimatorStateObserver>();
  auto& receiver = go->AddComponent<EventReceiver>();
  Step(11);  // Init entered in frame 1, ten steps since
  std::vector<StateInfo> reports;
  auto d = observer.Updated().Subscribe([&](const StateInfo& s) { reports.push_back(s); });
  Step(1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].name, "Init");
  EXPECT_NEAR(reports[0].normalizedTime, (11.0 / 60) / 0.2, 1e-4);
  EXPECT_EQ(receiver.events, (std::vector<std::string>{"OnHalfShown"}));
  d.Dispose();
  Step(5);
  EXPECT_EQ(a.CurrentState(0).name, "Idle");
  EXPECT_EQ(reports.size(), 1u);
}

// A behaviour is called for what its own class overrides, also when it was handed over as a base
// class that does not override it.
TEST_F(AnimatorTest, BehavioursHearWhatTheirClassOverrides) {
  struct EnterOnly : StateBehaviour {
    int enters = 0;
    void OnStateEnter(Animator&, const StateInfo&) override { ++enters; }
  };
  struct Counting : EnterOnly {
    int updates = 0;
    void OnStateUpdate(Animator&, const StateInfo&) override { ++updates; }
  };
  auto go = GameObject::Create("Effect");
  auto& a = go->AddComponent<Animator>();
  a.controller = ScreenController();
  auto enterOnly = std::make_shared<EnterOnly>();
  auto counting = std::make_shared<Counting>();
  a.AddBehaviour(enterOnly);
  a.AddBehaviour(std::shared_ptr<EnterOnly>(counting));
  Step(14);  // Init entered in frame 1 and Idle in frame 13, after its update; updated in frames 2 to 14
  EXPECT_EQ(enterOnly->enters, 2);
  EXPECT_EQ(counting->enters, 2);
  EXPECT_EQ(counting->updates, 13);
}

// The animation pass takes the animators there when it begins: one made during it waits for the
// next frame, one destroyed before its turn is left out.
TEST_F(AnimatorTest, AnimatorsMadeOrDestroyedDuringThePass) {
  struct OnEnter : StateBehaviour {
    std::function<void()> fn;
    void OnStateEnter(Animator&, const StateInfo&) override {
      if (fn) std::exchange(fn, nullptr)();
    }
  };
  for (bool atOnce : {false, true}) {
    SCOPED_TRACE(atOnce ? "DestroyImmediate" : "Destroy");
    auto first = GameObject::Create("First");
    auto victim = GameObject::Create("Victim");
    Animator& a = first->AddComponent<Animator>();
    a.controller = ScreenController();
    Animator& v = victim->AddComponent<Animator>();
    v.controller = ScreenController();
    auto victimJournal = std::make_shared<Journal>();
    v.AddBehaviour(victimJournal);
    auto madeJournal = std::make_shared<Journal>();
    Ref<GameObject> made;
    auto trigger = std::make_shared<OnEnter>();
    trigger->fn = [&] {
      made = GameObject::Create("Made");
      Animator& m = made->AddComponent<Animator>();
      m.controller = ScreenController();
      m.AddBehaviour(madeJournal);
      if (atOnce)
        DestroyImmediate(&v);
      else
        Destroy(&v);
    };
    a.AddBehaviour(trigger);
    Step(1);
    EXPECT_TRUE(victimJournal->log.empty());
    EXPECT_TRUE(madeJournal->log.empty());
    Step(1);
    EXPECT_EQ(madeJournal->log, (std::vector<std::string>{"enter Init"}));
    Destroy(first.get());
    Destroy(victim.get());
    Destroy(made.get());
    Step(1);
  }
}

TEST_F(AnimatorTest, PlayRequestsWaitForThePassAndTheLastWins) {
  auto go = GameObject::Create("Popup");
  Animator& a = MakeAnimator(*go);
  Step(3);
  a.Play("Idle");
  a.Play("Hide");
  EXPECT_EQ(a.CurrentState(0).name, "Init");  // reported before pending requests
  Step(1);
  EXPECT_EQ(a.CurrentState(0).name, "Hide");
  a.Play("Nowhere");  // logged and ignored
  Step(1);
  EXPECT_EQ(a.CurrentState(0).name, "Hide");
}

}  // namespace
}  // namespace engine
