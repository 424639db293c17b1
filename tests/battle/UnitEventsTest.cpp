// The relays between a model's animator and its code: the attack and effect events and the end state.
#include <gtest/gtest.h>

#include <memory>

#include "battle/UnitBaseAttackReceiver.h"
#include "battle/UnitBaseEndEvent.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "tests/support/BattleFixture.h"
#include "ui/widgets/AutoReleaseReceiver.h"

namespace {

// Plays a real animator beneath a parent object and checks what its events do to that parent.
// CountingUnit replaces the three hooks with counters, so a relay that misses or repeats shows up
// as a wrong number. Look hangs a child with the animator and both relays under the parent, and
// each test then steps half a second, well past the 0.2 s swing.
class CountingUnit : public UnitBase {
 public:
  void Attack() override { ++attacks; }
  void Effect() override { ++effects; }
  void EndEffect() override { ++ends; }
  int attacks = 0, effects = 0, ends = 0;
};

// "Swing" fires "Attack" and "Effect" and runs into "End".
std::shared_ptr<const engine::anim::AnimatorController> SwingController() {
  // Built on the first call and shared by the tests after that, so it has to stay unchanged.
  static const auto controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        using Clip = engine::AnimationClip;
        // Both event times lie inside the 0.2 s swing, and "Rest" carries no events, so nothing
        // more fires once "End" is reached.
        b.Clip(std::make_shared<Clip>(Clip{"Swing", 0.2f, false, {{0.05f, "Attack"}, {0.1f, "Effect"}}}))
            .Clip(std::make_shared<Clip>(Clip{"Rest", 1.0f, true, {}}))
            .State("Swing", "Swing")
            .State("End", "Rest")
            .Default("Swing")
            .Transition("Swing", "End", 1.0f);
      });
  return controller;
}

class UnitEvents : public BattleFixture {
 protected:
  engine::anim::Animator& Look(engine::GameObject& parent) {
    auto look = engine::GameObject::Create("Look", &parent.transform());
    auto& animator = look->AddComponent<engine::anim::Animator>();
    animator.controller = SwingController();
    animator.AddBehaviour(std::make_shared<UnitBaseEndEvent>());
    look->AddComponent<UnitBaseAttackReceiver>();
    return animator;
  }
};

TEST_F(UnitEvents, TheClipsEventsAndItsEndReachTheUnitAbove) {
  auto object = engine::GameObject::Create("Unit");
  auto& unit = object->AddComponent<CountingUnit>();
  Look(*object);
  // The time left after the swing runs in "End"; counts of exactly one show that nothing repeats
  // there.
  h.StepSeconds(0.5);
  EXPECT_EQ(unit.attacks, 1);
  EXPECT_EQ(unit.effects, 1);
  EXPECT_EQ(unit.ends, 1);
}

TEST_F(UnitEvents, AnEffectThatReleasesItselfGoesAtItsEnd) {
  auto object = engine::GameObject::Create("Effect");
  engine::anim::Animator& animator = Look(*object);
  animator.gameObject().AddComponent<AutoReleaseReceiver>();
  // Taken before the step, because the animator reference must not be used once its object is
  // released.
  engine::Ref<engine::GameObject> look(&animator.gameObject());
  h.StepSeconds(0.5);
  EXPECT_FALSE(look);
}

TEST_F(UnitEvents, AReceiverWithNeitherUnitNorFarmerIgnoresItsEvents) {
  auto object = engine::GameObject::Create("Nobody");
  engine::anim::Animator& animator = Look(*object);
  h.StepSeconds(0.5);
  EXPECT_TRUE(animator.CurrentState(0).IsName("End"));
  EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
