// Monster strength and the planned player's army power along the 280 main stages, computed from the
// shipped tables with the combat-power weights of the `Sp` table.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ContentFiles.h"

using content_test::RowById;
using content_test::RowByPair;
using content_test::Rows;
using nlohmann::json;

namespace {

const int kReferenceLevel[] = {1, 19, 29, 36, 42, 47, 52, 56, 59, 62, 64, 66, 68, 70};

int DefineValue(const std::string& key) {
  for (const auto& row : Rows("Define"))
    if (row["idx"] == key) return row["value"];
  ADD_FAILURE() << "no Define row " << key;
  return 0;
}

double Weight(int base, int k) {
  return RowById("Sp", "idx", base + k)["value"].get<int>() * 0.001;
}

double Weighted(double atk, double hp, double s, double range, double speed, int base) {
  return atk * Weight(base, 2) * Weight(base, 6) / (s * Weight(base, 1)) + hp * Weight(base, 3) +
         range * Weight(base, 4) + speed * Weight(base, 5);
}

long long Round(double x) {
  return std::llround(std::nearbyint(x));
}  // ties to even

long long MonsterSp(int idx, int count) {
  const auto& m = RowById("BattleMonster", "idx", idx);
  EXPECT_TRUE(m.is_object()) << idx;
  if (!m.is_object()) return 0;
  const double a = m["atk"].get<int>() * 0.001, h = m["hp"].get<int>() * 0.001;
  const double s = m["atk_speed"].get<int>() * 0.001, r = m["atk_range"].get<int>() * 0.001;
  const double v = m["speed"].get<int>() * 0.001;
  double t;
  if (m["grade"] == 1 && m["property_type"] == 1) {
    t = a / s + h + r + v;
  } else if (m["grade"] == 1) {
    t = Weighted(a, h, s, r, v, m["property_type"] == 2 ? 1000 : 1100);
  } else {
    int f = RowById("Ability", "idx", m["ability_idx"].get<int>()).value("target_value", -999);
    if (f == -999) f = 1;
    t = f * a / s + h + r + v;
  }
  const int extra = m["sp"].get<int>() == -1 ? 0 : m["sp"].get<int>();
  return (Round(t) + extra) * count;
}

long long StageSp(int number, int sub) {
  const auto& row = RowByPair("BattleStage", "stage_num", number, "stage_sub", sub);
  long long sum = 0;
  for (size_t i = 0; i < row["monster_idx"].size(); ++i)
    sum += MonsterSp(row["monster_idx"][i].get<int>(), row["appear_value"][i].get<int>());
  return sum;
}

// A full army of `unitMax` units (40/30/30 over the three barracks) of the given units at barracks `level`.
long long ArmySp(const std::vector<int>& units, int unitMax, int level) {
  const int counts[] = {static_cast<int>(std::floor(0.4 * unitMax + 0.5)),
                        static_cast<int>(std::floor(0.3 * unitMax + 0.5)),
                        static_cast<int>(std::floor(0.3 * unitMax + 0.5))};
  long long total = 0;
  for (size_t b = 0; b < units.size(); ++b) {
    const auto& u = RowById("BarracksUnit", "idx", units[b]);
    double a = u["unit_atk"].get<int>() * 0.001, h = u["unit_hp"].get<int>() * 0.001;
    for (int l = 1; l <= level; ++l) {
      const auto& up = RowById("BarracksUpgrade", "level", l);
      a += a * up["atk_incre"].get<int>() * 0.001;
      h += h * up["hp_incre"].get<int>() * 0.001;
    }
    const double s = u["atk_speed"].get<int>() * 0.001, r = u["unit_atk_range"].get<int>() * 0.001;
    const double v = u["unit_speed"].get<int>() * 0.001;
    const int melee = DefineValue("melee_unit_sp_value");
    if (b == 0) {
      total += Round((1 - melee / 100.0) * (h + a / s + r + v)) * counts[b];
    } else {
      total += Round(Weighted(a, h, s, r, v, b == 1 ? 0 : 100)) * counts[b];
    }
  }
  return total;
}

int EraOfChapter(int c) {
  return c == 1 ? 1 : c / 2 + 1;
}

std::vector<int> BestUnits(int era) {
  const int line = std::min(era, 3);
  return {1000 + 100 * line + era, 2000 + 100 * line + era, 3000 + 100 * line + era};
}

TEST(ProgressionCurve, StagePowerAnchors) {
  // Power of the stages at positions 1, 10 and 20 of every chapter.
  const long long anchors[14][3] = {
      {1821, 2138, 3150},           {11715, 15155, 20178},         {17352, 22446, 29886},
      {66657, 90478, 117436},       {84342, 114482, 148579},       {253063, 345605, 459044},
      {307909, 420493, 558547},     {892398, 1154275, 1536735},    {1005802, 1300851, 1732295},
      {2608726, 3468666, 4550412},  {2818096, 3747051, 4915867},   {6902670, 9235899, 12013227},
      {7470120, 9995149, 13001177}, {18058134, 24594169, 32334203}};
  for (int c = 1; c <= 14; ++c) {
    const int base = 20 * (c - 1);
    EXPECT_EQ(StageSp(base + 1, -1), anchors[c - 1][0]) << "chapter " << c;
    EXPECT_EQ(StageSp(base + 10, -1), anchors[c - 1][1]) << "chapter " << c;
    EXPECT_EQ(StageSp(base + 20, -1), anchors[c - 1][2]) << "chapter " << c;
  }
}

TEST(ProgressionCurve, BossesAddTheirShareToTheStage) {
  for (int c = 1; c <= 14; ++c) {
    const int base = 20 * (c - 1);
    const auto& boss = RowByPair("BattleStage", "stage_num", base + 20, "stage_sub", -1);
    const long long ordinary = StageSp(base + 20, -1) - MonsterSp(boss["monster_idx"][3].get<int>(), 1);
    const double share = static_cast<double>(StageSp(base + 20, -1)) / ordinary;
    if (c < 14) {  // the last boss is capped by the int column
      EXPECT_NEAR(share, 1.2, 0.02) << "chapter " << c;
    }
    const long long middleOrdinary =
        StageSp(base + 10, -1) -
        MonsterSp(
            RowByPair("BattleStage", "stage_num", base + 10, "stage_sub", -1)["monster_idx"][3].get<int>(),
            1);
    EXPECT_NEAR(static_cast<double>(StageSp(base + 10, -1)) / middleOrdinary, 1.1, 0.03) << "chapter " << c;
  }
}

TEST(ProgressionCurve, PlannedArmyAgainstEveryMainStage) {
  // The planned player enters chapter c at the chapter's reference barracks level with a full army of
  // the era's best units; the era is raised after the second fire stage of an era's last chapter.
  for (int c = 1; c <= 14; ++c) {
    const int startLevel = kReferenceLevel[c - 1];
    const int endLevel = c < 14 ? kReferenceLevel[c] : startLevel + 2;
    for (int p = 1; p <= 20; ++p) {
      const int n = 20 * (c - 1) + p;
      int era = EraOfChapter(c);
      if ((c == 1 || c % 2 == 1) && p > 15 && era < 8) ++era;
      const int unitMax = RowById("Era", "idx", era)["unit_max"];
      const auto units = BestUnits(era);
      const int levelCap = RowById("BarracksUnit", "idx", units[0])["barracks_upgrade_max_level"];
      const long long monsters = StageSp(n, -1);
      const int level = startLevel + (endLevel - startLevel) * (p - 1) / 19;
      const double ratio = static_cast<double>(ArmySp(units, unitMax, level)) / monsters;
      SCOPED_TRACE("stage " + std::to_string(n) + " ratio " + std::to_string(ratio));
      if (p == 1) {
        EXPECT_GE(ratio, 1.3);  // a fresh chapter is comfortably ahead
        EXPECT_LE(ratio, 2.5);  // ... but not a walk-over
      }
      if (p < 20) {
        EXPECT_GE(ratio, 1.0) << "before heroes";
      }
      // Every stage, bosses included, can be won before heroes below the tier's upgrade limit.
      int needed = 0;
      for (int l = 1; l <= levelCap && needed == 0; ++l)
        if (ArmySp(units, unitMax, l) >= monsters) needed = l;
      EXPECT_GT(needed, 0) << "not winnable below level " << levelCap;
      EXPECT_LE(needed, endLevel + 5) << "needs far more upgrades than the plan has reached";
    }
  }
}

}  // namespace
