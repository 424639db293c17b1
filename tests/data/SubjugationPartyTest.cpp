/*
 * Checks how SubjugationParty::Gather condenses a hero table, the party slots with their hit
 * points and the owned heroes into the grades and counts it returns.
 */
#include <gtest/gtest.h>

#include "data/tables/HeroBasic.h"
#include "data/tables/SubjugationParty.h"
#include "tests/data/QueryTables.h"

using namespace Kestovar;

namespace {

std::shared_ptr<HeroBasicData> Hero(int32_t idx, int32_t grade) {
  auto row = std::make_shared<HeroBasicData>();
  row->idx(idx);
  row->grade(grade);
  return row;
}

}  // namespace

TEST(SubjugationPartyTest, GathersGradesLiveHeroesAndOwnedCounts) {
  HeroBasic heroes;
  FillTable(heroes, {Hero(1, 1), Hero(2, 3), Hero(3, 1), Hero(4, 2), Hero(5, 3)},
            [](const HeroBasicData& r) { return std::to_string(r.idx()); });
  // Slot 1 is empty, hero 2 has fallen, hero 3 sits beyond the hit-point list, hero 99 has no row.
  const auto party =
      SubjugationParty::Gather(heroes, {1, -1, 2, 99, 3}, {40, -1, 0, 12}, 17, {1, 2, 3, 4, 5, 99}, 30);
  // Hero 3 repeats grade 1, so the list holds it once. Fallen hero 2 still lends its grade 3,
  // while the empty slot and hero 99 add nothing.
  EXPECT_EQ(party.SlotGrades, (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(party.LiveHeroes, 2);  // hero 1 and hero 99
  EXPECT_EQ(party.OwnedByGrade, (std::array<int32_t, 3>{2, 1, 2}));
  EXPECT_EQ(party.UnitCount, 17);
  EXPECT_EQ(party.ArmyCap, 30);
  EXPECT_TRUE(party.HasSlotGrade(3));
  EXPECT_FALSE(party.HasSlotGrade(2));
}
