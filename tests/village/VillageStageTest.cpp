/*
 * Checks a village stage from the outside: which era background and dim it shows, how its
 * add-floor widget answers to money, how floors open and reveal the next one, and how lookups
 * treat indices out of range. The player's state is set first, through SetEra, OpenFloors or
 * Money, because the stage takes it over while it is set up. BuildStage serves the tests that call
 * Init themselves, while LaidOutStage serves those that start from floors already in barracksArr.
 */
#include <gtest/gtest.h>

#include "core/effects/EffectSystem.h"
#include "core/effects/FacilityOpenEffect.h"
#include "data/player/IUserDataMode.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/village/VillageFixture.h"
#include "village/InGameBarracksAddUI.h"
#include "village/InGamePath.h"

namespace {

using VillageStageTest = VillageFixture;

// Looks at the object's own flag only, so a hidden parent does not count; an empty reference
// counts as not shown.
bool Shown(const engine::Ref<engine::GameObject>& go) {
  return go && go->activeSelf();
}

// Collects all shown indices, so that comparing with a one-element list also proves that no second
// background stayed on.
std::vector<int> ShownBackgrounds(const InGameStage& stage) {
  std::vector<int> shown;
  for (int i = 0; i < static_cast<int>(stage.eraObjectList.size()); ++i)
    if (Shown(stage.eraObjectList[i])) shown.push_back(i);
  return shown;
}

TEST_F(VillageStageTest, TheBackgroundOfTheEraShowsAndAnEraWithoutOneShowsTheFirst) {
  struct Case {
    // Eras count from 1 and the list from 0: era 3 shows index 2. Era 7 would need index 6, which
    // a list of five lacks, so index 0 shows.
    int era;
    std::vector<int> shown;
  } cases[] = {{3, {2}}, {7, {0}}, {1, {0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.era);
    SetEra(c.era, 0);
    InGameStage& st = BuildStage();
    // Five backgrounds, as a stage of five eras would have.
    for (int i = 5; i < static_cast<int>(st.eraObjectList.size()); ++i)
      engine::Destroy(st.eraObjectList[i].get());
    // Shrinking the list drops only the references, which is why the surplus objects were
    // destroyed first.
    st.eraObjectList.resize(5);
    st.Init({});
    EXPECT_EQ(ShownBackgrounds(st), c.shown);
  }
}

TEST_F(VillageStageTest, TheDimShowsAtInitExactlyWhenTheTorchesReachTheNextEra) {
  // The threshold is inclusive: at era 1, 20 torches show the dim and 19 do not. At era 5 even 999
  // show none.
  struct Case {
    int era, torches;
    bool dim;
  } cases[] = {{1, 20, true}, {1, 19, false}, {2, 30, true}, {5, 999, false}};
  for (const Case& c : cases) {
    // Packs both inputs into one number for the failure message: era 2 with 30 torches reads 2030.
    SCOPED_TRACE(c.era * 1000 + c.torches);
    SetEra(c.era, c.torches);
    InGameStage& st = BuildStage();
    // An unusual alpha, set before Init, reveals whether Init touches the colour or merely
    // switches the object.
    st.eraUpDim->color = {0, 0, 0, 0.6f};
    st.Init({});
    EXPECT_EQ(st.eraUpDim->gameObject().activeSelf(), c.dim);
    EXPECT_FLOAT_EQ(st.eraUpDim->color.a, 0.6f);
  }
}

TEST_F(VillageStageTest, TheDimShowsOpaqueWhiteAtOnceOrFadesInOverAQuarterSecondKeepingItsColour) {
  InGameStage& st = LaidOutStage();
  engine::SpriteRenderer& dim = *st.eraUpDim;
  st.SetEraUpDim(true, false);
  EXPECT_TRUE(dim.gameObject().activeSelf());
  EXPECT_EQ(dim.color, engine::Color(1, 1, 1, 1));
  st.SetEraUpDim(false, false);
  EXPECT_FALSE(dim.gameObject().activeSelf());

  // A colour other than white tells the two ways apart: the immediate one overwrites it with
  // white, the fade animates alpha alone.
  dim.color = {0, 0, 0, 0.6f};
  st.SetEraUpDim(true, true);
  EXPECT_TRUE(dim.gameObject().activeSelf());
  // The fade resets alpha to 0 within the call, before a frame has passed, so the old 0.6 never
  // flashes up.
  EXPECT_FLOAT_EQ(dim.color.a, 0);
  h.Step(1);
  EXPECT_GT(dim.color.a, 0);
  EXPECT_LT(dim.color.a, 1);
  h.StepSeconds(0.25);
  EXPECT_EQ(dim.color, engine::Color(0, 0, 0, 1));
}

TEST_F(VillageStageTest, TheAddFloorWidgetWaitsForTheMoneyOfTheSecondFloorThenStandsOnItsRoot) {
  mode().Money().Value(engine::BigInteger(999));  // the second floor costs 1000
  InGameStage& st = LaidOutStage();
  ASSERT_NE(st.addUI.get(), nullptr);
  InGameBarracksAddUI& widget = *st.addUI;
  InGameBarracks& second = *st.barracksArr[1];
  EXPECT_FALSE(widget.gameObject().activeSelf());
  EXPECT_TRUE(Shown(second.stone));

  // No frame is stepped after this, so the widget has to react inside the money change itself.
  mode().Money().Value(engine::BigInteger(1000));
  EXPECT_TRUE(widget.gameObject().activeSelf());
  EXPECT_FALSE(Shown(second.stone));
  EXPECT_EQ(widget.transform().position(), st.BarracksRoots[1]->position());
  // Targeted at the second floor, whose price the money now covers.
  EXPECT_EQ(widget.BuildCost, engine::BigInteger(1000));
  EXPECT_EQ(widget.curState, InGameBarracksAddUI::State::ConditionComplete);

  // Later money changes touch neither.
  widget.gameObject().SetActive(false);
  second.SetStone(true);
  // The money drops below the price of 1000 and passes it again. A reveal that was still listening
  // would show the widget and remove the stone a second time.
  mode().Money().Value(engine::BigInteger(5));
  mode().Money().Value(engine::BigInteger(5000));
  EXPECT_FALSE(widget.gameObject().activeSelf());
  EXPECT_TRUE(Shown(second.stone));
}

TEST_F(VillageStageTest, WithEveryFloorOpenTheAddFloorWidgetStaysHidden) {
  OpenFloors(3);
  // Makes sure the widget is hidden because no floor is left, not because money is short.
  ASSERT_TRUE(stage().IsMaxFloor());
  InGameStage& st = LaidOutStage();
  ASSERT_NE(st.addUI.get(), nullptr);
  EXPECT_FALSE(st.addUI->gameObject().activeSelf());
}

TEST_F(VillageStageTest, FloorsBelowTheNextOrderOpenAndTheOthersWaitUnderTheirForests) {
  OpenFloors(2);
  InGameStage& st = LaidOutStage();
  // Orders count from 0 and BarracksIndex from 1. With two floors open, orders 0 and 1 are open
  // and order 2 is still hidden.
  for (int order = 0; order < 3; ++order) {
    SCOPED_TRACE(order);
    InGameBarracks& floor = *st.barracksArr[order];
    EXPECT_EQ(floor.BarracksIndex(), order + 1);
    EXPECT_EQ(floor.IsOpen(), order < 2);
    EXPECT_EQ(floor.IsHide(), order >= 2);
    EXPECT_EQ(Shown(floor.forestObj), order >= 2);
  }
  EXPECT_TRUE(st.barracksLoadDone);
}

// Counts its plays.
class CountedOpenEffect : public FacilityOpenEffect {
 public:
  // Forwards to the base after counting, so the effect still moves to the position checked below.
  void Play(engine::Vector3 worldPos, engine::Transform* followTrans) override {
    ++plays;
    FacilityOpenEffect::Play(worldPos, followTrans);
  }
  int plays = 0;
};

TEST_F(VillageStageTest, OpeningAFloorRevealsTheNextUnderItsForestWithAnEffectEach) {
  // Registered under the effect's own path before its first play, so the effect system creates the
  // counting subclass.
  h.catalog().RegisterTemplate(std::string(FacilityOpenEffect::effectPath.Path()), "FacilityOpen",
                               [](engine::GameObject& r) { r.AddComponent<CountedOpenEffect>(); });
  InGameStage& st = LaidOutStage();
  // The shared effect is loaded once; afterwards every play replays it.
  root.EffectSystem().Play<FacilityOpenEffect>({});
  h.Step(2);
  auto* effect = dynamic_cast<CountedOpenEffect*>(root.EffectSystem().Get<FacilityOpenEffect>());
  ASSERT_NE(effect, nullptr);
  // Discards the loading play, so the counts below come from OpenBarracks alone.
  effect->plays = 0;

  InGameBarracks& first = *st.barracksArr[1];
  InGameBarracks& second = *st.barracksArr[2];
  st.OpenBarracks(1, false);
  // One play belongs to the opened floor and one to the revealed next floor. The revealed one
  // comes last, which is why the shared effect ends at its position.
  EXPECT_EQ(effect->plays, 2);
  EXPECT_TRUE(first.IsOpen());
  EXPECT_FALSE(first.IsHide());
  EXPECT_FALSE(second.IsOpen());
  EXPECT_TRUE(second.IsHide());
  EXPECT_TRUE(Shown(second.forestObj));
  EXPECT_EQ(effect->transform().position(), second.transform().position());

  st.OpenBarracks(2, false);
  // Order 2 is the last floor, so nothing is revealed after it and the count rises by one, from 2
  // to 3.
  EXPECT_EQ(effect->plays, 3);
  EXPECT_TRUE(second.IsOpen());
  EXPECT_FALSE(second.IsHide());
  EXPECT_TRUE(first.IsOpen());
}

TEST_F(VillageStageTest, PathsAreHeldIntoTheListAndFloorsOutsideItAreNone) {
  InGameStage& st = BuildStage();
  ASSERT_EQ(st.SlotPathList.size(), 6u);
  // GetPath clamps: with six paths, -1 gives index 0 and 6 gives index 5. GetBarracksByOrder does
  // not clamp but returns null.
  EXPECT_EQ(st.GetPath(-1), st.SlotPathList.front().get());
  EXPECT_EQ(st.GetPath(6), st.SlotPathList.back().get());
  EXPECT_EQ(st.GetPath(4), st.SlotPathList[4].get());
  EXPECT_EQ(st.GetBarracksByOrder(-1), nullptr);
  EXPECT_EQ(st.GetBarracksByOrder(3), nullptr);
  st.Init({});
  // This lookup goes by the index counted from 1, so 2 finds barracksArr[1].
  EXPECT_EQ(st.GetBarracksByIdx(2), st.barracksArr[1].get());
  EXPECT_EQ(st.GetBarracksByIdx(9), nullptr);
}

TEST_F(VillageStageTest, TutorialObjectsShowUntilTheFirstTutorialIsCleared) {
  InGameStage& cleared = LaidOutStage();
  EXPECT_FALSE(Shown(cleared.tutoRoot));
  // Emptied before the second stage is built, since Init decides from it whether tutoRoot shows.
  user().Tutorial.clear();
  InGameStage& fresh = BuildStage();
  fresh.Init({});
  EXPECT_TRUE(Shown(fresh.tutoRoot));
}

TEST_F(VillageStageTest, TheCompletionActionRunsLast) {
  InGameStage& st = BuildStage();
  bool completed = false;
  st.Init([&] {
    completed = true;
    EXPECT_TRUE(st.barracksLoadDone);
  });
  // Checked without stepping a frame, so the action must have run before Init returned.
  EXPECT_TRUE(completed);
}

}  // namespace
