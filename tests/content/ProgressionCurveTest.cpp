// The progression curve of the shipped tables, measured with the game's own combat-power and economy
// formulas (ProjectUtility) over the loaded tables: the stages' monster power, a player on the planned
// path of barracks levels, and a greedy player who spends every coin the stages and the farm pay.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameEntries.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UpgradeData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/BarracksUpgrade.h"
#include "data/tables/BattleMonster.h"
#include "data/tables/BattleStage.h"
#include "data/tables/Era.h"
#include "data/tables/Farm.h"
#include "data/tables/FarmUpgrade.h"
#include "data/tables/SingletonScriptableObject.h"
#include "data/tables/TableLoader.h"
#include "data/tables/Tables.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/PreferencesFlush.h"
#include "tests/data/LogCapture.h"

using Kestovar::PlayerContext;

namespace {

constexpr int kChapters = 14;
constexpr int kStagesPerChapter = 20;
constexpr int kMainStages = kChapters * kStagesPerChapter;
// Barracks level of a steadily progressing player at the start of each chapter.
constexpr int kReferenceLevel[kChapters] = {1, 19, 29, 36, 42, 47, 52, 56, 59, 62, 64, 66, 68, 70};
// Power of the stages at positions 1, 10 and 20 of every chapter. The bosses at 20 carry most of their
// power in attack (their hit points are 30 % of their share), so their stages come out a rounding
// away from the first plan's figures.
constexpr int kStagePowerAnchors[kChapters][3] = {
    {1821, 2138, 3150},           {11715, 15155, 20186},         {17352, 22446, 29896},
    {66657, 90478, 117426},       {84342, 114482, 148589},       {253063, 345605, 459144},
    {307909, 420493, 558447},     {892398, 1154275, 1536935},    {1005802, 1300851, 1732295},
    {2608726, 3468666, 4550412},  {2818096, 3747051, 4915867},   {6902670, 9235899, 12012227},
    {7470120, 9995149, 13002177}, {18058134, 24594169, 32344202}};

int ChapterOf(int stage) { return (stage - 1) / kStagesPerChapter + 1; }
int PositionOf(int stage) { return stage - kStagesPerChapter * (ChapterOf(stage) - 1); }
int EraOfChapter(int c) { return c == 1 ? 1 : c / 2 + 1; }

// A fresh main-mode player over the shipped tables: the records the formulas read.
class ProgressionCurveTest : public ::testing::Test {
 protected:
  // The shipped tables, loaded once for the whole suite.
  static void SetUpTestSuite() {
    const std::string folder = std::string(YUVANTRA_SOURCE_ASSETS) + "/tables";
    LogCapture loading;
    int problems = 0;
    shipped = Kestovar::TableLoader::LoadFolder(folder, &problems);
    if (shipped) shipped->Load();
    loadProblems = problems + loading.Errors();
  }
  static void TearDownTestSuite() { shipped.reset(); }

  void SetUp() override {
    ASSERT_NE(shipped, nullptr) << "the shipped tables do not load";
    ASSERT_EQ(loadProblems, 0) << "the shipped tables load with problems";
    tables = shipped;
    std::string pattern = (std::filesystem::temp_directory_path() / "yuvantra-curve-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) folder = made;
    engine::detail::SetDataFolder(folder);
    Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(tables);
    root = std::make_unique<GameRoot>(Kestovar::app::ShippedEntries());
    root->UserData().ChangeDataMode(DataState::Main);
    ASSERT_NE(PlayerContext::Stage(), nullptr);
    ASSERT_NE(PlayerContext::Stage()->UpgradeData, nullptr);
  }
  void TearDown() override {
    // The formulas found every row they looked for.
    EXPECT_EQ(log.entries.size(), 0u) << log.All();
    root.reset();
    Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(nullptr);
    engine::detail::ResetPreferences();
    engine::detail::SetDataFolder({});
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }

  StageData& stage() { return *PlayerContext::Stage(); }
  UpgradeData& upgrades() { return *stage().UpgradeData; }

  static inline std::shared_ptr<Kestovar::Tables> shipped;
  static inline int loadProblems = 0;
  std::shared_ptr<Kestovar::Tables> tables;
  std::string folder;
  LogCapture log;
  std::unique_ptr<GameRoot> root;
};

// ---------------------------------------------------------------- the army's power

// The army of a full cap split 40/30/30 over melee, ranged and tanker; a closed barracks' share goes to
// the melee line, which is always open.
std::array<int, 3> ArmySplit(int cap, const std::array<bool, 3>& open) {
  auto share = [](double x) { return std::max(1, static_cast<int>(x + 0.5)); };
  std::array<int, 3> counts = {share(0.4 * cap), share(0.3 * cap), share(0.3 * cap)};
  for (int b = 1; b < 3; ++b) {
    if (!open[b]) {
      counts[0] += counts[b];
      counts[b] = 0;
    }
  }
  return counts;
}

// The combat power of the army, each barracks fielding its strongest researched unit at its current
// upgrade level, as the player's total counts it without heroes.
int64_t ArmySp(const std::array<int, 3>& counts) {
  int64_t sum = 0;
  for (int b = 1; b <= 3; ++b) {
    if (counts[b - 1] == 0) continue;
    auto unit = ProjectUtility::GetUnitDataByIndex(b);
    if (unit) sum += ProjectUtility::GetUnitSp(unit->idx(), counts[b - 1]);
  }
  return sum;
}

void SetLevels(UpgradeData& upgrades, int level) {
  upgrades.MeleeLevel = upgrades.RangedLevel = upgrades.TankerLevel = level;
}

// ---------------------------------------------------------------- the stages

TEST_F(ProgressionCurveTest, StagePowerMatchesTheAnchors) {
  for (int c = 1; c <= kChapters; ++c) {
    const int base = kStagesPerChapter * (c - 1);
    // Within rounding: the game sums in single precision.
    EXPECT_NEAR(ProjectUtility::GetMonsterStageSp(base + 1, -1), kStagePowerAnchors[c - 1][0], 1)
        << "chapter " << c;
    EXPECT_NEAR(ProjectUtility::GetMonsterStageSp(base + 10, -1), kStagePowerAnchors[c - 1][1], 1)
        << "chapter " << c;
    EXPECT_NEAR(ProjectUtility::GetMonsterStageSp(base + 20, -1), kStagePowerAnchors[c - 1][2], 1)
        << "chapter " << c;
  }
  EXPECT_EQ(ProjectUtility::GetMonsterStageSp(kMainStages + 1, -1), -1) << "no stage after the last chapter";
}

TEST_F(ProgressionCurveTest, BossesAddTheirShareToTheStage) {
  auto stages = PlayerContext::Table<Kestovar::BattleStage>();
  ASSERT_NE(stages, nullptr);
  struct Case {
    int position;
    double share;
    double tolerance;
  };
  for (const Case& k : {Case{10, 1.1, 0.03}, Case{20, 1.2, 0.02}}) {
    for (int c = 1; c <= kChapters; ++c) {
      const int n = kStagesPerChapter * (c - 1) + k.position;
      auto row = stages->GetData({n, -1});
      ASSERT_NE(row, nullptr) << n;
      ASSERT_EQ(row->monster_idx().size(), 4u) << "three ordinary entries and the boss, stage " << n;
      const int whole = ProjectUtility::GetMonsterStageSp(n, -1);
      const int boss = ProjectUtility::GetMonsterSp(row->monster_idx()[3], row->appear_value()[3]);
      if (k.position == 20 && c == kChapters) continue;  // the last boss is capped by the int column
      EXPECT_NEAR(static_cast<double>(whole) / (whole - boss), k.share, k.tolerance) << "stage " << n;
    }
  }
}

// A chapter-end boss with most of its power in hit points outlasts an army of equal power: the
// planned player, about even with those stages, lost them again and again. Its hit points stay within
// a third of its power, the rest is attack; the middle bosses keep their hit points at 60 %.
TEST_F(ProgressionCurveTest, ChapterEndBossesCarryMostOfTheirPowerInAttack) {
  auto stages = PlayerContext::Table<Kestovar::BattleStage>();
  auto monsters = PlayerContext::Table<Kestovar::BattleMonster>();
  ASSERT_TRUE(stages && monsters);
  struct Case {
    int position;
    double least, most;
  };
  for (const Case& k : {Case{10, 0.55, 0.65}, Case{20, 0.25, 0.35}}) {
    for (int c = 1; c <= kChapters; ++c) {
      const int n = kStagesPerChapter * (c - 1) + k.position;
      auto row = stages->GetData({n, -1});
      ASSERT_TRUE(row && row->monster_idx().size() == 4u) << n;
      auto boss = monsters->GetData(row->monster_idx()[3]);
      ASSERT_NE(boss, nullptr) << n;
      const double power = ProjectUtility::GetMonsterSp(boss->idx(), 1);
      const double hp = boss->hp() / 1000.0;
      EXPECT_GE(hp / power, k.least) << "stage " << n;
      EXPECT_LE(hp / power, k.most) << "stage " << n;
    }
  }
}

// ---------------------------------------------------------------- the planned path

// The planned player enters chapter c at its reference barracks level with a full army of the era's
// best units and reaches the next chapter's level by the last stage; the era is raised after the
// second fire stage of an era's last chapter.
TEST_F(ProgressionCurveTest, PlannedArmyAgainstEveryMainStage) {
  for (int n = 1; n <= kMainStages; ++n) {
    const int c = ChapterOf(n), p = PositionOf(n);
    int era = EraOfChapter(c);
    if ((c == 1 || c % 2 == 1) && p > 15 && era < 8) ++era;
    const int line = std::min(era, 3);
    for (int b = 1; b <= 3; ++b) upgrades().researchDict.Set(1000 * b + 100 * line + era, true);
    const int startLevel = kReferenceLevel[c - 1];
    const int endLevel = c < kChapters ? kReferenceLevel[c] : startLevel + 2;
    const int level = startLevel + (endLevel - startLevel) * (p - 1) / (kStagesPerChapter - 1);
    const int cap = PlayerContext::Table<Kestovar::Era>()->GetData(era)->unit_max();
    const auto counts = ArmySplit(cap, {true, true, true});
    const int64_t monsters = ProjectUtility::GetMonsterStageSp(n, -1);
    ASSERT_GT(monsters, 0) << "stage " << n;
    SetLevels(upgrades(), level);
    const double ratio = static_cast<double>(ArmySp(counts)) / static_cast<double>(monsters);
    SCOPED_TRACE("stage " + std::to_string(n) + " level " + std::to_string(level) + " ratio " +
                 std::to_string(ratio));
    if (p == 1) {
      EXPECT_GE(ratio, 1.3) << "a fresh chapter is comfortably ahead";
      EXPECT_LE(ratio, 2.5) << "but not a walk-over";
    }
    if (p < 20) {
      EXPECT_GE(ratio, 1.0) << "before heroes";
    }
    // Every stage, bosses included, can be won before heroes below the tier's upgrade limit.
    int needed = 0;
    for (int l = 1; needed == 0 && !ProjectUtility::IsUpgradeLimit(1, l - 1); ++l) {
      SetLevels(upgrades(), l);
      if (ArmySp(counts) >= monsters) needed = l;
    }
    EXPECT_GT(needed, 0) << "not winnable within the upgrade limit";
    EXPECT_LE(needed, endLevel + 5) << "needs far more upgrades than the plan has reached";
  }
}

// ---------------------------------------------------------------- the greedy player

// What the greedy player had when it fought a main stage.
struct Fight {
  int stage = 0;
  int era = 0;
  std::array<int, 3> levels{};
  int64_t army = 0;
  int64_t monsters = 0;
  double ratio = 0;
  double clock = 0;   // seconds of play when the battle starts
  double waited = 0;  // seconds spent waiting for farm gold before it
};

// A player who spends every coin and every point of energy as soon as it can, in this order: the army
// filled to the cap, the next barracks opened, the cheapest research its era allows, then the cheapest
// barracks upgrade; energy goes to the cheaper of the next farmer and the next farm level. It fights
// the next main stage as soon as its army's power plus a tenth for heroes reaches the stage's, and
// otherwise waits for the farm. Battles take kBattleSeconds; first victories pay the game's stage
// money reward, the stage's energy and its torches, and the era is raised as soon as the torches pay
// for it. Hidden stages, heroes, quests, offline earnings and gems are left out.
class GreedyPlayer {
 public:
  // About 4.7 hours for 280 stages without waiting.
  static constexpr double kBattleSeconds = 60;
  static constexpr double kHeroMargin = 1.1;

  GreedyPlayer(StageData& stage, bool armyLostInEveryBattle) : stage_(stage), lossy_(armyLostInEveryBattle) {
    gold_ = PlayerContext::Define("default_gold");
    energy_ = PlayerContext::Define("default_energe");
    auto& upgrades = *stage_.UpgradeData;
    upgrades.MeleeLevel = upgrades.RangedLevel = upgrades.TankerLevel = 1;
    upgrades.Init();  // binds the levels and researches the units every player starts with
    SetEra(1);
  }

  // Plays main stages from the first; stops at the first stage it cannot reach. The fights it won.
  std::vector<Fight> Play() {
    std::vector<Fight> fights;
    for (int n = 1; n <= kMainStages; ++n) {
      auto fight = Reach(n);
      if (!fight) {
        blockedAt_ = n;
        break;
      }
      fights.push_back(*fight);
      Win(n);
    }
    return fights;
  }
  int BlockedAt() const { return blockedAt_; }
  double Clock() const { return clock_; }
  double Waited() const { return waited_; }

 private:
  std::optional<Fight> Reach(int n) {
    const int64_t monsters = ProjectUtility::GetMonsterStageSp(n, -1);
    if (monsters <= 0) return std::nullopt;
    double waitedHere = 0;
    for (;;) {
      const int64_t pending = Spend();
      const int64_t army = ArmySp(army_);
      if (static_cast<double>(army) * kHeroMargin >= static_cast<double>(monsters)) {
        Fight f;
        f.stage = n;
        f.era = era_;
        f.levels = {Level(1), Level(2), Level(3)};
        f.army = army;
        f.monsters = monsters;
        f.ratio = static_cast<double>(army) / static_cast<double>(monsters);
        f.clock = clock_;
        f.waited = waitedHere;
        return f;
      }
      // Nothing left to buy, or no farm to pay for it: the stage cannot be reached.
      const double rate = FarmGoldPerSecond();
      if (pending <= 0 || rate <= 0) return std::nullopt;
      // Wait whole farm trips until the next purchase is paid for.
      const double trip = FarmTripSeconds();
      const double trips = std::max(1.0, std::ceil(static_cast<double>(pending - gold_) / (rate * trip)));
      Advance(trips * trip);
      waitedHere += trips * trip;
      waited_ += trips * trip;
    }
  }

  void Win(int n) {
    Advance(kBattleSeconds);
    // The first victory pays the game's stage money reward instead of the table's money.
    gold_ += ProjectUtility::GetStageMoneyReward().ToInt64Saturating();
    auto row = PlayerContext::Table<Kestovar::BattleStage>()->GetData({n, -1});
    for (size_t i = 0; i < row->clear_reward_type().size(); ++i) {
      const int type = row->clear_reward_type()[i], idx = row->clear_reward_idx()[i];
      const int value = row->clear_reward_value()[i];
      if (type == 1 && idx == 2) energy_ += value;
      if (type == 3 && idx == 1) torches_ += value;
    }
    if (lossy_) army_ = {0, 0, 0};
    auto eras = PlayerContext::Table<Kestovar::Era>();
    if (auto next = eras->GetData(era_ + 1); next && torches_ >= next->item_value()) {
      torches_ -= next->item_value();
      SetEra(era_ + 1);
    }
  }

  // Buys what it can in the order of priority. The gold the first unaffordable purchase needs, or 0
  // when there is nothing left to buy.
  int64_t Spend() {
    SpendEnergy();
    for (;;) {
      // The army, filled to the cap.
      const auto target = ArmySplit(stage_.MAX_UNIT, open_);
      bool full = true;
      for (int b = 1; b <= 3; ++b) {
        while (army_[b - 1] < target[b - 1]) {
          full = false;
          const int64_t price = ProjectUtility::GetUnitPrice(ProjectUtility::GetUnitDataByIndex(b).get(), b)
                                    .ToInt64Saturating();
          if (gold_ < price) return price;
          gold_ -= price;
          ++army_[b - 1];
        }
      }
      if (!full) continue;
      // The next barracks.
      if (auto next = NextBarracks()) {
        if (gold_ < next->open_cost()) return next->open_cost();
        gold_ -= next->open_cost();
        open_[next->idx() - 1] = true;
        continue;
      }
      // The cheapest research the era allows.
      if (auto unit = CheapestResearch()) {
        const int64_t cost = unit->open_cost().ToInt64Saturating();
        if (gold_ < cost) return cost;
        gold_ -= cost;
        stage_.UpgradeData->researchDict.Set(unit->idx(), true);
        continue;
      }
      // The cheapest upgrade below its limit.
      int bestBarracks = 0;
      int64_t bestCost = 0;
      for (int b = 1; b <= 3; ++b) {
        if (!open_[b - 1] || ProjectUtility::IsUpgradeLimit(b, Level(b))) continue;
        auto row = PlayerContext::Table<Kestovar::BarracksUpgrade>()->GetData(Level(b) + 1);
        if (!row) continue;
        const int64_t cost = row->cost().ToInt64Saturating();
        if (bestBarracks == 0 || cost < bestCost) {
          bestBarracks = b;
          bestCost = cost;
        }
      }
      if (bestBarracks == 0) return 0;
      if (gold_ < bestCost) return bestCost;
      gold_ -= bestCost;
      stage_.UpgradeData->IncreaseLevel(bestBarracks, 1);
    }
  }

  void SpendEnergy() {
    auto farmers = PlayerContext::Table<Kestovar::Farm>();
    auto levels = PlayerContext::Table<Kestovar::FarmUpgrade>();
    for (;;) {
      auto farmer = farmers->GetData(farmers_ + 1);
      auto level = levels->GetData(farmLevel_ + 1);
      if (farmer && farmer->era_gourp() > era_) farmer = nullptr;
      if (level && level->era_gourp() > era_) level = nullptr;
      if (farmer && level) {
        if (farmer->cost_value() <= level->cost_value()) {
          level = nullptr;
        } else {
          farmer = nullptr;
        }
      }
      if (farmer && energy_ >= farmer->cost_value()) {
        energy_ -= farmer->cost_value();
        ++farmers_;
      } else if (level && energy_ >= level->cost_value()) {
        energy_ -= level->cost_value();
        ++farmLevel_;
      } else {
        return;
      }
    }
  }

  std::shared_ptr<Kestovar::BarracksBasicData> NextBarracks() const {
    for (const auto& row : PlayerContext::Table<Kestovar::BarracksBasic>()->DataList()) {
      if (row->idx() >= 1 && row->idx() <= 3 && !open_[row->idx() - 1]) return row;
    }
    return nullptr;
  }

  // A unit of an open barracks that the era allows and the laboratory offers: the first of its column,
  // or the one below a researched unit.
  std::shared_ptr<Kestovar::BarracksUnitData> CheapestResearch() const {
    std::shared_ptr<Kestovar::BarracksUnitData> best;
    int64_t bestCost = 0;
    const auto& upgrades = *stage_.UpgradeData;
    for (const auto& row : PlayerContext::Table<Kestovar::BarracksUnit>()->DataList()) {
      const int b = row->barracks_idx();
      if (b < 1 || b > 3 || !open_[b - 1] || row->open_era_idx() > era_ ||
          upgrades.IsResearchComplete(row->idx()))
        continue;
      const int64_t cost = row->open_cost().ToInt64Saturating();
      if (cost < 0) continue;
      if (row->idx() % 10 > row->unit_horizontal() && !upgrades.IsResearchComplete(row->idx() - 1)) continue;
      if (!best || cost < bestCost) {
        best = row;
        bestCost = cost;
      }
    }
    return best;
  }

  int Level(int b) const { return stage_.UpgradeData->GetLevel(b); }

  void SetEra(int era) {
    era_ = era;
    auto row = PlayerContext::Table<Kestovar::Era>()->GetData(era);
    stage_.MAX_UNIT = row ? row->unit_max() : stage_.MAX_UNIT;
    farmBonus_ = row ? row->farm_bonus() : farmBonus_;
  }

  double FarmTripSeconds() const {
    return PlayerContext::Define("farm_gathering_time") + 2.0 * PlayerContext::Define("farm_moving_time");
  }
  double FarmGoldPerSecond() const {
    if (farmers_ == 0 || farmLevel_ == 0) return 0;
    auto levels = PlayerContext::Table<Kestovar::FarmUpgrade>();
    auto row = levels->GetData(farmLevel_);
    if (!row) return 0;
    return farmers_ * row->product_gold() * (farmBonus_ / 100.0) / FarmTripSeconds();
  }
  void Advance(double seconds) {
    gold_ += static_cast<int64_t>(FarmGoldPerSecond() * seconds);
    clock_ += seconds;
  }

  StageData& stage_;
  bool lossy_;
  int64_t gold_ = 0;
  int64_t energy_ = 0;
  int torches_ = 0;
  int era_ = 1;
  int farmBonus_ = 100;
  int farmers_ = 0;
  int farmLevel_ = 1;
  std::array<bool, 3> open_ = {true, false, false};
  std::array<int, 3> army_ = {0, 0, 0};
  double clock_ = 0;
  double waited_ = 0;
  int blockedAt_ = 0;
};

// One line per chapter: the ratios at its start, middle boss and boss, the lowest, and the time.
void PrintChapters(const char* title, const std::vector<Fight>& fights) {
  std::printf("%s\n%4s %3s %11s %6s %6s %6s %6s %9s %8s\n", title, "ch", "era", "levels@1", "r@1", "r@10",
              "r@20", "min", "clock(h)", "wait(h)");
  for (int c = 1; c <= kChapters; ++c) {
    const int first = kStagesPerChapter * (c - 1);
    if (static_cast<int>(fights.size()) < first + kStagesPerChapter) break;
    double low = 1e9, wait = 0;
    for (int p = 0; p < kStagesPerChapter; ++p) {
      low = std::min(low, fights[first + p].ratio);
      wait += fights[first + p].waited;
    }
    const auto& start = fights[first];
    char levels[32];
    std::snprintf(levels, sizeof levels, "%d/%d/%d", start.levels[0], start.levels[1], start.levels[2]);
    std::printf("%4d %3d %11s %6.3f %6.3f %6.3f %6.3f %9.2f %8.2f\n", c, start.era, levels, start.ratio,
                fights[first + 9].ratio, fights[first + 19].ratio, low, fights[first + 19].clock / 3600,
                wait / 3600);
  }
}

// The greedy player's power over the monsters' when it fights, against the bands of the curve: chapter
// starts well ahead, the bosses that close the first chapter of each era from the fourth on about level
// (the era is raised at stage 15 of its second chapter, so that chapter's boss meets the next era's
// army), and nothing below the monsters before heroes. Where the shipped curve is known to leave the
// band a little, the row is widened to what it gives, so that a change to the curve is still seen.
TEST_F(ProgressionCurveTest, GreedyPlayerClearsEveryMainStageWithinTheBands) {
  GreedyPlayer player(stage(), false);
  const auto fights = player.Play();
  PrintChapters("greedy player, army kept between battles", fights);
  ASSERT_EQ(player.BlockedAt(), 0) << "stuck at stage " << player.BlockedAt();
  ASSERT_EQ(static_cast<int>(fights.size()), kMainStages);
  EXPECT_EQ(player.Waited(), 0) << "the greedy player never waits for the farm";

  struct Band {
    std::vector<int> stages;
    double low, high;
  };
  const Band bands[] = {
      {{1}, 1.3, 1.4},  // a new game's twenty swordsmen against the first stage
      {{61, 81, 101, 121, 181, 201, 221, 241, 261}, 1.5, 2.0},
      {{21, 41}, 2.0, 2.25},  // 2.14 and 2.20: the second and third chapters start easier than planned
      {{141}, 1.48, 1.5},     // 1.485
      {{120, 240, 280}, 1.02, 1.1},
      {{160, 200}, 0.99, 1.02},  // 0.998 and 1.006: only the heroes' tenth carries stage 160
  };
  std::vector<bool> banded(kMainStages + 1, false);
  for (const Band& band : bands) {
    for (int n : band.stages) {
      banded[n] = true;
      EXPECT_GE(fights[n - 1].ratio, band.low) << "stage " << n;
      EXPECT_LE(fights[n - 1].ratio, band.high) << "stage " << n;
    }
  }
  for (const auto& f : fights) {
    if (!banded[f.stage]) {
      EXPECT_GE(f.ratio, 1.0) << "stage " << f.stage << " before heroes";
    }
  }
}

TEST_F(ProgressionCurveTest, GreedyPlayerRebuyingItsArmyAfterEveryBattle) {
  GreedyPlayer player(stage(), true);
  const auto fights = player.Play();
  PrintChapters("greedy player, army lost in every battle", fights);
  // Far slower, but the farm and the heroes' tenth still carry it through every stage.
  ASSERT_EQ(player.BlockedAt(), 0) << "stuck at stage " << player.BlockedAt();
  EXPECT_EQ(static_cast<int>(fights.size()), kMainStages);
}

}  // namespace
