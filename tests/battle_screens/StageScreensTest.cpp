// The small stage screens no screen opens yet: the battle card, the clear-reward list, the
// stage-start banner and the chapter-move popup; and the unit-line colour they share.
#include <gtest/gtest.h>

#include <string>

#include "battle_screens/BattleRewardInfo.h"
#include "battle_screens/ItemBattleCard.h"
#include "battle_screens/ItemChapter.h"
#include "battle_screens/PageStageStart.h"
#include "battle_screens/PopupStageChapterClearEvent.h"
#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageClearData.h"
#include "data/player/UpgradeData.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/BattleMonster.h"
#include "data/tables/BattleStage.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/BattleFixture.h"
#include "ui/popups/ItemReward.h"

namespace {

// Opens or builds the small stage screens on the battle fixture and compares what they show with
// the config and the tables. The constructor installs the shipped config as the process-wide
// singleton before a test body runs, so the screens and the expected values read the same
// registry, and the destructor takes it out again. Widgets without a screen of their own are built
// on a bare object, while full screens go through OpenScreen. State that Init or a hide leaves
// behind is checked by using the same widget several times.
class StageScreens : public BattleFixture {
 protected:
  // The shipped registry, so that the cards' pictures and colours can be told apart.
  StageScreens() {
    config = Kestovar::Config::LoadFile(std::string(YUVANTRA_SOURCE_ASSETS) + "/registries/Config.json");
    config->Load();
    Kestovar::SingletonScriptableObject<Kestovar::Config>::SetInstance(config);
  }
  ~StageScreens() override { Kestovar::SingletonScriptableObject<Kestovar::Config>::SetInstance(nullptr); }
  std::shared_ptr<Kestovar::Config> config;
  template <class T>
  T& OpenScreen() {
    T* screen = nullptr;
    // The screen is handed over through the callback, which need not have run when OpenUI returns,
    // so the harness steps until the pointer is set.
    root.UISystem().OpenUI<T>([&](T& s) { screen = &s; });
    EXPECT_TRUE(h.StepUntil([&] { return screen != nullptr; }, 2));
    return *screen;
  }
  // The row is keyed by stage number and sub number as strings. The group is the chapter that the
  // chapter-move popup is expected to report for it.
  void StageRow(int group, int num, int sub) {
    auto row = std::make_shared<Kestovar::BattleStageData>();
    row->chapter_group(group);
    row->stage_num(num);
    row->stage_sub(sub);
    AddRow<Kestovar::BattleStage>(row, std::to_string(num), std::to_string(sub));
  }
};

// Type 0 has no colour of its own and must fall back to the one of type 1.
TEST_F(StageScreens, UnitLinesHaveTheirColours) {
  const struct {
    int type;
    const char* key;
  } cases[] = {{1, "BarracksType_Near"},
               {2, "BarracksType_Far"},
               {3, "BarracksType_Defense"},
               {0, "BarracksType_Near"}};
  for (const auto& c : cases)
    EXPECT_EQ(ProjectUtility::GetBarracksColor(c.type), config->GetImageColor(c.key));
}

// One card goes through four Init calls, so each face must also undo what the call before it
// showed. The second argument picks the source: true looks the index up among the monsters, false
// takes it as a barracks type.
TEST_F(StageScreens, ABattleCardShowsItsRowOrItsEmptyFace) {
  auto object = engine::GameObject::CreateUI("Cards");
  Kestovar::PlayerContext::Table<Kestovar::BattleMonster>()->GetData(kBoss)->icon("Monster_Boss_1");
  ItemBattleCard& card = ItemBattleCard::Build(*object, "Card");
  // Switched on by hand so that the later check on Fx proves Init turned it off.
  card.SetVisibleFx(true);
  card.Init(4242, true);
  // An index without a row is still stored in ItemIdx; only the face tells that nothing was found.
  EXPECT_EQ(card.ItemIdx, 4242);
  EXPECT_FALSE(card.has->activeSelf());
  EXPECT_TRUE(card.empty->activeSelf());

  card.Init(kBoss, true);
  EXPECT_TRUE(card.has->activeSelf());
  EXPECT_FALSE(card.empty->activeSelf());
  EXPECT_EQ(card.propertyIcon->sprite(), config->GetDynamicImg("Dynamic_Icon_Monster3"));
  EXPECT_EQ(card.typeIcon->color(), ProjectUtility::GetBarracksColor(1));
  EXPECT_EQ(card.barrackIcon->sprite(), config->GetUnitBodyImg("Monster_Boss_1"));
  EXPECT_EQ(card.spText->text(), "-555");
  EXPECT_FALSE(card.Fx->activeSelf());

  // The barracks side needs two things: the basic row gives the property icon for type 1, and a
  // researched unit gives the body picture. Without research there would be no unit to show.
  auto basic = std::make_shared<Kestovar::BarracksBasicData>();
  basic->idx(1);
  basic->barracks_icon("Dynamic_Icon_Barracks1");
  AddRow<Kestovar::BarracksBasic>(basic, "1");
  Kestovar::PlayerContext::Table<Kestovar::BarracksUnit>()->GetData(kMeleeUnit)->unit_icon("Unit_1101");
  stage().UpgradeData->ResearchComplete(kMeleeUnit);
  card.SetVisibleFx(true);
  card.Init(1, false);
  EXPECT_TRUE(card.has->activeSelf());
  EXPECT_EQ(card.propertyIcon->sprite(), config->GetDynamicImg("Dynamic_Icon_Barracks1"));
  EXPECT_EQ(card.barrackIcon->sprite(), config->GetUnitBodyImg("Unit_1101"));
  EXPECT_FALSE(card.Fx->activeSelf());
  // Type 9 follows a filled card, so has and empty must both be switched back.
  card.Init(9, false);
  EXPECT_FALSE(card.has->activeSelf());
  EXPECT_TRUE(card.empty->activeSelf());
}

// The three reward lists are parallel: position 0 reads as type 1, index 0, value 500, and
// position 1 as type 2, index 1, value 7. With three slots built for two rewards, the third must
// be hidden.
TEST_F(StageScreens, TheRewardListShowsTheTableValuesMoneyIncluded) {
  auto object = engine::GameObject::CreateUI("Rewards");
  BattleRewardInfo& info = BattleRewardInfo::Build(*object, 3);
  Kestovar::BattleStageData row;
  row.clear_reward_type({1, 2});
  row.clear_reward_idx({0, 1});
  row.clear_reward_value({500, 7});
  info.Set(row);
  ASSERT_EQ(info.itemRewards.size(), 3u);
  EXPECT_TRUE(info.itemRewards[0]->gameObject().activeSelf());
  EXPECT_TRUE(info.itemRewards[1]->gameObject().activeSelf());
  EXPECT_FALSE(info.itemRewards[2]->gameObject().activeSelf());
  // The expected text comes from AmountText itself, so this pins which values are passed in and
  // not how an amount is formatted.
  EXPECT_EQ(info.itemRewards[0]->rewardText->text(),
            Kestovar::ItemReward::AmountText(1, 0, engine::BigInteger(500)));
  EXPECT_EQ(info.itemRewards[1]->type, 2);
}

TEST_F(StageScreens, TheStartBannerSkipsIdleOnlyAndHidesAfterItsToyAndHideStates) {
  PageStageStart& page = OpenScreen<PageStageStart>();
  engine::anim::Animator& anim = *page.activeAnimator;
  h.Step(2);
  EXPECT_TRUE(page.SkipBtn->gameObject().activeSelf());
  ASSERT_TRUE(anim.CurrentState(0).IsName("Show"));
  // A skip during "Show" goes to the start of "Idle_Toy", not past it, which is why the normalized
  // time must still be below one half. The button hides at once.
  page.SkipBtn->onClick.Invoke();
  h.Step(1);
  EXPECT_TRUE(anim.CurrentState(0).IsName("Idle_Toy"));
  EXPECT_LT(anim.CurrentState(0).normalizedTime, 0.5f);
  EXPECT_FALSE(page.SkipBtn->gameObject().activeSelf());
  // During "Idle_Toy" a skip changes nothing else.
  h.StepSeconds(0.3);
  // The time is kept to show that the extra skip does not restart the state: a restart would drop
  // it below t.
  const float t = anim.CurrentState(0).normalizedTime;
  page.OnClickSkip();
  h.Step(1);
  EXPECT_GE(anim.CurrentState(0).normalizedTime, t);
  int hidden = 0;
  page.OnUIHideAfter = [&] { ++hidden; };
  ASSERT_TRUE(h.StepUntil([&] { return !page.gameObject().activeSelf(); }, 3));
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(page.disposable.Count(), 0);

  // Shown again: one subscription, one hide.
  root.UISystem().OpenUI<PageStageStart>();
  h.Step(2);
  // No skip is pressed this time, so the wait is longer than in the first round.
  page.OnUIHideAfter = [&] { ++hidden; };
  ASSERT_TRUE(h.StepUntil([&] { return !page.gameObject().activeSelf(); }, 6));
  // The extra second gives a subscription left over from the first showing time to fire. It would
  // raise the count to 3.
  h.StepSeconds(1);
  EXPECT_EQ(hidden, 2);
}

// The number may stand before or after an underscore, so "12_Card" gives 12 and "Card_x_3" gives
// 3. A name without digits gives 0, and so does 99999999999, which does not fit an int.
TEST_F(StageScreens, ChapterCardsAreOrderedByTheNumberInTheirNames) {
  const struct {
    const char* name;
    int number;
  } cases[] = {{"Card_3", 3}, {"Card_x_3", 3},        {"Card", 0}, {"12_Card", 12}, {"Card_", 0},
               {"", 0},       {"Card_99999999999", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(PopupStageChapterClearEvent::ChapterNumberOf(c.name), c.number) << c.name;
  PopupStageChapterClearEvent& popup = OpenScreen<PopupStageChapterClearEvent>();
  ASSERT_EQ(popup.chapterList.size(), 3u);
  // The list order must match the names: position 0 holds "Card_1" and position 2 holds "Card_3".
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(popup.chapterList[i]->gameObject().name(), "Card_" + std::to_string(i + 1));
}

// Main stages carry sub number -1. With stage 5 cleared, the next main stage is 6, whose group is
// 2. After stage 9 there is no next one, so its own group 3 stays. With no clear or no row the
// answer is chapter 1.
TEST_F(StageScreens, TheChapterMoveTakesTheNextMainStagesChapter) {
  StageRow(1, 5, -1);
  StageRow(2, 6, -1);
  StageRow(3, 9, 1);
  PopupStageChapterClearEvent& popup = OpenScreen<PopupStageChapterClearEvent>();
  const struct {
    const char* name;
    int num, sub;
    bool clear;
    int expected;
  } cases[] = {{"cleared, next main stage exists", 5, -1, true, 2},
               {"not cleared: no last clear", 5, -1, false, 1},
               {"cleared, no next main stage", 9, 1, true, 3},
               {"no row at all", 40, -1, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, since a clear left from the case before could count as the last one.
    stage().stageState.Clear();
    stage().stageState.Set({c.num, c.sub}, std::make_shared<StageClearData>(c.num, c.sub, c.clear, 1));
    popup.Init(0);
    EXPECT_EQ(popup.maxChapter, c.expected);
  }
  stage().stageState.Clear();
  popup.Init(0);
  EXPECT_EQ(popup.maxChapter, 1);
}

TEST_F(StageScreens, TheChapterMoveRunsItsHideHookOnceTheHideHasFinished) {
  PopupStageChapterClearEvent& popup = OpenScreen<PopupStageChapterClearEvent>();
  h.StepSeconds(1);
  int ran = 0;
  popup.OnUIHide = [&] { ++ran; };
  // Hide takes the hook out of OnUIHide straight away but runs it only when the hide is done. The
  // hook must therefore be set before the call, and hideEvent must be empty afterwards so that it
  // cannot run twice.
  popup.Hide();
  EXPECT_EQ(ran, 0);
  EXPECT_FALSE(popup.OnUIHide);
  ASSERT_TRUE(h.StepUntil([&] { return !popup.gameObject().activeSelf(); }, 3));
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(popup.hideEvent);
}

}  // namespace
