// The formation of each side: the grid, the short last row, the special spots, the child order and
// what is passed over.
#include <gtest/gtest.h>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Transform.h"
#include "tests/support/BattleFixture.h"

namespace {

// Lays out groups of units with UpdatePosition and compares their local positions with values
// worked out by hand. Group makes the group and fixes its side, Add fills it with units parked at
// a marker position, and ExpectAt reads where they ended up. In the expected values one column
// adds (1, 0.35) to a position, and a row that is not full is centred through StartIdx. The last
// tests use the whole battle field instead of a lone group.
class UnitFormation : public BattleFixture {
 protected:
  UnitLayoutGroup& Group(bool monster) {
    auto object = engine::GameObject::Create(monster ? "MonsterLG" : "PlayerLG");
    auto& group = object->AddComponent<UnitLayoutGroup>();
    group.monster = monster;
    return group;
  }
  // A unit of the index under the group, with the hit points given.
  UnitBase& Add(UnitLayoutGroup& group, int idx, float hp = 10) {
    // Reads the side from the group, so Group must have set it before a unit is added.
    const bool monster = group.monster;
    std::string address = monster                        ? "Monster/Melee_1"
                          : idx > UnitData::HERO_IDX_ADD ? "Hero_10101"
                                                         : "Unit/Barracks_1_1";
    auto object = h.catalog().BuildNow(address, &group.transform());
    UnitBase* unit = object->GetComponent<UnitBase>();
    unit->SetStat(1000, hp, 10, 1, 1000, 1000);
    // Tankers, melee and ranged player units share one prefab and the same stats, so this index is
    // what tells them apart for the layout.
    unit->UnitIndex = idx;
    // A marker far from every expected spot: a unit still at (100, 100) was passed over.
    unit->transform().localPosition({100, 100, 0});
    return *unit;
  }
  static engine::Vector3 At(const UnitBase& unit) { return unit.transform().localPosition(); }
  static void ExpectAt(const UnitBase& unit, float x, float y) {
    EXPECT_NEAR(At(unit).x, x, 1e-4f);
    EXPECT_NEAR(At(unit).y, y, 1e-4f);
  }
};

TEST_F(UnitFormation, TankersTakeTheFirstSiblingsThenMeleeThenRanged) {
  UnitLayoutGroup& group = Group(false);
  // Added in the reverse of the expected order, so the result cannot come from the order of
  // creation.
  UnitBase& ranged = Add(group, kRangedUnit);
  UnitBase& melee = Add(group, kMeleeUnit);
  UnitBase& tankerA = Add(group, kTankerA);
  UnitBase& tankerB = Add(group, kTankerB);
  group.UpdatePosition();
  EXPECT_EQ(tankerA.transform().GetSiblingIndex(), 0);
  EXPECT_EQ(tankerB.transform().GetSiblingIndex(), 1);
  EXPECT_EQ(melee.transform().GetSiblingIndex(), 2);
  EXPECT_EQ(ranged.transform().GetSiblingIndex(), 3);
  // One short row of four, centred by 3.5, in the same order.
  EXPECT_FLOAT_EQ(group.StartIdx, 3.5f);
  // With eleven columns and four units the start is (11 - 4) / 2 = 3.5, and y climbs by 0.35 for
  // each column of x.
  ExpectAt(tankerA, -3.2f + 3.5f, -2.65f + 3.5f * 0.35f);
  ExpectAt(ranged, -3.2f + 3.5f + 3, -2.65f + (3.5f + 3) * 0.35f);
}

TEST_F(UnitFormation, AFullRowAndAShortOneOnThePlayerSide) {
  UnitLayoutGroup& group = Group(false);
  std::vector<UnitBase*> tankers, ranged;
  // Eleven tankers fill the first row exactly, which sends the ranged units to a second one.
  for (int i = 0; i < 11; ++i) tankers.push_back(&Add(group, kTankerA));
  for (int i = 0; i < 3; ++i) ranged.push_back(&Add(group, kRangedUnit));
  group.UpdatePosition();
  ExpectAt(*tankers.front(), -3.2f, -2.65f);
  // The eleventh tanker is ten columns on: -3.2 + 10 = 6.8 and -2.65 + 10 * 0.35 = 0.85.
  ExpectAt(*tankers.back(), 6.8f, 0.85f);
  EXPECT_EQ(group.EndRow, 1);
  EXPECT_FLOAT_EQ(group.StartIdx, 4);
  // The second row on the player side is shifted by (-1.5, 1). With a start of (11 - 3) / 2 = 4
  // that gives x = -3.2 - 1.5 + 4 = -0.7 and y = -2.65 + 1 + 1.4 = -0.25.
  ExpectAt(*ranged[0], -0.7f, -0.25f);
  ExpectAt(*ranged[1], 0.3f, 0.1f);
  ExpectAt(*ranged[2], 1.3f, 0.45f);
}

TEST_F(UnitFormation, FiveMeleeMonstersFormOneCentredRowWithTheBossBeyondIt) {
  UnitLayoutGroup& group = Group(true);
  std::vector<UnitBase*> melee;
  for (int i = 0; i < 5; ++i) melee.push_back(&Add(group, kMelee));
  UnitBase& boss = Add(group, kBoss);
  group.UpdatePosition();
  EXPECT_FLOAT_EQ(group.StartIdx, 3);
  EXPECT_EQ(group.EndRow, 0);
  // Monsters count from (-8, -1.28): the start of 3 gives -8 + 3 = -5 and -1.28 + 3 * 0.35 =
  // -0.23.
  ExpectAt(*melee.front(), -5, -0.23f);
  ExpectAt(*melee.back(), -1, 1.17f);
  // The first spot (offset 9) is the middle boss's only; the boss takes the next, offset 7.
  ExpectAt(boss, 0.5f, 0.17f);
  EXPECT_EQ(boss.transform().GetSiblingIndex(), group.transform().childCount() - 1);
}

TEST_F(UnitFormation, AMiddleBossTakesTheFirstSpotAndBossesTheNext) {
  UnitLayoutGroup& group = Group(true);
  for (int i = 0; i < 11; ++i) Add(group, kMelee);
  // Added before the middle boss, so the spots cannot simply follow the child order.
  UnitBase& boss = Add(group, kBoss);
  UnitBase& middle = Add(group, kMiddleBoss);
  group.UpdatePosition();
  // Eleven units fill row 0, which already moves EndRow on to 1; the bosses therefore stand in row
  // 2.
  EXPECT_EQ(group.EndRow, 1);
  // Row 2: (-8 + 3 + offset, -1.28 - 2 + 0.35 offset).
  ExpectAt(middle, -5 + 9, -3.28f + 0.35f * 9);
  ExpectAt(boss, 2, -0.83f);
}

TEST_F(UnitFormation, WhatIsNotPlacedKeepsItsPosition) {
  UnitLayoutGroup& group = Group(false);
  // One row of two columns has room for two units, so the third fit one is left over.
  group.row = 1;
  group.col = 2;
  UnitBase& weak = Add(group, kMeleeUnit, 0.5f);  // less than one hit point left
  UnitBase& a = Add(group, kMeleeUnit);
  UnitBase& b = Add(group, kMeleeUnit);
  UnitBase& beyond = Add(group, kMeleeUnit);  // beyond row x col
  UnitBase& unknown = Add(group, 4242);       // no row
  group.UpdatePosition();
  // The first column goes to this unit although the weak one was added earlier: a unit that is
  // passed over uses up no place.
  ExpectAt(a, -3.2f, -2.65f);
  ExpectAt(b, -2.2f, -2.3f);
  for (UnitBase* u : {&weak, &beyond, &unknown}) ExpectAt(*u, 100, 100);
}

TEST_F(UnitFormation, HeroesAndBossesBeyondTheFiveSpotsKeepTheirPositions) {
  UnitLayoutGroup& heroes = Group(false);
  std::vector<UnitBase*> placed;
  for (int i = 0; i < 6; ++i) placed.push_back(&Add(heroes, kHero));
  heroes.UpdatePosition();
  // Heroes stand a row ahead of the player front, shifted by (1.5, -1), which is opposite to the
  // shift of the rows behind it.
  ExpectAt(*placed[0], -3.2f + 1.5f + 9, -2.65f - 1 + 0.35f * 9);
  ExpectAt(*placed[4], -3.2f + 1.5f + 1, -2.65f - 1 + 0.35f);
  ExpectAt(*placed[5], 100, 100);

  UnitLayoutGroup& bosses = Group(true);
  std::vector<UnitBase*> big;
  for (int i = 0; i < 6; ++i) big.push_back(&Add(bosses, kMiddleBoss));
  bosses.UpdatePosition();
  // With no ordinary monsters in the group the bosses still keep one row away from the front.
  ExpectAt(*big[4], -8 + 1.5f + 1, -1.28f - 1 + 0.35f);
  ExpectAt(*big[5], 100, 100);
}

TEST_F(UnitFormation, AColumnCountOfZeroPlacesNothingAndDividesNothing) {
  UnitLayoutGroup& group = Group(true);
  group.col = 0;
  UnitBase& melee = Add(group, kMelee);
  group.UpdatePosition();
  ExpectAt(melee, 100, 100);
  InGameBattle& battle = Field();
  // The same zero on a real field: the battle must still get through its start with three monsters
  // it cannot place.
  battle.monsterLG->col = 0;
  battle.Init({Entry(kMelee, 3)}, false, false);
  EXPECT_TRUE(StepUntilStarted(battle));
}

TEST_F(UnitFormation, ClearChildReleasesEveryChild) {
  UnitLayoutGroup& group = Group(false);
  for (int i = 0; i < 3; ++i) Add(group, kMeleeUnit);
  group.ClearChild();
  // The count is read a frame later, which leaves time for a release that is put off to the end of
  // the frame.
  h.Step();
  EXPECT_EQ(group.transform().childCount(), 0);
}

TEST_F(UnitFormation, TheShippedFieldLaysBothFrontRowsInsideTheBattleArea) {
  InGameBattle& battle = Field();
  EXPECT_EQ(battle.chapterBgObjArr.size(), 14u);
  EXPECT_EQ(battle.HeroRespawnFrontTRs.size(), 5u);
  EXPECT_EQ(battle.HeroRespawnMiddleTRs.size(), 5u);
  EXPECT_EQ(battle.HeroRespawnBackTRs.size(), 5u);
  EXPECT_EQ(battle.BossRespawnTRs.size(), 5u);
  // The field stands where the village's stage puts it.
  fieldObject->transform().position({0, -39, 0});
  // Tests which side of each of the four edges a point lies on, using the sign of a cross product.
  // For (0, -38) the values are 99.5, -139.5, -127.5 and 112, so it is inside. Points exactly on
  // the top or right edge count as outside, those on the left or bottom edge as inside.
  auto inside = [](engine::Vector3 p) {
    auto cross = [](engine::Vector2 a, engine::Vector2 b) { return a.x * b.y - a.y * b.x; };
    const engine::Vector2 p1{-7.5f, -27}, p2{-7.5f, -44}, p3{7, -35}, p4{7, -51};
    const engine::Vector2 q{p.x, p.y};
    return cross({p1.x - p3.x, p1.y - p3.y}, {q.x - p3.x, q.y - p3.y}) > 0 &&
           cross({p2.x - p4.x, p2.y - p4.y}, {q.x - p4.x, q.y - p4.y}) <= 0 &&
           cross({p1.x - p2.x, p1.y - p2.y}, {q.x - p2.x, q.y - p2.y}) <= 0 &&
           cross({p3.x - p4.x, p3.y - p4.y}, {q.x - p3.x, q.y - p3.y}) > 0;
  };
  for (UnitLayoutGroup* group : {battle.playerLG.get(), battle.monsterLG.get()}) {
    const float x0 = group->monster ? -8.0f : -3.2f, y0 = group->monster ? -1.28f : -2.65f;
    for (int c = 0; c < group->col; ++c) {
      const engine::Vector3 local{x0 + c, y0 + 0.35f * c, 0};
      // The columns are in the group's local space and the area is in world space, so each point
      // is converted after the field has been moved.
      EXPECT_TRUE(inside(group->transform().TransformPoint(local))) << group->monster << " " << c;
    }
  }
  for (auto* list : {&battle.HeroRespawnFrontTRs, &battle.BossRespawnTRs})
    for (const auto& spot : *list) EXPECT_TRUE(inside(spot->position()));
  EXPECT_TRUE(inside(battle.PlayerRespawnTR->position()));
  EXPECT_TRUE(inside(battle.MonsterRespawnTR->position()));
}

}  // namespace
