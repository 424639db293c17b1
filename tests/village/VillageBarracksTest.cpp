/*
 * Tests the village's buildings on a built stage: the look for an era, the answer to a tap, the
 * tutorial's hiding and the production of units. The tests call the buildings' methods directly
 * and then step the harness. Changes to the player's records and the first pose of a bounce can be
 * read right after the call, while panels, toasts, animator states and walkers are looked for some
 * frames later. An era set before the stage is built gives the starting look; a later change must
 * also be announced to the stage.
 */
#include <gtest/gtest.h>

#include "data/player/UnitData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "tests/village/VillageFixture.h"
#include "ui/popups/PopupToastmessage.h"
#include "village/BuildingLooks.h"
#include "village/InGameBarracksLab.h"
#include "village/InGameBarracksUpgrade.h"
#include "engine/ui/Button.h"
#include "village/PopupBarracksUnitList.h"
#include "village/PopupLab.h"

namespace {

class VillageBarracksTest : public VillageFixture {
 protected:
  // Gives the index of the one active look, -1 when none is active and -2 when several are. Once
  // at -2 it stays there, so a comparison with an expected index also fails if a second look was
  // left on. Empty entries are skipped.
  static int ShownLook(const std::vector<engine::Ref<engine::GameObject>>& looks) {
    int shown = -1;
    for (int i = 0; i < static_cast<int>(looks.size()); ++i)
      if (looks[i] && looks[i]->activeSelf()) shown = shown == -1 ? i : -2;
    return shown;
  }
  // The looks share one parent, and that is the transform the bounce scales and turns. The list
  // must hold at least one look.
  static engine::Transform& Visual(const InGameBarracks& floor) {
    return *floor.eraObjList[0]->transform().parent();
  }
  // Setting the era changes just the record, so the stage is told separately. It needs a current
  // stage, so build one first.
  void ChangeEra(int era) {
    SetEra(era, 0);
    village->curInGameStage->OnChangeEra();
  }
};

TEST_F(VillageBarracksTest, AFloorShowsTheLookOfItsEraHeldToTheLooksItHas) {
  struct Case {
    // The look is the era less one, held between 0 and the last look. With three looks, era 0
    // would give -1 and is raised to 0, era 3 gives 2, and era 7 would give 6 and is lowered to 2.
    int era, look;
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {7, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.era);
    SetEra(c.era, 0);
    InGameStage& st = BuildStage();
    InGameBarracks& floor = *st.barracksArr[0];
    // The surplus looks are destroyed as well as dropped from the list, so none stays behind in
    // the building. This comes before Init, which picks the look from the list as it then is.
    for (size_t i = 3; i < floor.eraObjList.size(); ++i) engine::Destroy(floor.eraObjList[i].get());
    floor.eraObjList.resize(3);
    st.Init({});
    EXPECT_EQ(ShownLook(floor.eraObjList), c.look);
  }
}

TEST_F(VillageBarracksTest, AnEraChangeSwapsAnOpenFloorAtItsLevelUpEventAndAClosedOneAtOnce) {
  InGameStage& st = LaidOutStage();
  InGameBarracks& open = *st.barracksArr[0];
  InGameBarracks& closed = *st.barracksArr[1];
  ChangeEra(3);
  EXPECT_EQ(ShownLook(closed.eraObjList), 2);
  // The open floor still has its old look right after the change. It swaps partway through the
  // LevelUp animation, which the steps below let run.
  EXPECT_EQ(ShownLook(open.eraObjList), 0);
  h.Step(2);
  EXPECT_TRUE(open.curAnimator->CurrentState(0).IsName("LevelUp"));
  h.StepSeconds(0.6);
  EXPECT_EQ(ShownLook(open.eraObjList), 2);
}

TEST_F(VillageBarracksTest, ATapOnAClosedFloorDoesNothingAndOnAnOpenOneOpensTheProductionPanelAndBounces) {
  InGameStage& st = LaidOutStage();
  st.barracksArr[1]->OnClickBarracks();
  h.Step(2);
  EXPECT_EQ(root.UISystem().GetUI<PopupBarracksUnitList>(), nullptr);
  EXPECT_TRUE(sound->played.empty());

  InGameBarracks& floor = *st.barracksArr[0];
  floor.OnClickBarracks();
  // No frame has passed since the tap: the call itself puts the floor into the squashed and tilted
  // pose from which the bounce starts.
  EXPECT_EQ(Visual(floor).localScale(), engine::Vector3(0.85f, 0.85f, 1));
  EXPECT_NEAR(Visual(floor).localEulerAngles().z, 7, 0.01f);
  EXPECT_EQ(sound->played, std::vector<std::string>{"ui_vorel_basic_btn"});
  h.Step(2);
  auto* panel = root.UISystem().GetUI<PopupBarracksUnitList>();
  ASSERT_NE(panel, nullptr);
  // Opened for every barracks: no page, no arrows.
  EXPECT_EQ(panel->curBID, -1);
  ASSERT_EQ(panel->sideBtnArr.size(), 2u);
  EXPECT_FALSE(panel->sideBtnArr[0]->gameObject().activeSelf());
  EXPECT_FALSE(panel->sideBtnArr[1]->gameObject().activeSelf());
  h.StepSeconds(0.3);
  // A second tap starts the bounce over.
  floor.OnClickBarracks();
  EXPECT_EQ(Visual(floor).localScale(), engine::Vector3(0.85f, 0.85f, 1));
  // Counted from the second tap. The bounce is over within this time, and the floor is back at
  // full size and upright.
  h.StepSeconds(0.65);
  EXPECT_EQ(Visual(floor).localScale(), engine::Vector3(1, 1, 1));
  EXPECT_NEAR(Visual(floor).localEulerAngles().z, 0, 0.01f);
}

TEST_F(VillageBarracksTest, AMirroredFloorBouncesFromAPositiveSquashBackToItsMirror) {
  InGameStage& st = BuildStage();
  InGameBarracks& floor = *st.barracksArr[0];
  // A mirrored building has a negative x scale at rest. The bounce still starts from a positive
  // 0.85, so the sign returns only as it runs back to -1.
  Visual(floor).localScale({-1, 1, 1});
  // The bounce is made with the building; a mirrored one is made mirrored.
  floor.clickSeq = Kestovar::BuildingLooks::FloorBounce(Visual(floor));
  floor.ClickAniTween();
  EXPECT_EQ(Visual(floor).localScale(), engine::Vector3(0.85f, 0.85f, 1));
  h.StepSeconds(0.65);
  EXPECT_EQ(Visual(floor).localScale(), engine::Vector3(-1, 1, 1));
}

TEST_F(VillageBarracksTest, TheLaboratoryAndTheUpgradeHallRestTiltedAndPlayNoSound) {
  InGameStage& st = LaidOutStage();
  InGameBarracksLab& lab = *st.barracksLab;
  InGameBarracksUpgrade& hall = *st.barracksUpgrade;
  lab.OnClickBarracks({});
  hall.OnClickBarracks({});
  h.StepSeconds(0.3);
  for (engine::GameObject* building : {&lab.gameObject(), &hall.gameObject()}) {
    engine::Transform& visual = *building->transform().Find("Visual");
    // Both buildings come to rest at a tilt of 1 degree, where a barracks floor returns to 0.
    EXPECT_NEAR(visual.localEulerAngles().z, 1, 0.01f);
    EXPECT_EQ(visual.localScale(), engine::Vector3(1, 1, 1));
  }
  EXPECT_TRUE(sound->played.empty());
  auto* research = root.UISystem().GetUI<PopupLab>();
  ASSERT_NE(research, nullptr);
  EXPECT_EQ(research->pageIndex, 1);
}

TEST_F(VillageBarracksTest, TheHallsLookIndexIsHeldToItsLooksInALateEra) {
  SetEra(12, 0);
  InGameStage& st = LaidOutStage();
  // Era 12 would give look 11. These buildings have eight looks, so the index is held to the last
  // one, 7.
  EXPECT_EQ(st.barracksLab->eraObjIdx, 7);
  EXPECT_EQ(st.barracksUpgrade->eraObjIdx, 7);
  EXPECT_EQ(ShownLook(st.barracksLab->eraObjList), 7);
  // An empty list has no look.
  st.barracksUpgrade->eraObjList.clear();
  st.barracksUpgrade->OnChangeEra(3);
  EXPECT_EQ(st.barracksUpgrade->eraObjIdx, -1);
}

TEST_F(VillageBarracksTest, TutorialHideStripsAFloorAndItsEndShowsTheForestAgainWithLevelUp) {
  InGameStage& st = LaidOutStage();
  InGameBarracks& hidden = *st.barracksArr[2];
  // The forest is switched at once in both directions, so it is checked without a step; the
  // LevelUp animation needs frames to start.
  st.TutorialHide(true);
  EXPECT_FALSE(hidden.forestObj->activeSelf());
  st.TutorialHide(false);
  EXPECT_TRUE(hidden.forestObj->activeSelf());
  h.Step(2);
  EXPECT_TRUE(hidden.curAnimator->CurrentState(0).IsName("LevelUp"));
}

TEST_F(VillageBarracksTest, ProducingEntersTheUnitAtOnceAndItsWalkerLearnsWhetherItHasAPlace) {
  InGameStage& st = LaidOutStage();
  InGameBarracks& floor = *st.barracksArr[0];
  EXPECT_TRUE(floor.CreateProduct());
  // The unit is in the army's list before any frame has run, so the list does not wait for the
  // walker.
  ASSERT_EQ(stage().UnitList.Count(), 1);
  EXPECT_EQ(stage().UnitList[0]->idx, 1101);
  // The empty ground has room: the unit joins with its place.
  EXPECT_TRUE(stage().UnitList[0]->onGround);
  h.Step(2);
  InGameBeggar* walker = village->GetActiveProduct(0);
  ASSERT_NE(walker, nullptr);
  EXPECT_TRUE(walker->IsGroundUnit());
  // The walker's arrival bounced the floor.
  EXPECT_NE(Visual(floor).localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(VillageBarracksTest, TheFullArmyToastFollowsTheProductionThatFillsItButNeverDuringATutorial) {
  InGameStage& st = LaidOutStage();
  // With room for two, the first production leaves a place free and shows no toast. The second
  // fills the army but falls in a tutorial, so it stays quiet. The third, made after the tutorial,
  // goes past the cap to three units and brings the toast.
  stage().MAX_UNIT = 2;
  InGameBarracks& floor = *st.barracksArr[0];
  floor.CreateProduct();
  h.Step(2);
  EXPECT_EQ(root.UISystem().GetUI<Kestovar::PopupToastmessage>(), nullptr);
  tutorial->active = "5";
  floor.CreateProduct();
  h.Step(2);
  EXPECT_EQ(root.UISystem().GetUI<Kestovar::PopupToastmessage>(), nullptr);
  tutorial->active.clear();
  // Beyond the cap production goes on.
  EXPECT_TRUE(floor.CreateProduct());
  EXPECT_EQ(stage().UnitList.Count(), 3);
  h.Step(3);
  auto* toast = root.UISystem().GetUI<Kestovar::PopupToastmessage>();
  ASSERT_NE(toast, nullptr);
  EXPECT_NE(toast->message->text().find("str_max_unit_toast"), std::string::npos);
}

TEST_F(VillageBarracksTest, AResearchOfTheLineChangesTheNextUnitAndItsPriceWithoutAnEraChange) {
  InGameStage& st = LaidOutStage();
  InGameBarracks& floor = *st.barracksArr[0];
  // 1000 / 10 x line level 1.
  EXPECT_EQ(floor.UnitCost(), engine::BigInteger(100));
  stage().UpgradeData->ResearchComplete(1102);
  // Unit 1102 costs 160 at line level 1. Raising the line by two levels brings it to level 3, and
  // 3 x 160 gives the 480 below.
  EXPECT_EQ(floor.UnitCost(), engine::BigInteger(160));
  stage().UpgradeData->IncreaseLevel(1, 2);
  EXPECT_EQ(floor.UnitCost(), engine::BigInteger(480));
  // The floor is not told of the research, yet it produces the newly researched unit, as its price
  // already showed.
  floor.CreateProduct();
  EXPECT_EQ(stage().UnitList[0]->idx, 1102);
}

TEST_F(VillageBarracksTest, ALineWithoutAResearchedUnitProducesNothingAndCostsNothing) {
  InGameStage& st = LaidOutStage();
  // Takes away the research of the line's one researched unit. The floor's unitTD is emptied too,
  // so it cannot go on with a unit it had already picked.
  stage().UpgradeData->researchDict.Set(1101, false);
  InGameBarracks& floor = *st.barracksArr[0];
  floor.unitTD = nullptr;
  EXPECT_EQ(floor.UnitCost(), engine::BigInteger(0));
  EXPECT_FALSE(floor.CreateProduct());
  EXPECT_EQ(stage().UnitList.Count(), 0);
  h.Step(2);
  EXPECT_EQ(village->GetActiveProduct(0), nullptr);
  // The refusal is reported by the false result and a log entry; no unit is entered and no walker
  // appears.
  EXPECT_TRUE(log.Logged("has no researched unit"));
}

}  // namespace
