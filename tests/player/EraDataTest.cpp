/*
 * Checks the era, its item stock and the quest pass kept in the stage's era record. Tests build
 * small Era and QuestPass tables, drive the record through its methods or reactive properties, and
 * compare the plain fields, events and notification counts. Raising an era reads the row of the
 * next era, and gaining a pass level reads the row of the next level, so the rows decide both the
 * price and where progress stops.
 */
#include "data/player/EraData.h"

#include "data/tables/Era.h"
#include "data/tables/QuestPass.h"
#include "heroes_shop/ShopSystem.h"
#include "tests/support/PlayerFixture.h"

namespace {

class EraDataTest : public PlayerFixture {
 protected:
  // Each pair is an era index and the items taken on entering that era.
  void Eras(std::initializer_list<std::pair<int, int>> idxAndItems) {
    for (auto [idx, items] : idxAndItems) {
      auto row = std::make_shared<Kestovar::EraData>();
      row->idx(idx);
      row->item_value(items);
      AddRow<Kestovar::Era>(row, std::to_string(idx));
    }
  }
  void Pass(int level, int count) {
    auto row = std::make_shared<Kestovar::QuestPassData>();
    row->level(level);
    row->quest_count(count);
    AddRow<Kestovar::QuestPass>(row, std::to_string(level));
  }
  EraData& era() { return *stage().EraState; }
};

TEST_F(EraDataTest, ShortTorchesStillRaiseTheEraAndEmptyTheFire) {
  Eras({{1, 0}, {2, 10}, {3, 20}});
  // IncreaseEra does not refuse a short stock: 7 items against a price of 10 leave 0, not -3.
  // Later 25 against 20 leave 5.
  era().AddEraItem(7);
  era().IncreaseEra();
  EXPECT_EQ(era().CurrentEra, 2);
  EXPECT_EQ(era().EraItem, 0);
  ASSERT_EQ(events->size(), 1u);
  EXPECT_EQ((*events)[0].name, "m_era_change");
  EXPECT_EQ((*events)[0].Param("stage"), "1");
  EXPECT_EQ((*events)[0].Param("era_idx"), "2");
  era().AddEraItem(25);
  era().IncreaseEra();
  EXPECT_EQ(era().CurrentEra, 3);
  EXPECT_EQ(era().EraItem, 5);
}

TEST_F(EraDataTest, NoEraPastTheLastRowOrAcrossAGap) {
  Eras({{1, 0}, {2, 10}, {4, 10}});  // no row 3
  era().AddEraItem(50);
  // From era 2 the next row is missing although 4 exists, so the era stays, the 50 items are kept
  // and an error is logged.
  era().CurrentEraProperty.Value(2);
  era().IncreaseEra();
  EXPECT_EQ(era().CurrentEra, 2);
  EXPECT_EQ(era().EraItem, 50);
  EXPECT_EQ(log.Errors(), 1);
  era().CurrentEraProperty.Value(4);
  era().IncreaseEra();
  EXPECT_EQ(era().CurrentEra, 4);
  EXPECT_EQ(era().EraItem, 50);
  EXPECT_TRUE(events->empty());
}

TEST_F(EraDataTest, QuestClearGainsAtMostOnePassLevelPerCall) {
  Pass(1, 4);
  Pass(2, 4);
  // 2 + 3 = 5 pays the 4 of level 1 and leaves 1. Then 1 + 10 = 11 pays the 4 of level 2 and
  // leaves 7.
  era().QuestClearCountProperty.Value(2);
  era().QuestClear(3);
  EXPECT_EQ(era().PassLevel, 1);
  EXPECT_EQ(era().QuestClearCount, 1);
  era().QuestClear(10);
  EXPECT_EQ(era().PassLevel, 2);
  EXPECT_EQ(era().QuestClearCount, 7);
  era().QuestClear(1);  // no level 3: keeps counting
  EXPECT_EQ(era().PassLevel, 2);
  EXPECT_EQ(era().QuestClearCount, 8);
}

TEST_F(EraDataTest, PassRewardsWaitingForThePremiumPass) {
  era().PassLevelProperty.Value(2);
  era().SetLevelRewardInfo(1, 0, true);
  era().SetLevelRewardInfo(1, 1, true);
  // Level 2 has only column 0 collected; its column 1 becomes available with the premium pass, and
  // an active tutorial hides it again.
  era().SetLevelRewardInfo(2, 0, true);
  EXPECT_FALSE(era().HasGetablePassReward());
  root.ShopSystem().premiumPass = true;
  EXPECT_TRUE(era().HasGetablePassReward());
  tutorial->active = "2";
  EXPECT_FALSE(era().HasGetablePassReward());
  EXPECT_EQ(notifications->Count(Category::PassRewardGetable), 3);
}

TEST_F(EraDataTest, RewardFlagsOutsideTheTwoColumnsChangeNothing) {
  era().SetLevelRewardInfo(3, 2, true);
  EXPECT_EQ(era().LevelRewardInfo.size(), 0u);
  EXPECT_EQ(notifications->Count(Category::PassRewardGetable), 0);
  // Reading an absent level creates its pair of false flags, while the rejected write above
  // created nothing.
  EXPECT_EQ(era().GetLevelRewardInfo(3), (std::vector<bool>{false, false}));
  EXPECT_EQ(era().LevelRewardInfo.size(), 1u);
}

TEST_F(EraDataTest, SavedRewardFlagsSkipEmptyLists) {
  // Flag lists are keyed from level 1 by position, so the empty second list leaves out key 2.
  EraData loaded(3, 2, 1, 4, {1, 2, 3}, {{true, false}, {}, {true, true}});
  EXPECT_EQ(loaded.CurrentEraProperty.Value(), 3);
  EXPECT_EQ(loaded.EraItemProperty.Value(), 4);
  EXPECT_EQ(loaded.LevelRewardInfo.size(), 2u);
  EXPECT_FALSE(loaded.LevelRewardInfo.contains(2));
}

TEST_F(EraDataTest, ResetQuestCountAsksForASave) {
  era().QuestClearCountProperty.Value(3);
  era().ResetQuestCount();
  EXPECT_EQ(era().QuestClearCount, 0);
  EXPECT_TRUE(user().saving);
}

}  // namespace
