/*
 * Checks how the cost, gem log and subjugation reward helpers of ProjectUtility talk to the
 * screens, and how RewardInfo holds and converts its lists. The fixture replaces callbacks on the
 * shared RewardScreens object with recorders; a test sets balances or rows, calls a helper, then
 * compares its answer with what was recorded. Those callbacks outlive a single test, so the
 * fixture resets them when it is destroyed. RewardInfo is tested without the fixture because it
 * needs no player state.
 */
#include <gtest/gtest.h>

#include "core/ProjectUtility.h"
#include "core/RewardInfo.h"
#include "core/RewardScreens.h"
#include "data/player/HeroData.h"
#include "data/player/ItemData.h"
#include "data/player/SubjugationData.h"
#include "data/tables/SubjugationStage.h"
#include "tests/support/PlayerFixture.h"

using Kestovar::RewardScreens;

namespace {

using Kestovar::Config;

// Records what the cost and reward helpers ask of the screens.
class RecordedScreens : public PlayerFixture {
 protected:
  // The lambdas capture this, so they are valid only while this fixture object lives; the
  // destructor has to take them out of the shared screens again.
  RecordedScreens() {
    auto& s = RewardScreens::Current();
    s.OpenInsufficient = [this](int idx, int need) { insufficient.emplace_back(idx, need); };
    s.OpenInsufficientHero = [this](int hero) { insufficientHero.push_back(hero); };
    s.OpenRewardInfo = [this](const std::vector<int>& t, const std::vector<int>& i,
                              const std::vector<engine::BigInteger>& v, bool reward) {
      rewardInfo.push_back({t, i, v, reward});
    };
  }
  ~RecordedScreens() override { RewardScreens::Reset(); }

  // One reward popup request. Entries at the same position in types, idxs and values describe one
  // reward, and reward is the flag passed along with the lists.
  struct Shown {
    std::vector<int> types, idxs;
    std::vector<engine::BigInteger> values;
    bool reward;
  };
  std::vector<std::pair<int, int>> insufficient;
  std::vector<int> insufficientHero;
  std::vector<Shown> rewardInfo;
};

using CheckCostTest = RecordedScreens;

TEST_F(CheckCostTest, CurrencyShortfallsOpenThePopupExceptForGold) {
  mode().Money().Value(engine::BigInteger(100));
  mode().Material().Value(10);
  user().Cash.Value(5);
  user().Rune.Value(engine::BigInteger(7));
  struct Case {
    Config::CurrencyID id;
    // Both numbers are whole costs, not differences: enough equals the balance set above and
    // shortBy is one more, such as 10 and 11 for Material.
    int enough, shortBy;
    bool popup;
  };
  const Case cases[] = {
      {Config::CurrencyID::Money, 100, 101, false},
      {Config::CurrencyID::Material, 10, 11, true},
      {Config::CurrencyID::Cash, 5, 6, true},
      {Config::CurrencyID::Rune, 7, 8, true},
  };
  for (const auto& c : cases) {
    const int idx = static_cast<int>(c.id);
    insufficient.clear();
    EXPECT_TRUE(ProjectUtility::CheckCost(1, idx, engine::BigInteger(c.enough))) << idx;
    // The last argument false asks for the answer alone, so this shortfall must not be recorded.
    EXPECT_FALSE(ProjectUtility::CheckCost(1, idx, engine::BigInteger(c.shortBy), false)) << idx;
    EXPECT_TRUE(insufficient.empty()) << idx;
    EXPECT_FALSE(ProjectUtility::CheckCost(1, idx, engine::BigInteger(c.shortBy))) << idx;
    if (c.popup) {
      // The popup gets the full cost, not the missing part: with 10 Material and a cost of 11 it
      // is told 11.
      EXPECT_EQ(insufficient, (std::vector<std::pair<int, int>>{{idx, c.shortBy}})) << idx;
    } else {
      EXPECT_TRUE(insufficient.empty()) << idx;
    }
  }
  // Other currencies are not costs.
  EXPECT_FALSE(ProjectUtility::CheckCost(1, 101, engine::BigInteger(0)));
  // A cost of 0 would fit any balance, so the false answers come from the id 101 above and the
  // type 7 here.
  EXPECT_FALSE(ProjectUtility::CheckCost(7, 1, engine::BigInteger(0)));
}

// The cost is a BigInteger but the popup takes an int, so 90000000000 has to arrive as 2147483647
// instead of wrapping.
TEST_F(CheckCostTest, AHugeRuneCostReachesThePopupSaturated) {
  user().Cash.Value(1000000);
  EXPECT_FALSE(ProjectUtility::CheckCost(1, 4, engine::BigInteger::Parse("90000000000")));
  EXPECT_EQ(insufficient, (std::vector<std::pair<int, int>>{{4, 2147483647}}));
}

TEST_F(CheckCostTest, ItemsAndHeroCards) {
  // Even a cost of 0 fails while the item has no entry.
  EXPECT_FALSE(ProjectUtility::CheckCost(3, 301, engine::BigInteger(0)));  // never owned
  mode().ItemData().Add(std::make_shared<ItemData>(301, 2));
  EXPECT_TRUE(ProjectUtility::CheckCost(3, 301, engine::BigInteger(2)));
  EXPECT_FALSE(ProjectUtility::CheckCost(3, 301, engine::BigInteger(3)));

  EXPECT_FALSE(ProjectUtility::CheckCost(2, 1001, engine::BigInteger(1)));  // no record
  // The third constructor argument is the card count that type 2 costs are compared with, here 3.
  stage().HeroState[1001] = std::make_shared<HeroData>(1001, 1, 3, 0, 0, false, HeroData::TierList{},
                                                       HeroData::TierList{}, HeroData::TierList{}, std::vector<int>{},
                                                       std::vector<bool>{});
  EXPECT_TRUE(ProjectUtility::CheckCost(2, 1001, engine::BigInteger(3)));
  // Still empty, which also proves that the missing record above answered false without opening
  // the hero popup.
  EXPECT_TRUE(insufficientHero.empty());
  EXPECT_FALSE(ProjectUtility::CheckCost(2, 1001, engine::BigInteger(4)));
  EXPECT_EQ(insufficientHero, std::vector<int>{1001});
  EXPECT_TRUE(insufficient.empty());
}

TEST_F(CheckCostTest, WithoutThePopupAShortfallStillAnswersFalse) {
  RewardScreens::Reset();
  EXPECT_FALSE(ProjectUtility::CheckCost(1, 3, engine::BigInteger(1)));
}

using GemLogTest = RecordedScreens;

TEST_F(GemLogTest, ParametersInOrderAndTheSubjugationStage) {
  ProjectUtility::ConsumeCashLog(50, LogCostCashType::BuyEnergy2, true);
  bool subjugation = true;
  // Installed between the two calls, so just the second one logs stage 99999; the first logs stage
  // 1.
  RewardScreens::Current().IsSubjugationPage = [&] { return subjugation; };
  ProjectUtility::ConsumeCashLog(7, LogCostCashType::HeroRuneReset, false);
  ASSERT_EQ(events->size(), 2u);
  for (const auto& e : *events) {
    EXPECT_EQ(e.name, "m_use_gem");
    ASSERT_EQ(e.args.size(), 4u);
    EXPECT_EQ(e.args[0]._key, "stage");
    EXPECT_EQ(e.args[1]._key, "purchase_popup_type");
    EXPECT_EQ(e.args[2]._key, "puchase_idx");
    EXPECT_EQ(e.args[3]._key, "use_gem_count");
  }
  EXPECT_EQ((*events)[0].Param("stage"), "1");
  EXPECT_EQ((*events)[0].Param("purchase_popup_type"), "shop");
  EXPECT_EQ((*events)[0].Param("puchase_idx"), "6");
  EXPECT_EQ((*events)[0].Param("use_gem_count"), "50");
  EXPECT_EQ((*events)[1].Param("stage"), "99999");
  EXPECT_EQ((*events)[1].Param("purchase_popup_type"), "popup");
  EXPECT_EQ((*events)[1].Param("puchase_idx"), "31");
}

using SubjugationRewardTest = RecordedScreens;

TEST_F(SubjugationRewardTest, SumsPerRewardInFirstAppearanceOrder) {
  for (int order : {1, 2}) {
    auto row = std::make_shared<Kestovar::SubjugationStageData>();
    row->order(order);
    row->clear_reward_type({1, 3});
    row->clear_reward_idx({1, 301});
    // Stage 1 gives 100 of reward (1, 1) and 1 of (3, 301), stage 2 gives 100 and 2, so the sums
    // are 200 and 3.
    row->clear_reward_value({100, order});
    AddRow<Kestovar::SubjugationStage>(row, std::to_string(order));
  }
  auto& cleared = mode().Subjugation()->ClearedStageList;
  ProjectUtility::ShowSubjugationReward(true);
  EXPECT_TRUE(rewardInfo.empty());

  cleared = {1, 2, 77};  // 77 has no row
  ProjectUtility::ShowSubjugationReward(false);
  ASSERT_EQ(rewardInfo.size(), 1u);
  EXPECT_EQ(rewardInfo[0].types, (std::vector<int>{1, 3}));
  EXPECT_EQ(rewardInfo[0].idxs, (std::vector<int>{1, 301}));
  EXPECT_EQ(rewardInfo[0].values, (std::vector<engine::BigInteger>{engine::BigInteger(200), engine::BigInteger(3)}));
  EXPECT_FALSE(rewardInfo[0].reward);
  // Called with false, the helper leaves the list as it was, including 77; the call with true
  // below empties it.
  EXPECT_EQ(cleared.size(), 3u);
  ProjectUtility::ShowSubjugationReward(true);
  EXPECT_TRUE(cleared.empty());
}

TEST(RewardInfoTest, IntAmountsAndAdoptedLists) {
  RewardInfo info;
  EXPECT_TRUE(info.IsEmpty());
  info.Set(1, 1, engine::BigInteger(5));
  info.Set(1, 2, engine::BigInteger(2147483646));
  // 2147483647 itself already counts as too large and becomes -1; the largest amount kept is
  // 2147483646.
  info.Set(1, 3, engine::BigInteger(2147483647));
  info.Set(1, 4, engine::BigInteger::Parse("99999999999"));
  EXPECT_EQ(info.rewardValueInt(), (std::vector<int>{5, 2147483646, -1, -1}));

  auto types = std::make_shared<std::vector<int>>(std::vector<int>{1});
  auto idxs = std::make_shared<std::vector<int>>(std::vector<int>{3});
  auto values = std::make_shared<std::vector<engine::BigInteger>>(std::vector<engine::BigInteger>{engine::BigInteger(9)});
  RewardInfo adopted(types, idxs, values);
  // The object shares the caller's vectors instead of copying them, so entries added after
  // construction must show up in it.
  types->push_back(3);
  idxs->push_back(301);
  values->push_back(engine::BigInteger(1));
  EXPECT_EQ(adopted.rewardType->size(), 2u);
  EXPECT_EQ(adopted.rewardValueInt(), (std::vector<int>{9, 1}));
}

}  // namespace
