/*
 * Drives the layered animator state machine directly, with no engine or game object around it. A
 * test builds a controller, gives it to a runtime, changes parameters or requests a state, and
 * then calls Advance with a time step and a sink. Requests and parameters take effect in the next
 * Advance, so checks follow a pass. The first pass enters the starting state without counting its
 * own time step, which is why pass counts here are often one more than the time alone would need.
 */
#include "engine/anim/AnimatorRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::anim {
namespace {

// Sink that writes enters, exits and events into one log, so that their relative order can be
// compared. Updates come with almost every pass and are kept apart, or they would swamp that log.
struct Recorder : AnimatorRuntime::Sink {
  std::vector<std::string> log;
  std::vector<StateInfo> updates;
  // Runs inside the callback, in the middle of a pass, which lets a test change the sink while the
  // runtime is still reporting.
  std::function<void(const std::string&)> onLog;
  bool alive = true;
  // The entry is stored before the hook runs, so a hook that ends the pass still leaves its own
  // entry as the last one.
  void Add(std::string s) {
    log.push_back(s);
    if (onLog) onLog(s);
  }
  void Entered(const StateInfo& s) override { Add("enter " + s.name); }
  void Exited(const StateInfo& s) override { Add("exit " + s.name); }
  void Updated(const StateInfo& s) override { updates.push_back(s); }
  void Event(const AnimationEvent& e) override { Add("event " + e.functionName); }
  bool Alive() const override { return alive; }
};

std::shared_ptr<const AnimationClip> MakeClip(std::string name, float length, bool loop,
                                              std::vector<AnimationEvent> events = {}) {
  return std::make_shared<AnimationClip>(AnimationClip{std::move(name), length, loop, std::move(events)});
}

// The screen protocol: Init -> Idle (loop), Hide on a trigger, Hide -> End.
std::shared_ptr<const AnimatorController> ScreenController() {
  return AnimatorController::Build([](AnimatorController::Builder& b) {
    // Init and Hide last 0.2 s, which is four steps of 0.05 s. Idle to Hide has no exit time and
    // can fire at any point of the loop once the trigger is set; Init has no transition on that
    // trigger.
    b.Trigger("Hide")
        .Clip(MakeClip("init", 0.2f, false, {{0.1f, "Mid"}}))
        .Clip(MakeClip("idle", 1.0f, true))
        .Clip(MakeClip("hide", 0.2f, false))
        .State("Init", "init")
        .State("Idle", "idle")
        .State("Hide", "hide")
        .State("End", "")
        .Default("Init")
        .Transition("Init", "Idle", 1.0f)
        .Transition("Idle", "Hide", std::nullopt, {{"Hide", ConditionMode::If}})
        .Transition("Hide", "End", 1.0f);
  });
}

class AnimatorRuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override { rt.SetController(ScreenController()); }
  void Pass(float dt, int n = 1) {
    for (int i = 0; i < n; ++i) rt.Advance(dt, rec);
  }
  AnimatorRuntime rt;
  Recorder rec;
};

TEST_F(AnimatorRuntimeTest, ShowIdleHideCallbacksInOrder) {
  Pass(0.05f);  // enters Init
  EXPECT_EQ(rec.log, (std::vector<std::string>{"enter Init"}));
  // Init was entered at time 0, so 4 x 0.05 s reaches normalized time 1 and the change to Idle
  // happens within that same fourth pass. Idle then starts at 0, without any time left over.
  Pass(0.05f, 4);  // 0.2 s in Init: the exit-time transition fires
  EXPECT_EQ(rt.CurrentState(0).name, "Idle");
  rt.SetTrigger("Hide");
  Pass(0.05f);
  EXPECT_EQ(rt.CurrentState(0).name, "Hide");
  Pass(0.05f, 4);
  EXPECT_EQ(rt.CurrentState(0).name, "End");
  EXPECT_EQ(rec.log, (std::vector<std::string>{"enter Init", "event Mid", "exit Init", "enter Idle",
                                               "exit Idle", "enter Hide", "exit Hide", "enter End"}));
}

TEST_F(AnimatorRuntimeTest, PlayWithTimeRestartsTheCurrentState) {
  Pass(0.05f, 3);
  ASSERT_EQ(rt.CurrentState(0).name, "Init");
  rec.log.clear();
  // The arguments after the name are layer 0 and normalized time 0. Giving a time forces an exit
  // and a new entry even though Init is already current.
  rt.Play("Init", 0, 0);
  Pass(0.05f);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"exit Init", "enter Init"}));
  EXPECT_FLOAT_EQ(rt.CurrentState(0).normalizedTime, 0);
  rec.log.clear();
  rt.Play("Init");  // without a time the current state is left alone
  Pass(0.05f);
  EXPECT_TRUE(rec.log.empty());
  // The restart pass left Init at 0 and this pass adds 0.05 s of 0.2 s, giving 0.25; a second
  // restart would have shown 0 again.
  EXPECT_FLOAT_EQ(rt.CurrentState(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorRuntimeTest, TriggerWaitsUntilUsedOrReset) {
  Pass(0.05f);
  rt.SetTrigger("Hide");  // Init has no transition on it
  // The fourth pass enters Idle with the trigger still set, yet stops there: a layer makes one
  // transition in a pass, so Hide has to wait for the next one.
  Pass(0.05f, 4);
  EXPECT_EQ(rt.CurrentState(0).name, "Idle");
  Pass(0.05f);
  EXPECT_EQ(rt.CurrentState(0).name, "Hide");  // the trigger waited and is used now
  Pass(0.05f, 4);
  // By now Hide has run out into End, so Idle is requested by hand. A trigger that was still set
  // would leave Idle again within the three passes.
  rt.Play("Idle", 0, 0);
  Pass(0.05f, 3);
  EXPECT_EQ(rt.CurrentState(0).name, "Idle");  // consumed: no second hide

  rt.SetTrigger("Hide");
  rt.ResetTrigger("Hide");
  Pass(0.05f, 3);
  EXPECT_EQ(rt.CurrentState(0).name, "Idle");
}

TEST_F(AnimatorRuntimeTest, EventFiresOncePerPassEvenWhenSteppedOver) {
  auto c = AnimatorController::Build([](AnimatorController::Builder& b) {
    b.Clip(MakeClip("spin", 0.2f, true, {{0.1f, "Tick"}})).State("Spin", "spin");
  });
  // In each row the passes after the entry pass cover 1 s, for example 4 x 0.25 s or 100 x 0.01 s.
  // That is five loops of the 0.2 s clip, so five ticks whatever the step.
  struct Case { float dt; int passes; int expected; };
  // 0.3 s frames step over the event and over a whole loop; 1 s covers five loops.
  const Case cases[] = {{0.01f, 101, 5}, {0.05f, 21, 5}, {0.25f, 5, 5}, {0.1f, 11, 5}, {1.0f, 2, 5}};
  // Some steps end exactly on an event, as with 0.1 s steps and the event at 0.1 s. It has to
  // count in one of the two neighbouring steps, neither in both nor in none.
  for (const auto& k : cases) {
    AnimatorRuntime r;
    r.SetController(c);
    Recorder rr;
    for (int i = 0; i < k.passes; ++i) r.Advance(k.dt, rr);
    int ticks = static_cast<int>(std::count(rr.log.begin(), rr.log.end(), "event Tick"));
    EXPECT_EQ(ticks, k.expected) << "dt " << k.dt;
  }
}

TEST_F(AnimatorRuntimeTest, NonLoopingEventFiresOnceAndEntryEventsAtEntry) {
  auto c = AnimatorController::Build([](AnimatorController::Builder& b) {
    b.Clip(MakeClip("once", 0.5f, false, {{0, "Begin"}, {0.25f, "Middle"}})).State("Once", "once");
  });
  AnimatorRuntime r;
  r.SetController(c);
  Recorder rr;
  // A zero step still enters the state and fires the event at time 0, so entry events do not wait
  // for time to pass.
  r.Advance(0, rr);
  EXPECT_EQ(rr.log, (std::vector<std::string>{"enter Once", "event Begin"}));
  // Ten steps of 0.2 s make 2 s, or normalized time 4 on a 0.5 s clip. The second step goes from
  // 0.2 to 0.4 s and crosses the event at 0.25 s; running on past the end must not repeat it.
  for (int i = 0; i < 10; ++i) r.Advance(0.2f, rr);
  EXPECT_EQ(std::count(rr.log.begin(), rr.log.end(), "event Middle"), 1);
  EXPECT_EQ(std::count(rr.log.begin(), rr.log.end(), "event Begin"), 1);
  EXPECT_GT(r.CurrentState(0).normalizedTime, 1);  // keeps growing past the end
}

TEST_F(AnimatorRuntimeTest, UpdateReportsFollowAdvancesOnly) {
  Pass(0.05f);  // entry pass: no report
  EXPECT_TRUE(rec.updates.empty());
  Pass(0.05f, 2);
  ASSERT_EQ(rec.updates.size(), 2u);
  // Two counted steps of 0.05 s are 0.1 s of 0.2 s, hence 0.5.
  EXPECT_FLOAT_EQ(rec.updates[1].normalizedTime, 0.5f);
}

TEST_F(AnimatorRuntimeTest, ZeroLengthChainAdvancesOneStatePerPass) {
  // A state with no clip has no length and stands at normalized time 1 from its entry, so an exit
  // time of 1 is met at once. The limit of one transition per pass is what keeps A, B and C in
  // separate passes.
  auto c = AnimatorController::Build([](AnimatorController::Builder& b) {
    b.State("A", "").State("B", "").State("C", "").Transition("A", "B", 1.0f).Transition("B", "C", 1.0f);
  });
  AnimatorRuntime r;
  r.SetController(c);
  Recorder rr;
  r.Advance(0.01f, rr);
  EXPECT_EQ(r.CurrentState(0).name, "A");
  EXPECT_FLOAT_EQ(r.CurrentState(0).normalizedTime, 1);
  r.Advance(0.01f, rr);
  EXPECT_EQ(r.CurrentState(0).name, "B");
  r.Advance(0.01f, rr);
  EXPECT_EQ(r.CurrentState(0).name, "C");
}

TEST_F(AnimatorRuntimeTest, ForgetGoesBackToDefaultsButKeepsPendingPlay) {
  Pass(0.05f, 6);
  ASSERT_EQ(rt.CurrentState(0).name, "Idle");
  rt.SetTrigger("Hide");
  rt.Forget();
  EXPECT_EQ(rt.CurrentState(0).name, "Init");  // fresh layer reports its default
  // The fifth pass reaches Idle and the sixth is the first that could use the trigger, so five
  // passes would not show whether Forget cleared it.
  Pass(0.05f, 6);
  EXPECT_EQ(rt.CurrentState(0).name, "Idle");  // the trigger was reset
  rt.Forget();
  // The requested state takes the place of the default: the first pass after Forget ends in Hide
  // instead of Init.
  rt.Play("Hide");
  Pass(0.05f);
  EXPECT_EQ(rt.CurrentState(0).name, "Hide");
}

TEST_F(AnimatorRuntimeTest, ConditionsAnyStateAndLayers) {
  auto c = AnimatorController::Build([](AnimatorController::Builder& b) {
    // Without a Default call a layer starts in the state declared first, here Closed and Smile. An
    // empty source name makes a transition from any state, and states added after Layer belong to
    // that new layer, index 1.
    b.Int("grade", 0).Bool("open").Float("speed", 1)
        .State("Closed", "").State("Open", "").State("Gold", "")
        .Transition("", "Gold", std::nullopt, {{"grade", ConditionMode::Greater, 2}})
        .Transition("Closed", "Open", std::nullopt, {{"open", ConditionMode::If}})
        .Layer("Face").State("Smile", "").State("Frown", "")
        .Transition("Smile", "Frown", std::nullopt, {{"speed", ConditionMode::Less, 0.5f}});
  });
  AnimatorRuntime r;
  r.SetController(c);
  Recorder rr;
  EXPECT_EQ(r.layerCount(), 2);
  EXPECT_EQ(r.FindLayerOfState("Frown"), 1);
  r.Advance(0.1f, rr);
  r.SetBool("open", true);
  r.Advance(0.1f, rr);
  EXPECT_EQ(r.CurrentState(0).name, "Open");
  r.SetInteger("grade", 3);
  r.Advance(0.1f, rr);
  EXPECT_EQ(r.CurrentState(0).name, "Gold");
  // The grade is still 3, above the threshold of 2, so the any-state condition holds again while
  // Gold is already current.
  r.Advance(0.1f, rr);
  EXPECT_EQ(std::count(rr.log.begin(), rr.log.end(), "enter Gold"), 1);  // no any-state re-entry
  r.SetFloat("speed", 0.2f);
  r.Advance(0.1f, rr);
  EXPECT_EQ(r.CurrentState(1).name, "Frown");
  r.Play("Smile");  // layer -1 finds the layer holding it
  // The speed is still 0.2, so the condition for leaving Smile holds; the state is checked right
  // after the pass that enters it.
  r.Advance(0.1f, rr);
  EXPECT_EQ(r.CurrentState(1).name, "Smile");
}

TEST_F(AnimatorRuntimeTest, OverrideClipKeepsNormalizedTime) {
  auto c = AnimatorController::Build([](AnimatorController::Builder& b) {
    b.Clip(MakeClip("Switch_Attack", 1, false)).State("Attack", "Switch_Attack");
  });
  AnimatorRuntime r;
  r.SetController(c);
  Recorder rr;
  r.Advance(0, rr);
  r.Advance(0.5f, rr);
  // The swap keeps normalized time 0.5, which on the 2 s clip means 1.0 s. The next 0.6 s runs to
  // 1.6 s and crosses the event at 1.5 s.
  r.OverrideClip("Switch_Attack", MakeClip("sword", 2, false, {{1.5f, "Hit"}}));
  EXPECT_FLOAT_EQ(r.CurrentState(0).normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(r.CurrentState(0).length, 2);
  r.Advance(0.6f, rr);
  EXPECT_EQ(rr.log.back(), "event Hit");
  r.OverrideClip("", MakeClip("x", 9, false));  // ignored
  r.OverrideClip("Switch_Attack", nullptr);      // ignored
  EXPECT_FLOAT_EQ(r.CurrentState(0).length, 2);
}

TEST_F(AnimatorRuntimeTest, SpeedParameterAndFinishState) {
  auto c = AnimatorController::Build([](AnimatorController::Builder& b) {
    b.Float("atk_speed", 1).Clip(MakeClip("atk", 1, false)).State("Attack", "atk", 1, "atk_speed");
  });
  AnimatorRuntime r;
  r.SetController(c);
  Recorder rr;
  r.Advance(0, rr);
  r.SetFloat("atk_speed", 2);
  // The parameter multiplies the state's own speed of 1, so 0.25 s counts as 0.5 s of the 1 s
  // clip.
  r.Advance(0.25f, rr);
  EXPECT_FLOAT_EQ(r.CurrentState(0).normalizedTime, 0.5f);
  r.FinishState(0);
  // FinishState moves the state to its end in the next pass, even when that pass has a zero step.
  r.Advance(0, rr);
  EXPECT_FLOAT_EQ(r.CurrentState(0).normalizedTime, 1);
}

// A sink that wants no reports still gets the events, and the states change as ever.
TEST_F(AnimatorRuntimeTest, UnwantedReportsAreNotMade) {
  struct Deaf : Recorder {
    // Refusing every report silences enters, exits and updates, while clip events are delivered
    // regardless.
    bool Wants(Report) const override { return false; }
  } deaf;
  for (int i = 0; i < 20; ++i) rt.Advance(0.05f, deaf);
  EXPECT_EQ(deaf.log, (std::vector<std::string>{"event Mid"}));
  EXPECT_TRUE(deaf.updates.empty());
  EXPECT_EQ(rt.CurrentState(0).name, "Idle");
}

// Overrides hold across the controller they were made under: made before it, or kept after a swap.
TEST_F(AnimatorRuntimeTest, OverridesOutliveTheController) {
  auto attack = [](float length) {
    return AnimatorController::Build([length](AnimatorController::Builder& b) {
      b.Clip(MakeClip("Switch_Attack", length, true)).State("Attack", "Switch_Attack");
    });
  };
  AnimatorRuntime r;
  Recorder rr;
  // The override is stored by clip name before any controller exists, and applies once a
  // controller uses that name.
  r.OverrideClip("Switch_Attack", MakeClip("sword", 2, true, {{1.5f, "Hit"}}));
  r.SetController(attack(1));
  r.Advance(0, rr);
  EXPECT_FLOAT_EQ(r.CurrentState(0).length, 2);
  r.SetController(attack(3));
  r.Advance(0, rr);
  // The new controller's own clip is 3 s long and has no events, so both the length of 2 and the
  // event prove that the override was kept.
  r.Advance(1.6f, rr);
  EXPECT_FLOAT_EQ(r.CurrentState(0).length, 2);
  EXPECT_EQ(rr.log.back(), "event Hit");
}

TEST_F(AnimatorRuntimeTest, DeadSinkEndsThePassAtOnce) {
  rec.onLog = [&](const std::string& s) {
    // The fifth pass leaves Init. The runtime has to ask Alive again after each callback, or
    // "enter Idle" would follow in the log.
    if (s == "exit Init") rec.alive = false;
  };
  Pass(0.05f, 5);
  EXPECT_EQ(rec.log.back(), "exit Init");
}

TEST(AnimatorControllerTest, BadTransitionsAreLeftOut) {
  auto c = AnimatorController::Build([](AnimatorController::Builder& b) {
    b.State("A", "").State("B", "")
        .Transition("A", "B", std::nullopt)   // neither condition nor exit time
        .Transition("A", "Nowhere", 1.0f)
        .Transition("A", "B", 0.5f);
  });
  ASSERT_EQ(c->layers().size(), 1u);
  // Just the last transition is kept: the first could never be triggered and the second names a
  // state that does not exist.
  EXPECT_EQ(c->layers()[0].transitions.size(), 1u);
}

}  // namespace
}  // namespace engine::anim
