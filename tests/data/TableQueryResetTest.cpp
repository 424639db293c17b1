/*
 * Checks that cached table answers and the language source do not outlive an engine run. The inner
 * block fills them while a Harness is alive, and the checks after the block look at the state left
 * once the harness is destroyed.
 */
#include <gtest/gtest.h>

#include "data/tables/BarracksUnit.h"
#include "data/tables/BarracksUnitExtention.h"
#include "data/tables/BattleStage.h"
#include "data/tables/BattleStageExtention.h"
#include "data/tables/LocalizeExtention.h"
#include "engine/testing/Harness.h"
#include "tests/data/QueryTables.h"

using namespace Kestovar;

// The next engine run may load other tables and other player data: nothing cached survives it.
TEST(TableQueryResetTest, AnEngineRunTakesTheCachedAnswersWithIt) {
  {
    engine::testing::Harness harness;
    auto stage = std::make_shared<BattleStageData>();
    stage->chapter_group(1);
    stage->stage_num(1);
    stage->stage_sub(-1);
    BattleStage stages;
    FillTable(
        stages, {stage}, [](const BattleStageData& r) { return std::to_string(r.stage_num()); },
        [](const BattleStageData& r) { return std::to_string(r.stage_sub()); });
    // Fills the chapter-one cache with 1, so the later check for -1 sees a real reset and not a
    // value that was never set.
    ASSERT_EQ(BattleStageExtention::GetLastStage(stages), 1);
    BarracksUnitExtention::GetTypeUnitList(BarracksUnit(), 1, 1);
    LocalizeExtention::SetLanguageSource([] { return LocalizeExtention::LanguageJa; });
  }
  // These are static members shared by all callers; without the reset, the next run would get
  // answers worked out from tables that are gone.
  EXPECT_EQ(BattleStageExtention::Chapter_One_Last_Stage, -1);
  EXPECT_TRUE(BattleStageExtention::fireStageDict.empty());
  EXPECT_TRUE(BarracksUnitExtention::lineListDict.empty());
  EXPECT_EQ(LocalizeExtention::CurrentLanguage(), LocalizeExtention::LanguageKo);
}
