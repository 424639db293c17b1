/*
 * Checks which buffs can help a party and how one is drawn for a place. CanApply judges a single
 * buff against the party, and GetFixBuffIdx draws by weight among the buffs of the place that can
 * be used, giving -1 when none can be drawn. The party is plain numbers, so each case sets just
 * the counts its rule looks at.
 */
#include <gtest/gtest.h>

#include "data/tables/SubjugationBuff.h"
#include "data/tables/SubjugationBuffExtention.h"
#include "data/tables/SubjugationParty.h"
#include "tests/data/QueryTables.h"

using namespace Kestovar;

namespace {

// As the cases below show, character 1 is a unit buff and 2 a hero buff, and buff type 4 adds
// units or heroes. For hero buffs property -999 means any hero, and 4, 5 and 6 mean grades 1, 2
// and 3.
std::shared_ptr<SubjugationBuffData> Buff(int32_t idx, int32_t character, int32_t property, int32_t buffType,
                                          int32_t value, int32_t location = 1, int32_t rate = 10) {
  auto row = std::make_shared<SubjugationBuffData>();
  row->idx(idx);
  row->character_type(character);
  row->property_type(property);
  row->buff_type(buffType);
  row->buff_value(value);
  row->buff_choice_location(location);
  row->rate(rate);
  return row;
}

// The owned counts are for grades 1, 2 and 3 in that order. They are not derived from the slot
// grades, so a case has to set both where both matter.
SubjugationParty Party(std::vector<int32_t> grades, int32_t live, std::array<int32_t, 3> owned, int32_t units,
                       int32_t cap = 30) {
  SubjugationParty p;
  p.SlotGrades = std::move(grades);
  p.LiveHeroes = live;
  p.OwnedByGrade = owned;
  p.UnitCount = units;
  p.ArmyCap = cap;
  return p;
}

}  // namespace

TEST(SubjugationBuffExtentionTest, WhichBuffsCanHelpTheParty) {
  struct Case {
    const char* name;
    std::shared_ptr<SubjugationBuffData> buff;
    SubjugationParty party;
    bool expected;
  };
  // Units must stay below the cap of 30: 24 + 5 = 29 passes, 25 + 5 = 30 does not. Live heroes may
  // reach 7: 5 + 2 passes, 6 + 2 does not. Adding heroes of one grade also needs that many owned,
  // so 2 heroes with 1 owned fails.
  const std::vector<Case> cases = {
      {"unit buff", Buff(1, 1, 0, 2, 5), Party({}, 0, {}, 29), true},
      {"more units with room", Buff(1, 1, 0, 4, 5), Party({}, 0, {}, 24), true},
      {"more units at cap - 5", Buff(1, 1, 0, 4, 5), Party({}, 0, {}, 25), false},
      {"hero buff for any hero", Buff(1, 2, -999, 1, 5), Party({}, 0, {}, 0), true},
      {"grade-2 buff with a grade-2 hero slotted", Buff(1, 2, 5, 1, 5), Party({1, 2}, 2, {}, 0), true},
      {"grade-3 buff without a grade-3 hero", Buff(1, 2, 6, 1, 5), Party({1, 2}, 2, {}, 0), false},
      {"add 2 heroes with 5 live", Buff(1, 2, -999, 4, 2), Party({}, 5, {}, 0), true},
      {"add 2 heroes with 6 live", Buff(1, 2, -999, 4, 2), Party({}, 6, {}, 0), false},
      {"add 1 hero with 6 live", Buff(1, 2, -999, 4, 1), Party({}, 6, {}, 0), true},
      {"add 1 hero with 7 live", Buff(1, 2, -999, 4, 1), Party({}, 7, {}, 0), false},
      {"add 2 grade-1 heroes owning 2", Buff(1, 2, 4, 4, 2), Party({}, 3, {2, 0, 0}, 0), true},
      {"add 2 grade-2 heroes owning 1", Buff(1, 2, 5, 4, 2), Party({}, 3, {5, 1, 5}, 0), false},
      {"add 1 grade-3 hero owning 1", Buff(1, 2, 6, 4, 1), Party({}, 3, {0, 0, 1}, 0), true},
      {"add heroes of an unknown kind", Buff(1, 2, 7, 4, 1), Party({}, 0, {9, 9, 9}, 0), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SubjugationBuffExtention::CanApply(*c.buff, c.party), c.expected) << c.name;
}

TEST(SubjugationBuffExtentionTest, DrawsOnlyAmongTheUsableBuffsOfThePlace) {
  SubjugationBuff table;
  FillTable(table,
            {Buff(11, 2, -999, 4, 2, 1, 50),  // dropped: 6 heroes live
             Buff(12, 1, 0, 1, 5, 2, 50),     // another place
             Buff(13, 1, 0, 1, 5, 1, 0),      // weight 0
             Buff(14, 2, -999, 1, 5, 1, 7)},
            [](const SubjugationBuffData& r) { return std::to_string(r.idx()); });
  const auto party = Party({1}, 6, {}, 0);
  // Only 14 is left: 11 would bring the live heroes to 8, 12 belongs to place 2, and 13 has no
  // weight. Repeating the draw makes a wrongly kept 11, with weight 50 against 7, very likely to
  // show.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(SubjugationBuffExtention::GetFixBuffIdx(table, 1, party), 14);
  // No row belongs to place 3.
  EXPECT_EQ(SubjugationBuffExtention::GetFixBuffIdx(table, 3, party), -1);
}

TEST(SubjugationBuffExtentionTest, AllWeightsZeroDrawNothing) {
  SubjugationBuff table;
  FillTable(table, {Buff(1, 1, 0, 1, 5, 1, 0), Buff(2, 1, 0, 1, 5, 1, 0)},
            [](const SubjugationBuffData& r) { return std::to_string(r.idx()); });
  // Both buffs suit the party and the place, so the -1 comes from the weights alone.
  EXPECT_EQ(SubjugationBuffExtention::GetFixBuffIdx(table, 1, Party({}, 0, {}, 0)), -1);
}
