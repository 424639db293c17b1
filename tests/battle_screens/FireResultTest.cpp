// The end of a won fire stage: the result that lists the rewards but the torch and counts the daily
// fire step, and the dim over the village that flies the rewards in without granting them and lets
// the torch join the bonfire.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle_screens/PageBattle.h"
#include "battle_screens/PopupBattleResultFire.h"
#include "battle_screens/PopupFireDim.h"
#include "core/ProjectUtility.h"
#include "core/effects/GoodEffect.h"
#include "data/player/DailyQuestType.h"
#include "data/tables/BattleStage.h"
#include "engine/anim/Animator.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/BattleFixture.h"
#include "ui/popups/ItemReward.h"
#include "village/InGameFire.h"

namespace {

// Drives the two screens that follow a won fire stage on a small village built by hand. The
// fixture hangs the battle field and a bonfire on one stage and makes it the village's current
// one, where the screens look for them. Each test writes a fire row, opens a screen with it
// through OpenScreen and then steps the harness, because opening, flights and closing take time.
// The time scale is global, so it is set to 1 before and after each test.
constexpr int kCurrency = 1, kMoney = 1, kGems = 3, kItem = 3, kTorch = 1;

// Both loaders are empty, so registering this village brings in nothing; the stage it needs is set
// by the fixture.
class BedVillage : public InGameTycoon {
 public:
  void Load() override {}
  void LoadUI() override {}
};

class FireResultTest : public BattleFixture {
 protected:
  FireResultTest() {
    auto& v = engine::GameObject::Create("Village")->AddComponent<BedVillage>();
    root.InGameSystem().RegisteInGame(&v);
    auto& stageObject = engine::GameObject::Create("StageBG_01")->AddComponent<InGameStage>();
    stageObject.ingameBattle = &Field();
    bonfire = &engine::GameObject::Create("Bonfire", &stageObject.transform())->AddComponent<InGameFire>();
    stageObject.ingameFire = bonfire;
    v.curInGameStage = &stageObject;
    engine::Time::timeScale(1);
  }
  ~FireResultTest() override { engine::Time::timeScale(1); }

  // A fire row: the torch first, then the given rewards.
  std::shared_ptr<Kestovar::BattleStageData> FireRow(int num, std::vector<int> types, std::vector<int> idxs,
                                                     std::vector<int> values) {
    auto row = std::make_shared<Kestovar::BattleStageData>();
    row->chapter_group(1);
    row->stage_num(num);
    row->stage_sub(-1);
    row->boss(-1);
    // The torch goes to the front of all three lists, because one position across them describes
    // one reward. Types {1, 1}, indexes {1, 3} and values {999, 5} become {3, 1, 1}, {1, 1, 3} and
    // {2, 999, 5}.
    types.insert(types.begin(), kItem);
    idxs.insert(idxs.begin(), kTorch);
    values.insert(values.begin(), 2);
    row->clear_reward_type(types);
    row->clear_reward_idx(idxs);
    row->clear_reward_value(values);
    AddRow<Kestovar::BattleStage>(row, std::to_string(num), "-1");
    return row;
  }
  // The screen is handed over in a callback, so the harness steps for up to 5 seconds until it has
  // come. Init runs inside that callback with the arguments of this call.
  template <class T, class... A>
  T& OpenScreen(A... args) {
    T* screen = nullptr;
    root.UISystem().OpenUI<T>([&](T& s) {
      screen = &s;
      s.Init(args...);
    });
    EXPECT_TRUE(h.StepUntil([&] { return screen != nullptr; }, 5));
    return *screen;
  }
  static int ShownViews(const PopupBattleResultFire& popup) {
    int n = 0;
    for (const auto& view : popup.rewardItems) n += view && view->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
  static int Flights() {
    int n = 0;
    for (GoodEffect* effect : engine::FindObjectsOfType<GoodEffect>()) n += effect ? 1 : 0;
    return n;
  }

  InGameFire* bonfire = nullptr;
};

// The step is counted on opening. The second reading, two seconds later, shows that the popup's
// running time adds no further count.
TEST_F(FireResultTest, TheResultCountsTheDailyFireStepOnceAndShowsTheRewardsButTheTorch) {
  auto row = FireRow(4, {kCurrency, kCurrency}, {kMoney, kGems}, {999, 5});
  auto& popup = OpenScreen<PopupBattleResultFire>(row);
  EXPECT_EQ(quests->Total(DailyQuestType::SP_GetFire), 1);
  // Of the row's three rewards the torch is left out, so view 0 is the money and view 1 the gems.
  ASSERT_EQ(ShownViews(popup), 2);
  // The money the victory paid, not the table's.
  EXPECT_EQ(popup.rewardItems[0]->type, kCurrency);
  EXPECT_EQ(popup.rewardItems[0]->rewardText->text(),
            Kestovar::ItemReward::AmountText(kCurrency, kMoney, ProjectUtility::GetStageMoneyReward()));
  EXPECT_EQ(popup.rewardItems[1]->idx, kGems);
  h.StepSeconds(2);
  EXPECT_EQ(quests->Total(DailyQuestType::SP_GetFire), 1);
}

// Init runs twice on the same popup: with the torch alone, then with two rewards more than there
// are views, where the surplus must be dropped.
TEST_F(FireResultTest, ATorchOnlyRowShowsNoViewAndMoreRewardsThanViewsShowAsManyAsThereAre) {
  auto& popup = OpenScreen<PopupBattleResultFire>(FireRow(4, {}, {}, {}));
  EXPECT_EQ(ShownViews(popup), 0);
  const size_t views = popup.rewardItems.size();
  std::vector<int> types(views + 2, kCurrency), idxs(views + 2, kGems), values(views + 2, 1);
  popup.Init(FireRow(5, types, idxs, values));
  EXPECT_EQ(ShownViews(popup), static_cast<int>(views));
}

TEST_F(FireResultTest, OkWaitsOnePointOneSecondsOfGameTimeAndThenLeavesTheBattle) {
  auto row = FireRow(4, {kCurrency}, {kGems}, {5});
  // The page starts a real battle from this row, and FireRow sets no monsters.
  row->monster_idx({kMelee});
  row->appear_value({1});
  PageBattle* page = nullptr;
  root.UISystem().OpenUI<PageBattle>([&](PageBattle& p) { page = &p; });
  ASSERT_TRUE(h.StepUntil([&] { return page != nullptr; }, 5));
  page->Set(4, -1, false);
  h.StepSeconds(0.6);
  // The battle has come to its result; the field, without an army, would report one of its own.
  Field().OnResult = nullptr;
  page->EndBattle = true;
  engine::Time::timeScale(0.5f);
  auto& popup = OpenScreen<PopupBattleResultFire>(row);
  // At half speed two stepped seconds are 1.0 second of game time, short of 1.1; the next 0.4
  // bring it to 1.2 and the button unlocks.
  h.StepSeconds(2.0);
  EXPECT_FALSE(popup.okBtn->interactable());
  h.StepSeconds(0.4);
  EXPECT_TRUE(popup.okBtn->interactable());
  engine::Time::timeScale(1);
  popup.OnClickClose();
  h.StepSeconds(1);
  EXPECT_FALSE(popup.gameObject().activeInHierarchy());
  EXPECT_FALSE(page->gameObject().activeInHierarchy());
}

TEST_F(FireResultTest, TheDimFliesTheRewardsTwoFramesOnWithoutGrantingAndEndsWithTheBonfiresMerge) {
  // The victory has already paid the rewards, so a grant here would pay twice. Known balances make
  // it visible, during the flight and after the dim has closed.
  mode().Money().Value(engine::BigInteger(50));
  user().Cash.Value(7);
  auto row = FireRow(4, {kCurrency, kCurrency}, {kMoney, kGems}, {999, 5});
  auto& dim = OpenScreen<PopupFireDim>(row);
  ASSERT_TRUE(dim.fireAnim);
  EXPECT_EQ(dim.fire.get(), bonfire);
  EXPECT_EQ(Flights(), 0);
  ASSERT_TRUE(h.StepUntil([&] { return Flights() == 2; }, 1));
  EXPECT_EQ(mode().Money().Value(), engine::BigInteger(50));
  EXPECT_EQ(user().Cash.Value(), 7);
  // The show's event hands over to the bonfire, whose merge end closes the dim.
  ASSERT_TRUE(h.StepUntil([&] { return static_cast<bool>(bonfire->fireAnimEndEvent); }, 3));
  EXPECT_TRUE(dim.gameObject().activeInHierarchy());
  // The merge's end is raised by hand instead of waiting for the animation; it runs the event the
  // dim has left on the bonfire.
  bonfire->OnMergeAnimationEnd();
  h.StepSeconds(1);
  EXPECT_FALSE(dim.gameObject().activeInHierarchy());
  EXPECT_EQ(mode().Money().Value(), engine::BigInteger(50));
  EXPECT_EQ(user().Cash.Value(), 7);
}

TEST_F(FireResultTest, RewardsBeyondTheStartPointsStillFlyAndATorchOnlyRowFliesNothing) {
  auto& dim = OpenScreen<PopupFireDim>(FireRow(4, {}, {}, {}));
  h.StepSeconds(0.5);
  EXPECT_EQ(Flights(), 0);
  // The hidden screen has to stay alive, since its start points are counted below to size a row
  // with one reward too many.
  dim.Hide();
  h.StepSeconds(1);
  const size_t points = dim.rewardTransArr.size();
  std::vector<int> types(points + 1, kCurrency), idxs(points + 1, kGems), values(points + 1, 1);
  OpenScreen<PopupFireDim>(FireRow(5, types, idxs, values));
  EXPECT_TRUE(h.StepUntil([&] { return Flights() == static_cast<int>(points + 1); }, 1));
}

}  // namespace
