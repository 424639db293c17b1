/*
 * Checks the daily dungeon record against two defined times, 600 for a new day and 300 for the
 * extra grant. Reset restores time, wave, points and the AddTimeChance flag; AddRemainTime adds
 * time only while that flag is off and then sets it.
 */
#include "data/player/DungeonData.h"
#include "tests/data/player/RecordFixture.h"

namespace {

class DungeonDataTest : public RecordFixture {
 protected:
  DungeonDataTest() {
    Define("daily_dungeon_admission_time", 600);
    Define("daily_dungeon_additional_admission_time", 300);
  }
  DungeonData& dungeon() { return *mode().DungeonData(); }
};

TEST_F(DungeonDataTest, ANewDayStartsTheDungeonAfresh) {
  dungeon().RemainTime.Value(12);
  dungeon().Wave.Value(8);
  dungeon().NormalMonsterPoint.Value(5);
  dungeon().MiddleMonsterPoint.Value(6);
  dungeon().BossMonsterPoint.Value(7);
  dungeon().AddTimeChance.Value(true);
  dungeon().Reset();
  EXPECT_EQ(dungeon().RemainTime.Value(), 600);
  EXPECT_EQ(dungeon().Wave.Value(), 1);
  EXPECT_EQ(dungeon().NormalMonsterPoint.Value(), 0);
  EXPECT_EQ(dungeon().MiddleMonsterPoint.Value(), 0);
  EXPECT_EQ(dungeon().BossMonsterPoint.Value(), 0);
  EXPECT_FALSE(dungeon().AddTimeChance.Value());
}

TEST_F(DungeonDataTest, TheExtraTimeIsGivenOncePerDay) {
  dungeon().Reset();
  dungeon().RemainTime.Value(100);
  dungeon().AddRemainTime();
  EXPECT_EQ(dungeon().RemainTime.Value(), 400);
  EXPECT_TRUE(dungeon().AddTimeChance.Value());
  // The flag is set by now, so the time stays at 400 instead of rising to 700.
  dungeon().AddRemainTime();
  EXPECT_EQ(dungeon().RemainTime.Value(), 400);
  dungeon().Reset();
  dungeon().AddRemainTime();
  // Reset put the time back to 600 and cleared the flag, so the grant counts again: 600 + 300.
  EXPECT_EQ(dungeon().RemainTime.Value(), 900);
}

}  // namespace
