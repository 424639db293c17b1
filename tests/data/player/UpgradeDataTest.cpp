/*
 * Checks how research and barracks levels behave on small hand-made rows. Init marks units with an
 * open cost of -1 as researched, level changes reach a subscriber, and a finished research
 * renumbers units already in the army.
 */
#include "data/player/UpgradeData.h"

#include "data/player/UnitData.h"
#include "data/tables/BarracksUnit.h"
#include "tests/data/player/RecordFixture.h"

namespace {

class UpgradeDataTest : public RecordFixture {
 protected:
  void Unit(int idx, int barracks, int openCost) {
    auto row = std::make_shared<Kestovar::BarracksUnitData>();
    row->idx(idx);
    row->barracks_idx(barracks);
    row->open_cost(engine::BigInteger(openCost));
    AddRow<Kestovar::BarracksUnit>(row, std::to_string(idx));
  }
  UpgradeData& upgrade() { return *stage().UpgradeData; }
};

TEST_F(UpgradeDataTest, InitMarksFreeUnitsAndBindsOnce) {
  Unit(101, 1, -1);
  Unit(102, 1, 500);
  Unit(9001, 1, -1);
  upgrade().Init();
  upgrade().Init();
  EXPECT_TRUE(upgrade().IsResearchComplete(101));
  EXPECT_FALSE(upgrade().IsResearchComplete(102));
  EXPECT_EQ(upgrade().GetResearchCompList(1), std::vector<int>{101});  // 9000 and above never count
  std::vector<int> levels;
  auto sub = upgrade().ObserveLevelChange.Subscribe([&](const int& v) { levels.push_back(v); });
  upgrade().IncreaseLevel(2, 2);
  upgrade().IncreaseLevel(7, 1);
  // The subscriber first gets three levels of 1, then the ranged level going from 1 to 3 in one
  // message. A second binding by the repeated Init would send more, and barracks 7 sends nothing.
  EXPECT_EQ(levels, (std::vector<int>{1, 1, 1, 3}));
  EXPECT_EQ(upgrade().RangedLevel, 3);
  EXPECT_EQ(upgrade().GetLevel(7), 0);
  EXPECT_EQ(upgrade().GetLevelProperty(0), nullptr);
  sub.Dispose();
}

TEST_F(UpgradeDataTest, ResearchRenumbersTheArmyLine) {
  upgrade().Init();
  for (int idx : {100, 150, 199, 201}) stage().AddUnit(idx, 1, true);
  // Units 100, 150 and 199 become 103, while 201 keeps its number.
  upgrade().ResearchComplete(103);
  EXPECT_TRUE(upgrade().IsResearchComplete(103));
  std::vector<int> army;
  for (const auto& unit : stage().UnitList) army.push_back(unit->idx);
  EXPECT_EQ(army, (std::vector<int>{103, 103, 103, 201}));
}

}  // namespace
