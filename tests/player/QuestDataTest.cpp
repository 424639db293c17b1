/*
 * Checks the main quest, the accumulated progress and the daily draw in the quest record. The
 * daily tests fill the QuestDaily table, seed the random generator where several draws are
 * compared, and count what ResetDailyQuest leaves in DailyQuestValue. The main quest tests follow
 * how a quest order leads to a progress property, and how the plain fields and their reactive
 * copies stay in step once Init has linked them.
 */
#include <set>

#include "data/player/EraData.h"
#include "data/player/QuestData.h"
#include "data/tables/BattleStage.h"
#include "data/tables/Quest.h"
#include "data/tables/QuestBasic.h"
#include "data/tables/QuestDaily.h"
#include "tests/support/PlayerFixture.h"

using engine::BigInteger;

namespace {

class QuestDataTest : public PlayerFixture {
 protected:
  QuestData& quest() { return *mode().QuestData(); }
  void Daily(int idx, int era, bool ad) {
    auto row = std::make_shared<Kestovar::QuestDailyData>();
    row->idx(idx);
    row->era_idx(era);
    row->reward_ad(ad ? 1 : 0);
    AddRow<Kestovar::QuestDaily>(row, std::to_string(idx));
  }
  // Ad quests 1..ads and other quests 101..101+others-1 in era 1, plus some of a later era.
  void Pool(int ads, int others) {
    for (int i = 0; i < ads; ++i) Daily(1 + i, 1, true);
    for (int i = 0; i < others; ++i) Daily(101 + i, 1, false);
    // These rows belong to eras 2 and 3 and must stay out of the draw while the current era is 1.
    for (int i = 0; i < 4; ++i) Daily(50 + i, 2, true);
    for (int i = 0; i < 4; ++i) Daily(150 + i, 3, false);
  }
  // Looks up the table row of each drawn quest, so the drawn keys must exist in the table; a
  // leftover key without a row would be dereferenced as null.
  int DrawnWith(bool ad) {
    auto table = tables->GetTable<Kestovar::QuestDaily>();
    int n = 0;
    for (const auto& [idx, entry] : quest().DailyQuestValue)
      n += (table->GetData(idx)->reward_ad() == 1) == ad;
    return n;
  }
};

TEST_F(QuestDataTest, DailyResetDrawsFiveAdAndEightOtherQuestsOfTheEra) {
  Pool(7, 10);
  for (uint32_t seed : {1u, 2u, 3u, 99u}) {
    engine::Random::InitState(seed);
    // An entry from the day before, with no table row. The reset has to remove it, or the count
    // would be 14 instead of 5 + 8 = 13.
    quest().DailyQuestValue[999] = std::make_shared<DailyQuestValueData>();
    quest().ResetDailyQuest();
    ASSERT_EQ(quest().DailyQuestValue.size(), 13u) << seed;
    EXPECT_EQ(DrawnWith(true), 5);
    EXPECT_EQ(DrawnWith(false), 8);
    auto table = tables->GetTable<Kestovar::QuestDaily>();
    for (const auto& [idx, entry] : quest().DailyQuestValue) {
      EXPECT_LE(table->GetData(idx)->era_idx(), 1) << idx;
      EXPECT_EQ(entry->prop.Value(), BigInteger(0));
      EXPECT_FALSE(entry->receive);
    }
  }
  // One round of subscriptions for each reset, so four seeds give four.
  EXPECT_EQ(quests->subscribes, 4);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

TEST_F(QuestDataTest, DailyResetFollowsTheCurrentEra) {
  Pool(5, 8);
  // Era 3 opens the rows of eras 1 to 3: 5 + 4 ad quests and 8 + 4 others. A single draw of 5 and
  // 8 may miss a given row, so the results of 40 seeds are gathered.
  stage().EraState->CurrentEra = 3;
  std::set<int> seen;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    engine::Random::InitState(seed);
    quest().ResetDailyQuest();
    for (const auto& [idx, entry] : quest().DailyQuestValue) seen.insert(idx);
  }
  EXPECT_TRUE(seen.count(50) && seen.count(153)) << "rows of later eras are drawn once the era allows them";
}

// Too few quests open to the era would make the draw go on for ever: it takes what there is.
TEST_F(QuestDataTest, DailyResetWithAShortPoolTakesEveryEligibleQuestAndEnds) {
  Pool(3, 2);
  quest().ResetDailyQuest();
  EXPECT_EQ(quest().DailyQuestValue.size(), 5u);
  EXPECT_EQ(DrawnWith(true), 3);
  EXPECT_EQ(DrawnWith(false), 2);
  // One warning for each kind that falls short: 3 of 5 ad quests and 2 of 8 others.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
  EXPECT_EQ(log.Errors(), 0);
  EXPECT_EQ(quests->subscribes, 1);
}

TEST_F(QuestDataTest, DailyResetWithoutTheTableLeavesNoQuests) {
  // The old quest is dropped even though there is nothing to draw in its place.
  quest().DailyQuestValue[3] = std::make_shared<DailyQuestValueData>();
  quest().ResetDailyQuest();
  EXPECT_TRUE(quest().DailyQuestValue.empty());
  EXPECT_EQ(log.Errors(), 0);
}

TEST_F(QuestDataTest, ClearingADailyQuestTwiceCountsSavesAndReportsOnce) {
  // The event takes its chapter from this row, found by the stage number and sub-stage of the
  // current stage.
  auto row = std::make_shared<Kestovar::BattleStageData>();
  row->chapter_group(2);
  row->stage_num(12);
  row->stage_sub(-1);
  AddRow<Kestovar::BattleStage>(row, "12", "-1");
  stage().AddStageData({12, -1});
  quest().DailyQuestValue[103] = std::make_shared<DailyQuestValueData>();

  quest().ClearDailyQuest(103);
  EXPECT_TRUE(quest().GetDailyData(103)->receive);
  EXPECT_TRUE(user().saving);
  // Lowered by hand so that a second save request from the repeated call would be seen.
  user().saving = false;
  quest().ClearDailyQuest(103);

  EXPECT_FALSE(user().saving);
  EXPECT_EQ(quests->Total(DailyQuestType::SP_ClearDailyQuest), 1);
  EXPECT_EQ(quests->added.size(), 1u);
  ASSERT_EQ(events->size(), 1u);
  EXPECT_EQ((*events)[0].name, "m_day_quest");
  EXPECT_EQ((*events)[0].Param("chapter"), "2");
  EXPECT_EQ((*events)[0].Param("stage"), "12");
  EXPECT_EQ((*events)[0].Param("idx"), "103");
}

TEST_F(QuestDataTest, ClearingAnUndrawnDailyQuestDoesNothing) {
  quest().ClearDailyQuest(7);
  EXPECT_EQ(quest().GetDailyData(7), nullptr);
  EXPECT_TRUE(quests->added.empty());
  EXPECT_TRUE(events->empty());
  EXPECT_FALSE(user().saving);
}

TEST_F(QuestDataTest, AccumulatedProgressIsCreatedOnceAndKept) {
  auto& first = quest().GetAccQV(11);
  first.Value(BigInteger(40));
  // The same object must come back each time, since holders of the reference would otherwise
  // follow stale progress.
  EXPECT_EQ(&quest().GetAccQV(11), &first);
  EXPECT_EQ(quest().GetAccQV(11).Value(), BigInteger(40));
  // A key holding a null pointer is treated like a missing one and gets a new value of 0.
  quest().QuestValues[12] = nullptr;
  EXPECT_EQ(quest().GetAccQV(12).Value(), BigInteger(0));
  EXPECT_NE(quest().QuestValues[12], nullptr);
}

TEST_F(QuestDataTest, TheMainQuestFollowsItsOwnOrAccumulatedProgress) {
  auto basic = [&](int idx, int type) {
    auto row = std::make_shared<Kestovar::QuestBasicData>();
    row->idx(idx);
    row->type(type);
    AddRow<Kestovar::QuestBasic>(row, std::to_string(idx));
  };
  auto order = [&](int order, int type) {
    // This is the table row type, not the player record of the same name.
    auto row = std::make_shared<Kestovar::QuestData>();
    row->quest_order(order);
    row->quest_type(type);
    AddRow<Kestovar::Quest>(row, std::to_string(order));
  };
  basic(5, 1);
  basic(6, 0);
  order(1, 5);
  order(2, 6);
  order(3, 7);  // a kind without a QuestBasic row accumulates
  // Order 1 leads to kind 5, whose type 1 uses the quest's own counter. Kind 6 has type 0 and uses
  // the accumulated value. Order 4 has no row, so there is no property.
  EXPECT_EQ(quest().GetProperty(1), &quest().NoneAccQuestValue);
  EXPECT_EQ(quest().GetProperty(2), &quest().GetAccQV(6));
  EXPECT_EQ(quest().GetProperty(3), &quest().GetAccQV(7));
  EXPECT_EQ(quest().GetProperty(4), nullptr);
}

TEST_F(QuestDataTest, NextQuestAdvancesThroughTheReactiveCopies) {
  quest().CurQuestOrder = 4;
  quest().ReceivedReward = true;
  // Init copies the plain fields into the reactive ones, so 4 and true must be set before it.
  quest().Init();
  EXPECT_EQ(quest().CurQuestOrderProperty.Value(), 4);
  EXPECT_TRUE(quest().ReceivedRewardProperty.Value());
  quest().NoneAccQuestValue.Value(BigInteger(9));

  quest().NextQuest();
  EXPECT_EQ(quest().CurQuestOrder, 5);
  EXPECT_FALSE(quest().ReceivedReward);
  EXPECT_EQ(quest().NoneAccQuestValue.Value(), BigInteger(0));

  quest().Init();  // the loader and the new-game reset may both run it
  // After the second Init, a write to the property must still reach the plain field.
  quest().CurQuestOrderProperty.Value(6);
  EXPECT_EQ(quest().CurQuestOrder, 6);
}

TEST_F(QuestDataTest, CloneCarriesTheMainQuestAndSharesTheAccumulatedProgress) {
  quest().CurQuestOrder = 3;
  quest().GetAccQV(2).Value(BigInteger(17));
  quest().DailyQuestValue[1] = std::make_shared<DailyQuestValueData>();
  auto copy = quest().Clone();
  EXPECT_EQ(copy->CurQuestOrder, 3);
  // Both records point to the same progress object, so a change through either one shows in the
  // other. The daily quests are left out of the copy.
  EXPECT_EQ(&copy->GetAccQV(2), &quest().GetAccQV(2));
  EXPECT_TRUE(copy->DailyQuestValue.empty());
}

}  // namespace
