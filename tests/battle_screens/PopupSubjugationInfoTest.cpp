// An island's stage information: the road of markers, the monsters and army with their strength,
// the warning, the start into the buff choice, a complete island, and the redraw after a skip.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle_screens/ItemBattleCharacterMonster.h"
#include "battle_screens/ItemBattleCharacterUnit.h"
#include "battle_screens/ItemSubStage.h"
#include "battle_screens/ItemSubjugationBuff.h"
#include "battle_screens/PopupGetRewardInfoVictory.h"
#include "battle_screens/PopupSubjugationBuff.h"
#include "battle_screens/PopupSubjugationInfo.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/SubjugationData.h"
#include "data/tables/SubjugationBuff.h"
#include "data/tables/SubjugationChapter.h"
#include "data/tables/SubjugationStage.h"
#include "engine/core/GameObject.h"
#include "engine/system/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/support/BattleFixture.h"
#include "tutorial/TutorialRegister.h"
#include "ui/UISystem.h"
#include "ui/popups/ItemReward.h"
#include "ui/widgets/ProgressText.h"

namespace {

using State = ItemSubStage::State;

// Holds an island of eight stages, one buff and a party on island 1. Tests set how far the island
// is cleared, open the information popup and check what it derives from the tables and the party;
// some go on through start into the buff choice. The rows are added before a popup opens because
// Init draws from them.
class PopupSubjugationInfoTest : public BattleFixture {
 protected:
  // Stages 1 to 5 of era 1 (3 a middle boss, 5 a boss), 6 of era 2, 7 and 8 of era 3.
  PopupSubjugationInfoTest() {
    // A percentage: the popup turns 10 into a margin of 0.1.
    Define("battle_stage_warning_value", 10);
    Define("sp_correction_value", 100);
    for (int order = 1; order <= 8; ++order) {
      auto row = std::make_shared<Kestovar::SubjugationStageData>();
      row->order(order);
      row->subjugation_chapter(order <= 5 ? 1 : order == 6 ? 2 : 3);
      // In the boss column 2 means a middle boss, 1 a boss and -1 neither.
      row->boss(order == 3 ? 2 : order == 5 ? 1 : -1);
      row->ad_choice(order == 2 ? 1 : 0);
      row->monster_idx({kMelee, kRanged});
      // Runs parallel to the monster list: three of the first kind and two of the second.
      row->appear_value({3, 2});
      row->clear_reward_type({1, 3});
      row->clear_reward_idx({4, 301});
      // Two rewards per stage, so the popup fills two reward views and hides the third. The first
      // amount grows with the stage, 20 for stage 2.
      row->clear_reward_value({10 * order, 1});
      AddRow<Kestovar::SubjugationStage>(row, std::to_string(order));
    }
    auto island = std::make_shared<Kestovar::SubjugationChapterData>();
    island->chapter(1);
    // In thousandths: 2500 multiplies the monsters' strength by 2.5.
    island->increase_value(2500);
    island->unlock_era_idx(1);
    island->name("str_subjugation_island_1");
    AddRow<Kestovar::SubjugationChapter>(island, "1");
    auto buff = std::make_shared<Kestovar::SubjugationBuffData>();
    buff->idx(10);
    buff->desc("str_subjugation_buff_desc_1_1");
    buff->character_type(1);
    buff->property_type(-999);
    buff->buff_type(1);
    buff->buff_value(5);
    buff->buff_choice_location(1);
    buff->rate(1);
    AddRow<Kestovar::SubjugationBuff>(buff, "10");
    party().CurChapter = 1;
  }
  SubjugationData& party() { return *mode().Subjugation(); }
  // Sets the last cleared stage of island 1, so the popup then shows the one after it: Cleared(2)
  // leads to stage 3.
  void Cleared(int order) { party().ClearStage = {{1, order}}; }
  PopupSubjugationInfo& Open() {
    PopupSubjugationInfo* popup = nullptr;
    root.UISystem().OpenUI<PopupSubjugationInfo>([&](PopupSubjugationInfo& p) {
      popup = &p;
      p.Init(1);
    });
    EXPECT_TRUE(h.StepUntil([&] { return popup != nullptr; }, 5));
    h.StepSeconds(0.5);
    return *popup;
  }
  // Waits for a screen that another one opens, then lets it settle. It returns null if the screen
  // does not appear in time, so callers assert on the result before using it.
  template <class T>
  T* Opened() {
    T* screen = nullptr;
    h.StepUntil([&] { return (screen = root.UISystem().GetUI<T>()) != nullptr; }, 5);
    h.StepSeconds(0.5);
    return screen;
  }
  static std::vector<State> Markers(const PopupSubjugationInfo& popup) {
    std::vector<State> states;
    for (const auto& marker : popup.itemSubStages) states.push_back(marker->Shown());
    return states;
  }
  // Views that are not needed stay in the list switched off, so the list's size would not tell how
  // many are shown.
  static int ShownRows(const std::vector<engine::Ref<ItemBattleCharacterMonster>>& rows) {
    int n = 0;
    for (const auto& row : rows) n += row->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
  static bool Open(const Kestovar::UIBase& screen) { return screen.gameObject().activeInHierarchy(); }
};

TEST_F(PopupSubjugationInfoTest, TheRoadShowsFourEarlierStagesThisOneAndTwoLaterOnesWithTheNextEra) {
  struct Case {
    int cleared;
    std::vector<State> markers;
  };
  // The current stage sits at index 4, with four earlier stages before it and two later ones after
  // it. For stage 3 just stages 1 and 2 lie behind, so indexes 0 and 1 are empty, 2 and 3 are
  // clear, and 5 and 6 show stages 4 and 5.
  const Case cases[] = {
      // Stage 3, a middle boss: two stages behind it.
      {2,
       {State::Empty, State::Empty, State::Clear, State::Clear, State::MiddleBoss, State::NextNormal,
        State::NextBoss}},
      // Stage 5, the boss: stage 6 opens era 2, and stage 7 of era 3 is still only a next stage.
      {4,
       {State::Clear, State::Clear, State::Clear, State::Clear, State::Boss, State::Era, State::NextNormal}},
      // The last stage: nothing lies beyond it.
      {7,
       {State::Clear, State::Clear, State::Clear, State::Clear, State::Normal, State::Empty, State::Empty}},
  };
  PopupSubjugationInfo* popup = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cleared);
    Cleared(c.cleared);
    if (!popup)
      popup = &Open();
    else
      popup->Init(1);
    EXPECT_EQ(Markers(*popup), c.markers);
    EXPECT_EQ(popup->StageKey(), c.cleared + 1);
    // The total is all eight stages, whatever their era, so the cases give 3/8, 5/8 and 8/8.
    EXPECT_FLOAT_EQ(popup->progressSlider->value(), static_cast<float>(c.cleared + 1) / 8.0f);
  }
  // An empty marker shows nothing of a stage; the others show their plate and their one mark.
  ItemSubStage& marker = *popup->itemSubStages[5];
  EXPECT_FALSE(marker.EmptyObjs[0]->activeSelf());
  marker.Set(static_cast<int>(State::NextBoss), -1);
  // Despite its name, this object is off for an empty marker and on for a marker that shows a
  // stage.
  EXPECT_TRUE(marker.EmptyObjs[0]->activeSelf());
  EXPECT_TRUE(marker.NextBossObj->activeSelf());
  EXPECT_FALSE(marker.BossObj->activeSelf());
}

TEST_F(PopupSubjugationInfoTest, TheArmyIsGroupedByKindSortedByLineThenByAUnitsPower) {
  constexpr int kStrongMelee = 1102;
  Unit(kStrongMelee, 1, 4000, 2000);
  // The order expected below rests on this: if the added unit were not the stronger one, the test
  // would not show sorting by power within a line.
  ASSERT_GT(ProjectUtility::GetUnitSp(kStrongMelee, 1), ProjectUtility::GetUnitSp(kMeleeUnit, 1));
  for (int id : {kTankerA, kMeleeUnit, kRangedUnit, kStrongMelee, kMeleeUnit, kTankerA, kTankerA})
    party().UnitList.Add(id);
  Cleared(0);
  PopupSubjugationInfo& popup = Open();
  struct Row {
    int id, count;
  };
  // Seven units added in mixed order become four rows. The single strong unit stands before the
  // pair of weaker ones, since the power of one unit decides within a line, not the size of the
  // group.
  const Row expected[] = {{kStrongMelee, 1}, {kMeleeUnit, 2}, {kRangedUnit, 1}, {kTankerA, 3}};
  ASSERT_GE(popup.unitCharList.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ItemBattleCharacterUnit& row = *popup.unitCharList[i];
    EXPECT_TRUE(row.gameObject().activeSelf());
    EXPECT_EQ(row.unitCountText->text(), std::to_string(expected[i].count));
    // A row shows the power of its whole group, so the last expected row is computed for three
    // units.
    EXPECT_EQ(row.spText->text(), Kestovar::Utility::CalculateStatToString(engine::BigInteger(
                                      ProjectUtility::GetUnitSp(expected[i].id, expected[i].count))));
  }
  // A smaller army later hides the rows it no longer needs.
  party().UnitList.Clear();
  party().UnitList.Add(kRangedUnit);
  popup.Init(1);
  EXPECT_TRUE(popup.unitCharList[0]->gameObject().activeSelf());
  for (size_t i = 1; i < popup.unitCharList.size(); ++i)
    EXPECT_FALSE(popup.unitCharList[i]->gameObject().activeSelf());
}

TEST_F(PopupSubjugationInfoTest, TheMonstersScaleByTheIslandAndTheWarningAllowsTheRoundedMargin) {
  Cleared(0);
  // The party needs some power, as the margin search below starts from it.
  for (int i = 0; i < 4; ++i) party().UnitList.Add(kMeleeUnit);
  PopupSubjugationInfo& popup = Open();
  const int sum = ProjectUtility::GetMonsterSp(kMelee, 3) + ProjectUtility::GetMonsterSp(kRanged, 2);
  // The sum covers three melee and two ranged monsters before scaling. Halves round to the even
  // number, so a sum of 5 would give 12.5 and then 12.
  EXPECT_EQ(popup.monsterSp, engine::RoundHalfEvenToInt(2.5f * static_cast<float>(sum)));
  EXPECT_EQ(popup.spTextMon->text(), std::to_string(popup.monsterSp));
  EXPECT_EQ(ShownRows(popup.monCharList), 2);
  EXPECT_FLOAT_EQ(popup.spWarningValue, 0.1f);

  // The largest monster power the player's power still matches once the margin is taken off.
  const int player = ProjectUtility::GetTotalSPSubjugation();
  ASSERT_GT(player, 0);
  // The margin is rounded first and then taken off: 104 monsters' power gives 10.4, rounded to 10,
  // and leaves 94.
  auto shortBy = [](int monsters) { return monsters - engine::RoundHalfEvenToInt(0.1f * monsters); };
  int monsters = player;
  while (shortBy(monsters + 1) <= player) ++monsters;
  // Raising the monsters' power by one raises the remainder by one or leaves it, so the search
  // ends exactly on the player's power. With a player power of 90 it stops at 100, since 100 - 10
  // = 90 and 101 - 10 = 91.
  ASSERT_EQ(shortBy(monsters), player);
  // The monsters' power is set by hand, and RefreshPlayerSp compares against it without working it
  // out again. An equal remainder gives no warning; one more does.
  popup.monsterSp = monsters;
  popup.RefreshPlayerSp();
  EXPECT_FALSE(popup.spWarningObj->activeSelf());
  popup.monsterSp = monsters + 1;
  popup.RefreshPlayerSp();
  EXPECT_TRUE(popup.spWarningObj->activeSelf());
}

TEST_F(PopupSubjugationInfoTest, StartHidesThePopupAndOpensTheBuffChoiceOfTheStage) {
  Cleared(1);
  PopupSubjugationInfo& popup = Open();
  ASSERT_TRUE(popup.startBtn->interactable());
  EXPECT_EQ(popup.rewardArr[0]->gameObject().activeSelf(), true);
  EXPECT_EQ(popup.rewardArr[2]->gameObject().activeSelf(), false);
  popup.startBtn->onClick.Invoke();
  // The button is disabled within the first press, before the buff choice has opened, so a second
  // press cannot start it twice.
  EXPECT_FALSE(popup.startBtn->interactable());
  auto* buff = Opened<PopupSubjugationBuff>();
  ASSERT_NE(buff, nullptr);
  EXPECT_FALSE(Open(popup));
  EXPECT_TRUE(buff->openAtStart);
  EXPECT_TRUE(buff->adComp);  // stage 2 offers its advertisement place
  EXPECT_EQ(buff->stageChapter, 1);
  EXPECT_EQ(buff->stageIdx, 2);
}

TEST_F(PopupSubjugationInfoTest, ACompleteIslandShowsNoStageAndCannotStart) {
  // All eight stages are cleared and there is no ninth row, so the popup has no stage data and
  // must draw without it.
  Cleared(8);
  PopupSubjugationInfo& popup = Open();
  EXPECT_EQ(popup.stageData, nullptr);
  EXPECT_EQ(ShownRows(popup.monCharList), 0);
  for (const auto& reward : popup.rewardArr) EXPECT_FALSE(reward->gameObject().activeSelf());
  for (State s : Markers(popup)) EXPECT_EQ(s, State::Empty);
  EXPECT_EQ(popup.monsterSp, 0);
  EXPECT_FALSE(popup.startBtn->interactable());
  // The bar stops at full instead of counting a ninth stage.
  EXPECT_FLOAT_EQ(popup.progressSlider->value(), 1.0f);
  // The handler is called past the disabled button and has to turn the start down by itself.
  popup.OnClickStartBattle();
  h.StepSeconds(0.5);
  EXPECT_TRUE(Open(popup));
  EXPECT_EQ(root.UISystem().GetUI<PopupSubjugationBuff>(), nullptr);
}

TEST_F(PopupSubjugationInfoTest, ASkipRedrawsTheOpenedInformationForTheNextStage) {
  Cleared(0);
  Potions(PopupSubjugationBuff::kSkipTicket, 2);
  for (int i = 0; i < 20; ++i) party().UnitList.Add(kTankerB);
  PopupSubjugationInfo& info = Open();
  ASSERT_EQ(info.StageKey(), 1);
  info.startBtn->onClick.Invoke();
  auto* buff = Opened<PopupSubjugationBuff>();
  ASSERT_NE(buff, nullptr);
  buff->instItems[0]->toggle->isOn(true);
  buff->OnClickSkip();
  auto* rewards = Opened<PopupGetRewardInfoVictory>();
  ASSERT_NE(rewards, nullptr);
  // Closing the rewards moves both popups on. The checks use the references taken before the skip,
  // so they show that the existing information popup was redrawn for stage 2.
  rewards->gotoWorldMapBtn->onClick.Invoke();
  h.StepSeconds(1);
  EXPECT_EQ(buff->stageIdx, 2);
  EXPECT_EQ(info.StageKey(), 2);
  EXPECT_EQ(info.stageData->order(), 2);
}

TEST_F(PopupSubjugationInfoTest, TheSubjugationTutorialFindsTheFightAndStartButtons) {
  Cleared(0);
  PopupSubjugationInfo& info = Open();
  TutorialRegister* fight = root.TutorialSystem().GetRegister(TutorialIdent::Subjugation_FightBtn);
  ASSERT_NE(fight, nullptr);
  EXPECT_EQ(fight->Target.get(), &info.startBtn->gameObject());
  // The second target belongs to the buff choice, so that popup has to be open before its register
  // is looked up.
  info.startBtn->onClick.Invoke();
  auto* buff = Opened<PopupSubjugationBuff>();
  ASSERT_NE(buff, nullptr);
  TutorialRegister* start = root.TutorialSystem().GetRegister(TutorialIdent::Subjugation_StartBtn);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->Target.get(), &buff->startBtn->gameObject());
}

}  // namespace
