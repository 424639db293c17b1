#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
