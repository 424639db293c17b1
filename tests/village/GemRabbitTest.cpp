/*
 * Takes the gem rabbit through its round: due time, run-in, idling, tap, gem drop, and gems that
 * are tapped or expire. The constructor defines the timings and gem bounds before Rabbit lays out
 * the stage, and Appear forces the due time and steps until the rabbit can be tapped. From there
 * the tests call the click handlers directly and read the result from the collider, the active gem
 * objects and the player's cash.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/player/TimeSystem.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/system/TimeSpan.h"
#include "tests/village/VillageFixture.h"
#include "village/InGameRabbit.h"

namespace {

class GemRabbitTest : public VillageFixture {
 protected:
  GemRabbitTest() {
    Define("rabit_cooltime", 600);
    Define("rabit_gem_maintain_time", 4);
    Gems(3, 3);
  }
  // The upper bound is left out of the draw unless it equals the lower one: (3, 3) gives 3, (1, 2)
  // gives 1 and (2, 5) gives 2 to 4.
  void Gems(int min, int max) {
    Define("rabit_gem_min_value", min);
    Define("rabit_gem_max_value", max);
  }
  InGameRabbit& Rabbit() {
    InGameStage& st = LaidOutStage();
    return *st.ingameRabbit;
  }
  int64_t Now() { return TimeSystem::GetCurTime().Ticks(); }
  // The rabbit out and tappable.
  void Appear(InGameRabbit& rabbit) {
    // rabbitCoolTime is the moment in ticks at which the rabbit is due, not a duration, so one
    // tick in the past makes it due now.
    stage().rabbitCoolTime = Now() - 1;
    rabbit.UpdateOneSeconds();
    h.StepSeconds(InGameRabbit::RunSeconds + InGameRabbit::IdleSeconds + 0.2);
  }
  // Returns indices instead of pointers, so a test can tell that the first gems of the list were
  // reused.
  std::set<int> ShownGems(const InGameRabbit& rabbit) {
    std::set<int> shown;
    for (size_t i = 0; i < rabbit.gemTransList.size(); ++i)
      if (rabbit.gemTransList[i]->gameObject().activeSelf()) shown.insert(static_cast<int>(i));
    return shown;
  }
  int Cash() { return user().Cash.Value(); }
};

TEST_F(GemRabbitTest, TheRabbitWaitsForItsTimeRunsInIdlesAndThenBecomesTappable) {
  InGameRabbit& rabbit = Rabbit();
  engine::GameObject& body = rabbit.rabbitTrans->gameObject();
  EXPECT_FALSE(body.activeSelf());
  stage().rabbitCoolTime = Now() + engine::TimeSpan::FromSeconds(60).Ticks();
  rabbit.UpdateOneSeconds();
  EXPECT_FALSE(rabbit.rabbitOn);
  EXPECT_FALSE(body.activeSelf());

  stage().rabbitCoolTime = Now() - 1;
  rabbit.UpdateOneSeconds();
  EXPECT_TRUE(rabbit.rabbitOn);
  EXPECT_TRUE(body.activeSelf());
  EXPECT_EQ(rabbit.rabbitTrans->position(), rabbit.rabbitStart->position());
  h.StepSeconds(1.1);
  EXPECT_EQ(rabbit.rabbitTrans->position(), rabbit.rabbitEnd->position());
  EXPECT_FALSE(rabbit.rabbitCollider->enabled());
  // Counted from the appearance, 1.1 + 4.5 = 5.6 s is still too early for a tap, and another 0.6 s
  // makes 6.2 s, which is enough.
  h.StepSeconds(4.5);
  EXPECT_FALSE(rabbit.rabbitCollider->enabled());
  h.StepSeconds(0.6);
  EXPECT_TRUE(rabbit.rabbitCollider->enabled());
  // The cooldown restarts from the moment it became tappable.
  const int64_t expected = Now() + engine::TimeSpan::FromSeconds(600).Ticks();
  // The rabbit became tappable at most 0.6 s ago, well within 2 s. A cooldown counted from its
  // appearance would be about 6 s off and fail.
  EXPECT_NEAR(static_cast<double>(stage().rabbitCoolTime), static_cast<double>(expected),
              static_cast<double>(engine::TimeSpan::FromSeconds(2).Ticks()));
  // Out and untapped, it keeps the next appearance away.
  stage().rabbitCoolTime = Now() - 1;
  rabbit.UpdateOneSeconds();
  EXPECT_TRUE(rabbit.rabbitCollider->enabled());
}

TEST_F(GemRabbitTest, ATapFadesTheRabbitAndDropsTheDrawnCountCloningAndReusingGems) {
  InGameRabbit& rabbit = Rabbit();
  // The stage starts with a single gem, so a draw of three has to add two clones.
  ASSERT_EQ(rabbit.gemTransList.size(), 1u);
  Appear(rabbit);
  rabbit.OnClickRabbit();
  EXPECT_FALSE(rabbit.rabbitOn);
  EXPECT_FALSE(rabbit.rabbitCollider->enabled());
  h.StepSeconds(0.6);
  EXPECT_FLOAT_EQ(rabbit.rendererList[0]->color.a, 0);
  h.StepSeconds(1.2);
  EXPECT_EQ(rabbit.gemTransList.size(), 3u);
  EXPECT_EQ(ShownGems(rabbit), (std::set<int>{0, 1, 2}));

  // A smaller count reuses the first gems; the new appearance hid the old ones.
  Gems(1, 2);
  // Init makes the rabbit take up the new bounds; the list still holds the three gems of the first
  // round.
  rabbit.Init();
  Appear(rabbit);
  EXPECT_TRUE(ShownGems(rabbit).empty());
  rabbit.OnClickRabbit();
  h.StepSeconds(0.6);
  EXPECT_EQ(rabbit.gemTransList.size(), 3u);
  EXPECT_EQ(ShownGems(rabbit), std::set<int>{0});
}

TEST_F(GemRabbitTest, TheDrawnCountStaysWithinItsBounds) {
  Gems(2, 5);
  InGameRabbit& rabbit = Rabbit();
  for (int round = 0; round < 6; ++round) {
    Appear(rabbit);
    rabbit.OnClickRabbit();
    // Long enough for the drop, yet short of the 4 s that a landed gem stays, so none has expired
    // when they are counted.
    h.StepSeconds(2.2);
    const size_t shown = ShownGems(rabbit).size();
    EXPECT_GE(shown, 2u);
    EXPECT_LE(shown, 4u);
  }
}

TEST_F(GemRabbitTest, AGemGrantsOnceAtItsTapFliesAndGoesAnUntappedOneGoesAfterItsLifetime) {
  InGameRabbit& rabbit = Rabbit();
  Appear(rabbit);
  rabbit.OnClickRabbit();
  h.StepSeconds(0.6);
  // Tapped during its bounce, the first gem still counts, and only once.
  ASSERT_TRUE(rabbit.gemTransList[0]->gameObject().activeSelf());
  const int before = Cash();
  rabbit.OnClickGem(rabbit.gemTransList[0].get());
  // The first tap has already paid and started the flight, so this one must add nothing.
  rabbit.OnClickGem(rabbit.gemTransList[0].get());
  EXPECT_EQ(Cash(), before + 1);
  // A transform that is no gem does nothing.
  rabbit.OnClickGem(&rabbit.transform());
  EXPECT_EQ(Cash(), before + 1);
  h.StepSeconds(InGameRabbit::FlySeconds + 0.1);
  EXPECT_FALSE(rabbit.gemTransList[0]->gameObject().activeSelf());
  EXPECT_FALSE(rabbit.IsGemTappable(rabbit.gemTransList[0].get()));
  // The others land within 2.5 s of the rabbit's tap and go 4 s after their landing.
  EXPECT_TRUE(rabbit.gemTransList[2]->gameObject().activeSelf());
  h.StepSeconds(4.0);
  EXPECT_TRUE(ShownGems(rabbit).empty());
  // Gems that expire untapped pay nothing, so the cash is still up by one.
  EXPECT_EQ(Cash(), before + 1);
}

}  // namespace
