/*
 * Checks the grade a gacha group gives, either confirmed or drawn by rate, with -1 when there is
 * nothing to give.
 */
#include <gtest/gtest.h>

#include "data/tables/RandomHero.h"
#include "data/tables/RandomHeroExtention.h"
#include "engine/system/Random.h"
#include "tests/data/QueryTables.h"

using namespace Kestovar;

namespace {

std::shared_ptr<RandomHeroData> Group(int32_t idx, std::vector<int32_t> grades, std::vector<int32_t> rates) {
  auto row = std::make_shared<RandomHeroData>();
  row->idx(idx);
  row->grade(std::move(grades));
  row->rate(std::move(rates));
  return row;
}

}  // namespace

TEST(RandomHeroExtentionTest, GradeOfAGachaGroup) {
  RandomHero table;
  FillTable(table,
            {Group(1, {1, 3, 2}, {0, 0, 0}), Group(2, {1, 2, 3}, {0, 10, 0}), Group(3, {}, {}),
             Group(4, {1, 3}, {0})},  // the grade 3 has no rate beside it
            [](const RandomHeroData& r) { return std::to_string(r.idx()); });
  engine::Random::InitState(7);
  struct Case {
    int32_t group;
    bool confirmation;
    int32_t expected;
  };
  // Group 1 has the grades 1, 3 and 2 with zero rates: confirmation gives the highest, 3, while a
  // draw finds no weight and gives -1. Group 2 can only draw 2, the one grade with a rate. Group 9
  // has no row.
  for (const Case& c :
       {Case{1, true, 3}, Case{1, false, -1}, Case{2, false, 2}, Case{2, true, 3}, Case{3, true, -1},
        Case{3, false, -1}, Case{4, false, -1}, Case{9, true, -1}, Case{9, false, -1}}) {
    EXPECT_EQ(RandomHeroExtention::GetGrade(table, c.group, c.confirmation), c.expected)
        << "group " << c.group << (c.confirmation ? " confirmed" : "");
  }
}
