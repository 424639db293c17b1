/*
 * Checks that clips parsed from JSON are found by key and can be swapped into a running animator
 * without disturbing its playback. Tests build a fresh registry through FromJson and Load; the
 * swap tests pair it with a two-layer animator whose states share one placeholder slot. The
 * Harness advances time before a swap, and the state read back afterwards shows which clip is
 * playing and how far along it is.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/Animations.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"

using engine::testing::Harness;

namespace {

std::shared_ptr<Kestovar::Animations> Registry() {
  auto registry = Kestovar::Animations::FromJson(R"({ "AnimationDataList": [
    { "animationKey": "Effect_Stun", "length": 2.0, "loop": true, "events": [] },
    { "animationKey": "Unit_Attack_Sword", "length": 0.6, "loop": false,
      "events": [ { "name": "Attack", "time": 0.35 } ] } ] })");
  registry->Load();
  return registry;
}

// Two layers, each with a state that plays the placeholder slot "Switch_Attack".
engine::Animator& MakeAnimator() {
  // The placeholder lasts 1 s, unlike the registry's 2 s and 0.6 s clips, so a state's length
  // tells which clip fills the slot.
  auto controller = engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
    b.Clip(std::make_shared<engine::AnimationClip>(engine::AnimationClip{"Switch_Attack", 1.0f, true, {}}))
        .State("Attack", "Switch_Attack")
        .Layer("Overlay")
        .State("Glow", "Switch_Attack");
  });
  auto obj = engine::GameObject::Create("Unit");
  auto& animator = obj->AddComponent<engine::Animator>();
  animator.controller = controller;
  return animator;
}

}  // namespace

TEST(AnimationsTest, ClipsByKeyWithNoneForUnknownKeys) {
  Harness h;
  auto registry = Registry();
  auto clip = registry->GetAnimation("Unit_Attack_Sword");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length, 0.6f);
  ASSERT_EQ(clip->events.size(), 1u);
  // The JSON field "name" of an event comes back as functionName.
  EXPECT_EQ(clip->events[0].functionName, "Attack");
  EXPECT_EQ(registry->GetAnimation("Effect_Unknown"), nullptr);
}

TEST(AnimationsTest, ChangeClipKeepsEveryLayersStateAndNormalisedTime) {
  Harness h;
  auto registry = Registry();
  auto& animator = MakeAnimator();
  // Half a second into the 1 s clip; the check for more than 0.3 below keeps the comparison from
  // passing on a state that restarted at zero.
  h.StepSeconds(0.5);
  const auto before0 = animator.CurrentState(0);
  const auto before1 = animator.CurrentState(1);
  ASSERT_GT(before0.normalizedTime, 0.3f);

  registry->ChangeClip("Effect_Stun", animator, "Switch_Attack");
  const auto after0 = animator.CurrentState(0);
  const auto after1 = animator.CurrentState(1);
  EXPECT_EQ(after0.name, before0.name);
  EXPECT_EQ(after1.name, before1.name);
  EXPECT_FLOAT_EQ(after0.normalizedTime, before0.normalizedTime);
  EXPECT_FLOAT_EQ(after1.normalizedTime, before1.normalizedTime);
  EXPECT_FLOAT_EQ(after0.length, 2.0f);  // the swapped clip plays from here on
}

TEST(AnimationsTest, AnEmptyKeyChangesNothing) {
  Harness h;
  auto registry = Registry();
  auto& animator = MakeAnimator();
  h.StepSeconds(0.25);
  registry->ChangeClip("", animator, "Switch_Attack");
  EXPECT_FLOAT_EQ(animator.CurrentState(0).length, 1.0f);
  // Keys and slots pair by position: the first pair puts the 0.6 s clip in the slot, and the empty
  // second key leaves it there.
  registry->ChangeClipArr({"Unit_Attack_Sword", ""}, animator, {"Switch_Attack", "Switch_Attack"});
  EXPECT_FLOAT_EQ(animator.CurrentState(0).length, 0.6f);
}
