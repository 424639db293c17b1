/*
 * Checks the timed talk on the village ground: the slotted hero speaks first, and a second later
 * up to five walkers repeat its line. TalkingVillage sets the interval, the hero and its slot
 * before the stage is laid out, then puts the walkers on the ground. Bubbles reads the ground's
 * own dialogList, while AllBubbles searches the whole scene and so also catches speech from
 * anywhere else. The tests step up to and past each expected moment, which pins down both when
 * bubbles come and when they go.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/effects/UnitDialogEffect.h"
#include "engine/core/Transform.h"
#include "tests/village/GroundFixture.h"
#include "village/InGameBeggar.h"

// The slotted heroes talk with the walkers on the village ground every "dialog_time" seconds.

namespace {

class GroundConversationTest : public GroundFixture {
 protected:
  // The bubbles of the ground's conversation that are on the screen.
  std::vector<UnitDialogEffect*> Bubbles(const Kestovar::GatheringGround& ground) {
    // The list can hold empty references and hidden bubbles, so its size alone does not tell how
    // many are showing.
    std::vector<UnitDialogEffect*> shown;
    for (const auto& ref : ground.dialogList)
      if (UnitDialogEffect* bubble = ref.get(); bubble && bubble->gameObject().activeSelf())
        shown.push_back(bubble);
    return shown;
  }
  // Every speech bubble of the game on the screen.
  int AllBubbles() {
    int n = 0;
    for (auto* go : h.FindAll("UnitDialogEffect")) n += go->activeInHierarchy() ? 1 : 0;
    return n;
  }
  InGameStage& TalkingVillage(int walkers) {
    Define("dialog_time", 10);
    // The fixture's Hero also gives it the line "str_line_10102", which the bubbles are checked
    // against.
    Hero(10102, 2);
    stage().activeHeroSlot.Value(1);
    stage().HeroSlot.Set(0, 10102);
    InGameStage& st = LaidOutStage();
    ArmyOnGround(st, walkers);
    return st;
  }
};

TEST_F(GroundConversationTest, TheHeroSpeaksTenSecondsInAndThenThreeWalkersRepeatItsLineEachOnce) {
  InGameStage& st = TalkingVillage(3);
  InGameBarracksEnd& ground = Ground(st);
  // LaidOutStage took two frames of the first second.
  h.StepSeconds(9.8);
  EXPECT_TRUE(Bubbles(ground).empty());
  ASSERT_TRUE(h.StepUntil([&] { return !Bubbles(ground).empty(); }, 0.5));
  std::vector<UnitDialogEffect*> hero = Bubbles(ground);
  ASSERT_EQ(hero.size(), 1u);
  EXPECT_EQ(hero[0]->textKey, "str_line_10102");
  const engine::Vector3 at = hero[0]->transform().position();
  EXPECT_NEAR(at.x, Slot(st, 0).GetDialogPos().x, 1e-3f);
  EXPECT_NEAR(at.y, Slot(st, 0).GetDialogPos().y, 1e-3f);
  EXPECT_FALSE(hero[0]->FollowTrans);

  // A second later the walkers speak the same line, following their heads.
  h.StepSeconds(0.9);
  // At 0.9 s the hero is still alone; the walkers join within the next 0.3 s, making 1 + 3 = 4
  // bubbles.
  EXPECT_EQ(Bubbles(ground).size(), 1u);
  ASSERT_TRUE(h.StepUntil([&] { return Bubbles(ground).size() == 4; }, 0.3));
  std::set<engine::Transform*> followed;
  for (UnitDialogEffect* bubble : Bubbles(ground)) {
    EXPECT_EQ(bubble->textKey, "str_line_10102");
    if (bubble != hero[0]) followed.insert(bubble->FollowTrans.get());
  }
  std::set<engine::Transform*> heads;
  for (const auto& walker : ground.groundUnitList) heads.insert(walker->GetDialogTrans());
  // Three walker bubbles matching three different heads means that no walker speaks twice and none
  // is left out.
  EXPECT_EQ(followed, heads);

  // The hero's bubble lasts 4.5 s, the walkers' 3.5 s from a second later: all go together.
  h.StepSeconds(3.3);
  // About 1 + 3.3 = 4.3 s after the hero began, all bubbles still stand; 0.4 s later, at 4.7 s,
  // the 4.5 s are over.
  EXPECT_EQ(Bubbles(ground).size(), 4u);
  h.StepSeconds(0.4);
  EXPECT_TRUE(Bubbles(ground).empty());
}

TEST_F(GroundConversationTest, AtMostFiveDistinctWalkersSpeak) {
  InGameStage& st = TalkingVillage(12);
  // Six bubbles are the hero's and five of the twelve walkers'.
  ASSERT_TRUE(h.StepUntil([&] { return Bubbles(Ground(st)).size() == 6; }, 12));
  std::set<engine::Transform*> followed;
  for (UnitDialogEffect* bubble : Bubbles(Ground(st)))
    if (bubble->FollowTrans) followed.insert(bubble->FollowTrans.get());
  EXPECT_EQ(followed.size(), 5u);
  // A further second adds no bubble, so six is the limit and not a moment on the way to more.
  h.StepSeconds(1.0);
  EXPECT_EQ(Bubbles(Ground(st)).size(), 6u);
}

TEST_F(GroundConversationTest, EmptyingEverySlotHidesTheBubblesAndRestartsTheCount) {
  InGameStage& st = TalkingVillage(2);
  InGameBarracksEnd& ground = Ground(st);
  ASSERT_TRUE(h.StepUntil([&] { return Bubbles(ground).size() == 3; }, 12));
  stage().HeroSlot.Set(0, -1);
  // No step lies between emptying the slot and this check, so the bubbles must be hidden within
  // the Set call itself.
  EXPECT_TRUE(Bubbles(ground).empty());
  EXPECT_EQ(AllBubbles(), 0);
  // Five seconds without a hero, then one back: the count starts from nothing.
  h.StepSeconds(5);
  stage().HeroSlot.Set(0, 10102);
  // Had the count kept its earlier progress, the hero would speak before these 9.5 s are over.
  h.StepSeconds(9.5);
  EXPECT_TRUE(Bubbles(ground).empty());
  EXPECT_TRUE(h.StepUntil([&] { return !Bubbles(ground).empty(); }, 1.5));
}

TEST_F(GroundConversationTest, WithoutWalkersOnlyTheHeroSpeaks) {
  InGameStage& st = TalkingVillage(0);
  ASSERT_TRUE(h.StepUntil([&] { return !Bubbles(Ground(st)).empty(); }, 11));
  // Runs past the moment, one second after the hero, at which walkers would have answered.
  h.StepSeconds(1.5);
  EXPECT_EQ(Bubbles(Ground(st)).size(), 1u);
}

TEST_F(GroundConversationTest, AnIntervalOfNoneOrLessMeansNoConversations) {
  InGameStage& st = TalkingVillage(3);
  for (int interval : {0, -3}) {
    SCOPED_TRACE(interval);
    // Overrides the 10 s set by TalkingVillage. The hero and walkers are all there, so only the
    // interval can keep them silent for 25 s.
    Ground(st).DIALOG_TIME = interval;
    h.StepSeconds(25);
    EXPECT_EQ(AllBubbles(), 0);
    EXPECT_EQ(Ground(st).dialogCoolTime, 0);
  }
}

TEST_F(GroundConversationTest, TheSubjugationGroundNeverTalksEvenWithHeroesSlotted) {
  Define("dialog_time", 2);
  Hero(10102, 2);
  // The fixture fills only the village's hero slots, so the subjugation army needs its own before
  // one can be set.
  for (int i = 0; i < 5; ++i) subj().HeroSlot.Add(-1);
  subj().HeroSlot.Set(0, 10102);
  InGameStage& st = LaidOutStage();
  for (int idx : std::vector<int>(5, 1101)) subj().UnitList.Add(idx);
  st.barracksSubjEnd->RefreshUnitGround();
  h.StepSeconds(20);
  // Five walkers and a slotted hero are really there, so the silence through ten intervals of 2 s
  // is not that of an empty ground.
  EXPECT_EQ(st.barracksSubjEnd->GroundUnitCount(), 5);
  EXPECT_EQ(AllBubbles(), 0);
  EXPECT_EQ(st.barracksSubjEnd->heroSlotList[0]->heroIdx, 10102);
}

}  // namespace
