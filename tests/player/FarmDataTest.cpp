/*
 * Checks the farm record: hiring order, level limit and the timed treasure hunt. The hunt tests
 * set the shared game clock, then run the root's TreasureTimer by hand through Tick, so nothing
 * ends until a test ticks. The timer is registered by starting a hunt or by constructing a record
 * with a running one.
 */
#include "data/player/FarmData.h"

#include "core/TimerSystem.h"
#include "data/tables/Farm.h"
#include "data/tables/FarmUpgrade.h"
#include "tests/support/PlayerFixture.h"

namespace {

class FarmDataTest : public PlayerFixture {
 protected:
  // One tick of the root's one-second timers, on a copy as the tick runs them.
  void Tick() {
    // The callback clears TreasureTimer when the hunt ends; calling a copy keeps the function
    // alive until it returns.
    auto timer = root.TimerSystem().TreasureTimer;
    if (timer) timer();
  }
  void At(int hour, int minute, int second) {
    TimeSystem::standardTime = engine::DateTime(2024, 3, 5, hour, minute, second, 0, engine::DateTimeKind::Local);
  }
};

TEST_F(FarmDataTest, HiringStopsOneAfterTheLastFarmer) {
  for (int order : {1, 2, 3, 4, 5}) {
    auto row = std::make_shared<Kestovar::FarmData>();
    row->order(order);
    AddRow<Kestovar::Farm>(row, std::to_string(order));
  }
  auto& farm = *stage().FarmState;
  farm.NextOrderProperty.Value(5);
  farm.IncreaseOrder();
  EXPECT_EQ(farm.NextOrder, 6);
  farm.IncreaseOrder();
  EXPECT_EQ(farm.NextOrder, 6);
}

TEST_F(FarmDataTest, LevelStopsAtTheHighestFarmUpgrade) {
  // The rows are added out of order so that the limit has to come from the highest level, not from
  // the last row.
  for (int level : {1, 3, 2}) {
    auto row = std::make_shared<Kestovar::FarmUpgradeData>();
    row->level(level);
    AddRow<Kestovar::FarmUpgrade>(row, std::to_string(level));
  }
  auto& farm = *stage().FarmState;
  for (int i = 0; i < 4; ++i) farm.IncreaseLevel();
  EXPECT_EQ(farm.Level, 3);
  EXPECT_EQ(farm.maxLevel, 3);
}

TEST_F(FarmDataTest, TreasureHuntEndsAtTheFirstTickAfterItsTime) {
  Define("farm_treasure_time", 600);
  At(12, 0, 0);
  auto& farm = *stage().FarmState;
  farm.StartTreasureHunt();
  EXPECT_TRUE(farm.TreasureHuntProperty.Value());
  EXPECT_TRUE(farm.IsTreasureTime());
  // A hunt of 600 s started at 12:00:00 is still running at exactly 12:10:00; the clock must be
  // past the end.
  At(12, 10, 0);
  Tick();
  EXPECT_TRUE(farm.TreasureHuntProperty.Value());
  At(12, 10, 1);
  Tick();
  EXPECT_FALSE(farm.TreasureHuntProperty.Value());
  EXPECT_TRUE(farm.TreasureDoneProperty.Value());
  EXPECT_FALSE(static_cast<bool>(root.TimerSystem().TreasureTimer));
  farm.EndTreasureHunt();
  EXPECT_FALSE(farm.IsTreasureTime());
}

TEST_F(FarmDataTest, ASavedHuntGoesOnAfterLoading) {
  Define("farm_treasure_time", 600);
  At(12, 0, 0);
  stage().FarmState->StartTreasureHunt();
  At(12, 5, 0);
  auto& saved = *stage().FarmState;
  // With the old timer cleared, the one found below can only come from the loaded record's
  // constructor. The saved end time still holds, so the hunt ends 600 s after its start, not after
  // loading.
  root.TimerSystem().TreasureTimer = nullptr;
  FarmData loaded(saved.NextOrder, saved.Level, saved.treasureEndTime, saved.treasureObjIdx, false, true, false,
                  0, 0);
  ASSERT_TRUE(static_cast<bool>(root.TimerSystem().TreasureTimer));
  At(12, 10, 1);
  Tick();
  EXPECT_TRUE(loaded.TreasureDoneProperty.Value());
}

TEST_F(FarmDataTest, ADroppedRecordIsNeverCalledBack) {
  {
    // A record with a running hunt is destroyed at the end of the scope, so a later tick must not
    // reach it.
    FarmData hunting(1, 1, 0, 0, false, true, false, 0, 0);
  }
  Tick();  // the record is gone: nothing happens
  SUCCEED();
}

}  // namespace
