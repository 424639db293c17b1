/*
 * Checks SpriteAnimation by feeding time to PlayFrame by hand and reading the shown sprite's name.
 * PlayFrame first compares the time counted by earlier calls with the current section, moves on by
 * at most one frame, and only then adds the new time. A step is therefore seen one call after its
 * time was counted, and a call with 0 takes a due step without adding any. At the end an animation
 * loops, chains, switches to the second idle, or stops.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "core/SpriteAnimation.h"

using engine::GameObject;
using engine::Sprite;
using engine::testing::Harness;

namespace {

std::shared_ptr<Sprite> Spr(const std::string& name) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  return s;
}

// Sprites are named after the animation and their index, so "idle_1" is the second frame of
// "idle". Tests recognise frames by these names.
SpriteAnimation::AnimationInfo Anim(const std::string& name, std::vector<float> times, bool loop = true,
                                    const std::string& next = {}) {
  SpriteAnimation::AnimationInfo info;
  info.aniName = name;
  info.loop = loop;
  info.nextAniName = next;
  for (std::size_t i = 0; i < times.size(); ++i) {
    SpriteAnimation::AniSpriteInfo f;
    f.frameTime = times[i];
    f.sprite = Spr(name + "_" + std::to_string(i));
    info.list.push_back(f);
  }
  return info;
}

struct SpriteAnimationTest : ::testing::Test {
  // Built inactive so that the test drives PlayFrame itself.
  SpriteAnimation& Make(std::vector<SpriteAnimation::AnimationInfo> infos, bool random = false) {
    // A second Make in the same test moves obj and renderer to the new walker, and Shown then
    // reports only that one.
    obj = GameObject::Create("Walker");
    obj->SetActive(false);
    renderer = &obj->AddComponent<engine::SpriteRenderer>();
    auto& a = obj->AddComponent<SpriteAnimation>();
    a.srenderer = renderer;
    a.IsRandomPlayer = random;
    for (auto& i : infos) a.infos.push_back(std::move(i));
    // Called once the renderer and the animations are in place.
    a.Init();
    return a;
  }
  std::string Shown() const { return renderer->sprite ? renderer->sprite->name : ""; }

  Harness h;
  engine::Ref<GameObject> obj;
  engine::SpriteRenderer* renderer = nullptr;
};

TEST_F(SpriteAnimationTest, SectionTimesAreRunningSums) {
  auto& a = Make({Anim("idle", {0.1f, 0.1f, 0.2f})});
  const auto& info = a.infos.front();
  // Each section ends where the frame times so far add up to: 0.1, then 0.1 + 0.1 = 0.2, then 0.2
  // + 0.2 = 0.4, which is also the total.
  EXPECT_FLOAT_EQ(info.list[0].sectionTime(), 0.1f);
  EXPECT_FLOAT_EQ(info.list[1].sectionTime(), 0.2f);
  EXPECT_FLOAT_EQ(info.list[2].sectionTime(), 0.4f);
  EXPECT_FLOAT_EQ(info.TotalPlayTime(), 0.4f);
  EXPECT_FLOAT_EQ(a.GetAniPlayTime("idle"), 0.4f);
  EXPECT_EQ(a.GetAniPlayTime("missing"), 0.0f);
}

TEST_F(SpriteAnimationTest, StepsAtMostOneFramePerUpdate) {
  auto& a = Make({Anim("idle", {0.1f, 0.1f, 0.2f}, false)});
  std::vector<std::string> told;
  // Records what the callback reports, so that it can be compared with what is shown; the two
  // differ for the first frame.
  a.OnChangeSprite = [&](std::shared_ptr<Sprite> s) { told.push_back(s->name); };
  a.Play("idle");
  EXPECT_EQ(Shown(), "idle_0");
  EXPECT_TRUE(told.empty());  // Play shows the first frame without telling
  a.PlayFrame(0.125f);        // time counted, no step yet
  EXPECT_EQ(Shown(), "idle_0");
  a.PlayFrame(0.15f);  // 0.125 > 0.1: one step, although 0.275 is past the second section too
  EXPECT_EQ(Shown(), "idle_1");
  // The 0.275 counted so far is past the second section's end at 0.2, so this call steps although
  // it adds no time.
  a.PlayFrame(0);
  EXPECT_EQ(Shown(), "idle_2");
  EXPECT_EQ(told, (std::vector<std::string>{"idle_1", "idle_2"}));
  // Past the end without loop or next: the last frame stays.
  for (int i = 0; i < 5; ++i) a.PlayFrame(0.1f);
  EXPECT_EQ(Shown(), "idle_2");
  EXPECT_EQ(a.CurAniName(), "idle");
}

TEST_F(SpriteAnimationTest, SecondFrameComesInTheFirstUpdatePastItsSection) {
  auto& a = Make({Anim("idle", {0.1f, 0.1f, 0.2f})});
  a.Play("idle");
  int updates = 0;
  float counted = 0;
  // The limit of 100 updates keeps the test from hanging if the frame never changes.
  while (Shown() == "idle_0" && updates < 100) {
    // Read before the call, because PlayFrame decides on the time counted so far. Six steps of
    // 1/60 land right at 0.1, so the test follows the same sum instead of expecting a fixed number
    // of calls.
    const bool past = counted > 0.1f;
    a.PlayFrame(1.0f / 60);
    ++updates;
    if (Shown() != "idle_0") {
      EXPECT_TRUE(past);
    }
    counted += 1.0f / 60;
  }
  EXPECT_EQ(Shown(), "idle_1");
  EXPECT_GT(a.deltaTime, 0.1f);
}

TEST_F(SpriteAnimationTest, LoopEndsLoopOrChainOrSwitchToTheSecondIdle) {
  // Looping: back to the first frame, keeping the overshoot.
  {
    // Quarters and eighths are exact in binary, so 0.625 - 0.5 leaves exactly 0.125 at the loop
    // end.
    auto& a = Make({Anim("idle", {0.25f, 0.25f})});
    std::vector<std::string> told;
    a.OnChangeSprite = [&](std::shared_ptr<Sprite> s) { told.push_back(s->name); };
    a.Play("idle");
    a.PlayFrame(0.375f);  // 0.375
    a.PlayFrame(0.25f);   // step to frame 1; 0.625
    a.PlayFrame(0.25f);   // loop end: first frame, 0.125 kept, nothing added
    EXPECT_EQ(Shown(), "idle_0");
    EXPECT_FLOAT_EQ(a.deltaTime, 0.125f);
    EXPECT_EQ(told, (std::vector<std::string>{"idle_1", "idle_0"}));
  }
  // Non-looping with a next animation: chains right after its end.
  {
    auto& a = Make({Anim("attack", {0.25f}, false, "idle"), Anim("idle", {0.25f})});
    a.Play("attack");
    // This call only counts 0.5; the next one finds it past the 0.25 end and chains to "idle".
    a.PlayFrame(0.5f);
    a.PlayFrame(0);
    EXPECT_EQ(a.CurAniName(), "idle");
    EXPECT_EQ(Shown(), "idle_0");
  }
  // A loop callback stops the animation instead.
  {
    auto& a = Make({Anim("idle", {0.25f})});
    a.Play("idle");
    int loops = 0;
    a.PlayFrame(0.5f, [&] { ++loops; });
    // The first call only counted time, so this one reaches the end. It runs the callback once and
    // clears isPlay in place of looping.
    a.PlayFrame(0.5f, [&] { ++loops; });
    EXPECT_EQ(loops, 1);
    EXPECT_FALSE(a.isPlay);
  }
}

TEST_F(SpriteAnimationTest, RandomSwitchToSecondIdleAtAboutFifteenPercentOfLoopEnds) {
  auto& a = Make({Anim("Idle_1", {0.25f}), Anim("Idle_2", {0.25f})}, true);
  // A fixed seed makes the share repeatable. Over 2000 loop ends a 15% chance has a standard
  // deviation of about 0.008, so the 0.03 tolerance is wide enough.
  h.Seed(7);
  int switches = 0;
  const int loops = 2000;
  for (int i = 0; i < loops; ++i) {
    // Started afresh each round, since a switch leaves the walker in Idle_2. The two calls below
    // then make exactly one loop end.
    a.Play("Idle_1");
    a.PlayFrame(0.5f);
    a.PlayFrame(0);  // the loop end
    if (a.CurAniName() == "Idle_2") ++switches;
  }
  EXPECT_NEAR(static_cast<double>(switches) / loops, 0.15, 0.03);

  // Fever holds the second idle and stops switching; a forced name stops it too.
  a.SetFever(true);
  EXPECT_EQ(a.CurAniName(), "Idle_2");
  EXPECT_FALSE(a.IsRandomPlayer);
  EXPECT_EQ(a.OnAwakePlayAniName, "Idle_2");
  a.SetFever(false);
  EXPECT_EQ(a.CurAniName(), "Idle_1");
  a.SetForceAniName("Idle_1");
  // With a 15% chance still active, 200 loop ends without a switch would be practically
  // impossible.
  for (int i = 0; i < 200; ++i) {
    a.PlayFrame(0.5f);
    a.PlayFrame(0);
    ASSERT_EQ(a.CurAniName(), "Idle_1");
  }
}

TEST_F(SpriteAnimationTest, UnknownNameRestartsTimingWithoutChangingTheSprite) {
  auto& a = Make({Anim("idle", {0.25f, 0.25f})});
  a.Play("idle");
  a.PlayFrame(0.375f);
  a.PlayFrame(0.1f);
  ASSERT_EQ(Shown(), "idle_1");
  // An unknown name resets the counted time and the frame index, but keeps the sprite and the
  // current animation's name.
  a.Play("nope");
  EXPECT_EQ(Shown(), "idle_1");
  EXPECT_EQ(a.deltaTime, 0);
  EXPECT_EQ(a.playListSpriteIdx, 0);
  EXPECT_TRUE(a.isPlay);
  EXPECT_EQ(a.CurAniName(), "idle");

  // Never shown a frame: stays off until enabled, which plays regardless.
  auto& b = Make({Anim("idle", {0.25f})});
  b.Play("nope");
  EXPECT_FALSE(b.isPlay);
  // Enabling sets isPlay even though there is no animation to play; PlayFrame then only counts
  // time and shows nothing.
  obj->SetActive(true);
  EXPECT_TRUE(b.isPlay);
  EXPECT_EQ(b.CurAniName(), "");
  b.PlayFrame(0.5f);
  EXPECT_FLOAT_EQ(b.deltaTime, 0.5f);
  EXPECT_EQ(Shown(), "");
}

TEST_F(SpriteAnimationTest, EnableDrivesPlaybackFromTheEngine) {
  auto& a = Make({Anim("walk", {0.25f, 0.25f})});
  a.OnAwakePlayAniName = "walk";
  obj->SetActive(true);
  EXPECT_EQ(Shown(), "walk_0");
  // The counted time grows to 0.125, 0.25 and 0.375. The third update finds 0.25, which is not
  // past 0.25, so the step comes in the fourth.
  h.StepWith(0.125, 4);
  EXPECT_EQ(Shown(), "walk_1");
}

TEST_F(SpriteAnimationTest, StopFirstSpriteAndAppendedSprites) {
  auto& a = Make({Anim("idle", {0.25f}), Anim("run", {0.25f})});
  // The sprites go behind the existing frame: 0.25 plus 0.2 for the two of them gives 0.45, and
  // the section sums are brought up to date.
  a.SetSprite("run", {Spr("extra_a"), Spr("extra_b")});
  EXPECT_FLOAT_EQ(a.GetAniPlayTime("run"), 0.45f);
  EXPECT_FLOAT_EQ(a.infos[1].list[2].sectionTime(), 0.45f);

  a.Play("idle");
  // Selects the first frame of "run" but clears the current animation, so later PlayFrame calls
  // have nothing to advance.
  a.StopFirstSprite("run");
  EXPECT_EQ(a.curInfo, nullptr);
  EXPECT_EQ(a.curSpriteInfo, &a.infos[1].list[0]);
  EXPECT_EQ(Shown(), "idle_0");  // the displayed sprite is not changed
  a.PlayFrame(1);
  a.PlayFrame(1);
  EXPECT_EQ(Shown(), "idle_0");
}

}  // namespace
