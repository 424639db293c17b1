// The save of a player far into the game, every record kind of the save filled as such a player
// has it: every hero of the shipped tables at the top level with its rolled tiers and skills, every
// barracks open, the army at the last era's cap, every stage cleared, every item held, a progress for
// every quest type, daily quest, achievement and daily mission, the research of every unit, the farm
// and the era pass part-way, the subjugation with its cleared stages and buffs, a month of
// attendance, the daily dungeon, every package bought or shown, the daily shop, the record counters
// and the history. The file is about 30 KB (the "bytes" counter gives it exactly).
//
// What it measures: building the buffer, verifying it, reading it back into fresh records with the
// number of heap allocations the read makes ("allocs", the records' own included), the immediate
// save waited for on disk (pause and quit), the main thread's part of a frame step's save (the
// buffer built and handed to the writer thread), and the load from the file, in a temporary data
// folder.
// The figures to beat: the main thread's part of a frame step's save (BM_SaveHandOver) is the
// buffer's build alone, under 0.5 ms here however slow the disk (the write, sync and rename are the
// writer thread's; before, the frame paid the whole of BM_SaveToDisk, 2 to 10 ms on this machine),
// and the read's allocations stay a few per record: no reader allocation per field. The read of
// this save made 5,002 allocations before the records' reactive fields and the read's records were
// reworked and makes 797 since; BM_SaveRead fails above kReadAllocationBound, and
// BM_RecordAllocations gives each record kind made on its own (its node included) and fails above
// that kind's bound. A failed check labels the run "FAILED" and the program exits non-zero.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/GameEntries.h"
#include "bench/support/AllocationCount.h"
#include "core/GameRoot.h"
#include "data/player/AttendanceData.h"
#include "data/player/BarracksData.h"
#include "data/player/DailyProductData.h"
#include "data/player/DailyQuestValueData.h"
#include "data/player/DungeonData.h"
#include "data/player/EraData.h"
#include "data/player/FarmData.h"
#include "data/player/HeroData.h"
#include "data/player/HistoryData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/ItemData.h"
#include "data/player/PackageData.h"
#include "data/player/QuestData.h"
#include "data/player/ShopData.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UnitData.h"
#include "data/player/UpgradeData.h"
#include "data/player/UserDataBuffer.h"
#include "data/player/UserDataMain.h"
#include "data/player/UserDataReader.h"
#include "data/player/UserDataSaver.h"
#include "data/player/UserDataSystem.h"
#include "data/player/UserDataWriter.h"
#include "data/tables/Achievement.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/BattleChapter.h"
#include "data/tables/BattleStage.h"
#include "data/tables/ConfigEnums.h"
#include "data/tables/DailyAttendance.h"
#include "data/tables/Era.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroUpgrade.h"
#include "data/tables/Item.h"
#include "data/tables/Quest.h"
#include "data/tables/QuestDaily.h"
#include "data/tables/ShopDailyGoods.h"
#include "data/tables/ShopPackage.h"
#include "data/tables/SingletonScriptableObject.h"
#include "data/tables/SubjugationBuff.h"
#include "data/tables/SubjugationStage.h"
#include "data/tables/TableLoader.h"
#include "data/tables/Tables.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"
#include "engine/platform/PreferencesFlush.h"
#include "engine/system/DateTime.h"
#include "engine/system/Random.h"

using Kestovar::UserDataWriter;

namespace {
// The read of the save above: 5,002 allocations before, 797 after, and that is the bound. A change
// that adds to it (a new record kind, a bigger save) raises it here with the new figure.
constexpr long kReadAllocationBound = 797;
bool gCheckFailed = false;
}  // namespace

namespace {

using Kestovar::Tables;

// The shipped tables, the player above in the main data mode, a temporary data folder and a fixed
// game clock. Info and warnings stay off standard error; the first warning or error fails the run.
class RichPlayer {
 public:
  RichPlayer() {
    engine::detail::SetStderrLevel(engine::LogType::Exception);
    engine::detail::SetLogSink([this](engine::LogType type, std::string_view message) {
      if (type != engine::LogType::Log && problem.empty()) problem = std::string(message);
    });
    std::string pattern = (std::filesystem::temp_directory_path() / "yuvantra-bench-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) folder = made;
    engine::detail::SetDataFolder(folder);
    engine::Random::InitState(12345);
    TimeSystem::standardTime = now;

    tables = Kestovar::TableLoader::LoadFolder(std::string(YUVANTRA_SOURCE_ASSETS) + "/tables");
    if (!tables) {
      problem = "the shipped tables did not load";
      return;
    }
    tables->Load();
    Kestovar::SingletonScriptableObject<Tables>::SetInstance(tables);

    root = std::make_unique<GameRoot>(Kestovar::app::ShippedEntries());
    user().Saver().clock = [this] { return now; };
    user().ChangeDataMode(DataState::Main);
    Fill();
  }
  ~RichPlayer() {
    root.reset();
    Kestovar::SingletonScriptableObject<Tables>::SetInstance(nullptr);
    TimeSystem::standardTime = engine::DateTime(0, engine::DateTimeKind::Local);
    engine::detail::ResetPreferences();
    engine::detail::SetDataFolder({});
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    engine::detail::SetLogSink(nullptr);
    engine::detail::SetStderrLevel(engine::LogType::Log);
  }

  UserDataSystem& user() { return root->UserData(); }
  StageData& stage() { return *user().CurMode->StageData(); }

  // Replaces the records with fresh ones, as a load does before it reads.
  void FreshRecords() {
    user().mainData = std::make_shared<UserDataMain>();
    user().CurMode = user().mainData;
  }

  // False (and the benchmark skipped) once anything went wrong.
  bool Ok(benchmark::State& state) {
    if (problem.empty()) return true;
    state.SkipWithError(problem.c_str());
    return false;
  }

  std::string folder;
  std::string problem;
  engine::DateTime now{2024, 3, 5, 12, 0, 0, 0, engine::DateTimeKind::Local};
  std::shared_ptr<Tables> tables;
  std::unique_ptr<GameRoot> root;

 private:
  void Fill() {
    StageData& s = stage();
    for (const auto& row : tables->GetTable<Kestovar::BarracksBasic>()->DataList())
      s.BarracksState[row->idx()] = std::make_shared<BarracksData>(row->idx(), true);

    int topLevel = 1;
    for (const auto& row : tables->GetTable<Kestovar::HeroUpgrade>()->DataList())
      topLevel = std::max(topLevel, static_cast<int>(row->level()));
    for (const auto& row : tables->GetTable<Kestovar::HeroBasic>()->DataList()) {
      HeroData::TierList atk, hp, hpr;
      for (int lv = 1; lv < topLevel; ++lv) {
        atk[lv] = lv % 3;
        hp[lv] = (lv + 1) % 3;
        hpr[lv] = (lv + 2) % 3;
      }
      s.HeroState[row->idx()] =
          std::make_shared<HeroData>(row->idx(), topLevel, 250, now.AddSeconds(600).Ticks(), 12, false, atk,
                                     hp, hpr, std::vector<int>{5, 4, 3, 2, 1}, std::vector<bool>(5, true));
    }
    int slot = 0;
    for (const auto& [idx, hero] : s.HeroState) {
      if (slot >= s.HeroSlot.Count()) break;
      s.HeroSlot.Set(slot++, idx);
    }

    int cap = 0;
    for (const auto& row : tables->GetTable<Kestovar::Era>()->DataList())
      cap = std::max(cap, static_cast<int>(row->unit_max()));
    s.MAX_UNIT = cap;
    const auto& units = tables->GetTable<Kestovar::BarracksUnit>()->DataList();
    for (int i = 0; i < cap && !units.empty(); ++i) {
      const auto& unit = units[static_cast<std::size_t>(i) % units.size()];
      s.UnitList.Add(std::make_shared<UnitData>(unit->idx(), unit->barracks_idx(), i));
    }

    for (const auto& row : tables->GetTable<Kestovar::BattleStage>()->DataList())
      s.stageState.Add({row->stage_num(), row->stage_sub()}, std::make_shared<StageClearData>(*row, true, 3));
    s.ChapterClearRewardCompList.clear();
    for (const auto& row : tables->GetTable<Kestovar::BattleChapter>()->DataList())
      s.ChapterClearRewardCompList.push_back(row->idx());
    s.NewHeroNotiList = {3, 7, 11};
    s.activeHeroSlot.Value(2);
    s.lastWatchChapter = 9;
    s.normalFreeGachaTime = now.AddHours(3).Ticks();
    s.specialFreeGachaTime = now.AddHours(20).Ticks();
    s.rabbitCoolTime = now.AddSeconds(90).Ticks();
    user().Cash.Value(98765);
    user().Rune.Value(engine::BigInteger::Parse("987654321098765432109876"));
    user().PiggyBankSave.Value(1200);
    user().CurMode->Money().Value(engine::BigInteger::Parse("123456789012345678901234567890"));
    user().CurMode->Material().Value(45678);
    user().Tutorial.clear();
    for (int t = 1; t <= 40; ++t) user().Tutorial.push_back(std::to_string(t));
    FillUpgrades(s);
    FillProgress();
    FillShop();
    FillOthers(s);
  }

  static const engine::BigInteger& Big(const char* text) {
    static std::vector<std::pair<std::string, engine::BigInteger>> cache;
    for (const auto& [t, v] : cache)
      if (t == text) return v;
    cache.emplace_back(text, engine::BigInteger::Parse(text));
    return cache.back().second;
  }

  // The research of every unit, the three upgrade lines at a high level, the farm and the era pass.
  void FillUpgrades(StageData& s) {
    UpgradeData& upgrades = *s.UpgradeData;
    upgrades.MeleeLevel = 87;
    upgrades.RangedLevel = 85;
    upgrades.TankerLevel = 90;
    for (const auto& row : tables->GetTable<Kestovar::BarracksUnit>()->DataList())
      upgrades.researchDict.Set(row->idx(), row->idx() % 5 != 0);
    s.FarmState = std::make_shared<FarmData>(14, 38, now.AddMinutes(20).Ticks(), 3, true, true, false,
                                             now.AddHours(2).Ticks(), now.AddHours(1).Ticks());
    const int eras = static_cast<int>(tables->GetTable<Kestovar::Era>()->DataList().size());
    std::vector<int> levels;
    std::vector<std::vector<bool>> received;
    for (int level = 1; level <= 30; ++level) {
      levels.push_back(level);
      received.push_back({true, level % 3 != 0});
    }
    s.EraState = std::make_shared<EraData>(eras, 30, 25, 140, levels, received);
  }

  // Items, quests, achievements, daily missions, the record counters and the history.
  void FillProgress() {
    IUserDataMode& m = *user().CurMode;
    for (const auto& row : tables->GetTable<Kestovar::Item>()->DataList()) {
      auto item = std::make_shared<::ItemData>(row->idx(), 100 + row->idx() * 37);
      item->Create();
      m.ItemData().Add(item);
    }
    QuestData& quest = *m.QuestData();
    quest.CurQuestOrder = 88;
    std::vector<int> types;
    for (const auto& row : tables->GetTable<Kestovar::Quest>()->DataList()) {
      if (std::find(types.begin(), types.end(), row->quest_type()) != types.end()) continue;
      types.push_back(row->quest_type());
      quest.QuestValues[row->quest_type()] =
          std::make_shared<QuestData::Progress>(Big("3141592653589793238462643383"));
    }
    for (const auto& row : tables->GetTable<Kestovar::QuestDaily>()->DataList()) {
      auto daily = std::make_shared<DailyQuestValueData>();
      daily->prop.Value(engine::BigInteger(row->quest_value()));
      daily->receive = row->idx() % 2 == 0;
      quest.DailyQuestValue[row->idx()] = daily;
      m.DailyProgress().Set(row->idx(), engine::BigInteger(row->quest_value() + 1));
    }
    quest.NoneAccQuestValue.Value(Big("27182818284590452353602874713"));
    IUserDataMode::IntSet cleared, clearedDaily;
    for (const auto& row : tables->GetTable<Kestovar::Achievement>()->DataList()) {
      m.AchievementProgress().Set(row->idx(),
                                  Big("1606938044258990275541962092341162602522202993782792835301376"));
      if (row->idx() % 4 != 0) cleared.insert(row->idx());
    }
    for (const auto& row : tables->GetTable<Kestovar::QuestDaily>()->DataList())
      if (row->idx() % 3 != 0) clearedDaily.insert(row->idx());
    m.ClearAchievement(std::move(cleared));
    m.ClearDaily(std::move(clearedDaily));
    m.dailyResetTime(now.AddHours(12));
    m.LastLoginTime(now);
    using Keys = Kestovar::ConfigEnums::RecordCountKeys;
    for (Keys key :
         {Keys::BuyInAppCountTotal, Keys::PromotionPurchased, Keys::NormalHeroGachaCnt,
          Keys::RareHeroGachaCnt, Keys::NormalGemFarmingCnt, Keys::FIX_HERO_GET, Keys::FIX_HERO_GET_SECOND,
          Keys::HeroPackage10103, Keys::HeroPackage10203, Keys::HeroPackage10303, Keys::HeroPackage10403,
          Keys::HeroPackage10503, Keys::HeroPackage10603, Keys::HeroPackage10703, Keys::HeroPackage10803,
          Keys::HeroPackage10903})
      user().AddRecordCount(static_cast<int>(key), 17);
    for (int h = 1; h <= 24; ++h) user().CompleteHistory.emplace_back(h, h % 5 != 0);
  }

  // Every package bought or shown, the daily shop's slots and the package queues.
  void FillShop() {
    ShopData& shop = *user().CurMode->ShopData();
    IUserDataMode::IntSet notified;
    for (const auto& row : tables->GetTable<Kestovar::ShopPackage>()->DataList()) {
      shop.packageDatas.push_back(
          std::make_shared<PackageData>(row->idx(), row->idx() % 3, now.AddDays(-3).Ticks(), row->idx() % 4));
      notified.insert(row->idx());
      if (!row->product_id().empty()) user().BuyInappIds.push_back(row->product_id());
    }
    user().CurMode->NotifiedPackage(std::move(notified));
    const auto& goods = tables->GetTable<Kestovar::ShopDailyGoods>()->DataList();
    for (std::size_t i = 0; i < goods.size() && i < 6; ++i) {
      shop.dailyDataList.push_back(std::make_shared<DailyProductData>(
          goods[i]->idx(), i % 2 == 0, engine::BigInteger(goods[i]->reward_idx() * 1000 + 7),
          goods[i]->cost_value(), now.AddMinutes(30).Ticks(), static_cast<int>(i), 20));
    }
    shop.ActivePackageIDList = {std::deque<int>{1, 2, 3}, std::deque<int>{4, 5}, std::deque<int>{6}};
    shop.AdCount = 4;
    shop.AdCreateTime = now.AddHours(-1);
  }

  // The subjugation part-way, a month of attendance and the daily dungeon mid-run.
  void FillOthers(StageData& s) {
    IUserDataMode& m = *user().CurMode;
    SubjugationData& subj = *m.Subjugation();
    int slot = 0;
    for (const auto& [idx, hero] : s.HeroState) {
      if (slot >= subj.HeroSlot.Count()) break;
      subj.HeroSlot.Set(slot, idx);
      if (static_cast<std::size_t>(slot) < subj.HeroHp.size())
        subj.HeroHp[static_cast<std::size_t>(slot)] = 900;
      else
        subj.HeroHp.push_back(900);
      ++slot;
    }
    for (int i = 0; i < 40; ++i) subj.UnitList.Add(s.UnitList[i % s.UnitList.Count()]->idx);
    int lastChapter = 0;
    for (const auto& row : tables->GetTable<Kestovar::SubjugationStage>()->DataList()) {
      subj.ClearedStageList.push_back(row->order());
      lastChapter = std::max(lastChapter, row->subjugation_chapter());
    }
    for (int c = 1; c <= lastChapter; ++c) subj.ClearStage.push_back({c, 10});
    for (const auto& row : tables->GetTable<Kestovar::SubjugationBuff>()->DataList())
      if (row->idx() % 2 == 1) subj.BuffIdxs.push_back(row->idx());
    subj.IsStart.Value(true);

    AttendanceData& att = *m.AttendanceData();
    const int days = static_cast<int>(tables->GetTable<Kestovar::DailyAttendance>()->DataList().size());
    att.attCount = days - 1;
    att.rotationCount = 5;
    for (int d = 1; d < days; ++d) att.attRewardDayList.push_back(d);
    att.attRewardWeekList = {1, 2, 3};

    DungeonData& dungeon = *m.DungeonData();
    dungeon.RemainTime.Value(420);
    dungeon.Wave.Value(7);
    dungeon.NormalMonsterPoint.Value(130);
    dungeon.MiddleMonsterPoint.Value(40);
    dungeon.BossMonsterPoint.Value(6);
    dungeon.AddTimeChance.Value(true);
  }
};

void Describe(benchmark::State& state, RichPlayer& p, std::size_t bytes) {
  IUserDataMode& m = *p.user().CurMode;
  state.counters["heroes"] = static_cast<double>(p.stage().HeroState.size());
  state.counters["units"] = p.stage().UnitList.Count();
  state.counters["stages"] = p.stage().stageState.Count();
  state.counters["items"] = m.ItemData().Count();
  state.counters["achievements"] = m.AchievementProgress().Count();
  state.counters["packages"] = static_cast<double>(m.ShopData()->packageDatas.size());
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_SaveBuild(benchmark::State& state) {
  RichPlayer p;
  if (!p.Ok(state)) return;
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto buffer = UserDataWriter::Build(p.user());
    bytes = buffer.size();
    benchmark::DoNotOptimize(buffer.data());
  }
  Describe(state, p, bytes);
  p.Ok(state);
}
BENCHMARK(BM_SaveBuild)->Unit(benchmark::kMicrosecond);

void BM_SaveVerify(benchmark::State& state) {
  RichPlayer p;
  if (!p.Ok(state)) return;
  const auto bytes = UserDataWriter::Build(p.user());
  for (auto _ : state) {
    auto buffer = Kestovar::UserDataBuffer::FromBytes(bytes);
    if (!buffer) {
      state.SkipWithError("the written buffer does not verify");
      return;
    }
    benchmark::DoNotOptimize(buffer.get());
  }
  Describe(state, p, bytes.size());
}
BENCHMARK(BM_SaveVerify)->Unit(benchmark::kMicrosecond);

// Verified buffer into fresh records, as a load does (the old records are dropped in the loop too).
// "allocs" counts the heap allocations of the read alone, the records' own included.
void BM_SaveRead(benchmark::State& state) {
  RichPlayer p;
  if (!p.Ok(state)) return;
  const auto bytes = UserDataWriter::Build(p.user());
  const int stages = p.stage().stageState.Count();
  long allocations = 0;
  for (auto _ : state) {
    auto buffer = Kestovar::UserDataBuffer::FromBytes(bytes);
    if (!buffer) {
      state.SkipWithError("the written buffer does not verify");
      return;
    }
    p.FreshRecords();
    std::string error;
    bool read = false;
    {
      Kestovar::bench::AllocationCount counting;
      read = Kestovar::UserDataReader::Read(p.user(), buffer->Root(), &error);
      allocations = counting.Count();
    }
    if (!read) {
      state.SkipWithError(("the written buffer does not read: " + error).c_str());
      return;
    }
  }
  if (p.stage().stageState.Count() != stages) {
    state.SkipWithError("the stage records did not come back");
    return;
  }
  if (UserDataWriter::Build(p.user()) != bytes) {
    state.SkipWithError("the records read back do not write the same save");
    return;
  }
  Describe(state, p, bytes.size());
  state.counters["allocs"] = static_cast<double>(allocations);
  if (allocations > kReadAllocationBound) {
    gCheckFailed = true;
    state.SetLabel("FAILED: " + std::to_string(allocations) + " allocations (bound " +
                   std::to_string(kReadAllocationBound) + ")");
  }
  p.Ok(state);
}
BENCHMARK(BM_SaveRead)->Unit(benchmark::kMicrosecond);

// The heap allocations of one record of each kind made as the read makes it (the record, its
// fields, its own subscriptions and what the read builds for it), counted one by one.
struct KindCount {
  const char* kind;
  long allocations;
  // Reached when the bound was set: a hero is its node, its skill unlocks, three tier maps (two
  // each), the state and the subscriber entry of each of its four bound fields, its skill list
  // (two) and its subscription group. The read makes every kind's nodes in one block, so there a
  // record costs one allocation less.
  long bound;
};

template <class F>
long CountAllocations(F&& make) {
  Kestovar::bench::AllocationCount counting;
  make();
  return counting.Count();
}

std::vector<KindCount> RecordAllocations(RichPlayer& p) {
  HeroData::TierList sample;
  for (int lv = 1; lv < 30; ++lv) sample[lv] = lv % 3;
  const std::vector<int> skills{5, 4, 3, 2, 1};
  const std::vector<bool> unlocks(5, true);
  const int hero = p.stage().HeroState.begin()->first;
  const auto progress = engine::BigInteger::Parse("3141592653589793238462643383");
  std::shared_ptr<void> keep;
  auto makeHero = [&] {
    // The tiers as the read builds them.
    HeroData::TierList atk, hp, hpr;
    for (auto* tiers : {&atk, &hp, &hpr}) {
      tiers->reserve(sample.size());
      for (const auto& [lv, tier] : sample) tiers->emplace(lv, tier);
    }
    keep = std::make_shared<HeroData>(hero, 30, 250, p.now.Ticks(), 12, false, std::move(atk), std::move(hp),
                                      std::move(hpr), skills, unlocks);
  };
  auto makeItem = [&] {
    auto item = std::make_shared<::ItemData>(1, 100);
    item->Create();
    keep = item;
  };
  auto makeDaily = [&] {
    auto daily = std::make_shared<DailyQuestValueData>();
    daily->prop.Value(engine::BigInteger(12));
    keep = daily;
  };
  std::vector<KindCount> out{
      {"hero", CountAllocations(makeHero), 19},
      {"item", CountAllocations(makeItem), 4},
      {"package", CountAllocations([&] { keep = std::make_shared<PackageData>(1, 2, p.now.Ticks(), 3); }), 4},
      {"stage", CountAllocations([&] { keep = std::make_shared<StageClearData>(3, -1, true, 2); }), 1},
      {"unit", CountAllocations([&] { keep = std::make_shared<UnitData>(101, 1, 0); }), 1},
      {"barracks", CountAllocations([&] { keep = std::make_shared<BarracksData>(2, true); }), 4},
      {"quest value", CountAllocations([&] { keep = std::make_shared<QuestData::Progress>(progress); }), 1},
      {"daily quest", CountAllocations(makeDaily), 1},
  };
  keep.reset();
  return out;
}

void BM_RecordAllocations(benchmark::State& state) {
  RichPlayer p;
  if (!p.Ok(state)) return;
  std::vector<KindCount> counts;
  for (auto _ : state) counts = RecordAllocations(p);
  std::string over;
  for (const auto& [kind, allocations, bound] : counts) {
    state.counters[kind] = static_cast<double>(allocations);
    if (allocations > bound)
      over += std::string(over.empty() ? "" : ", ") + kind + " " + std::to_string(allocations) + " (bound " +
              std::to_string(bound) + ")";
  }
  if (!over.empty()) {
    gCheckFailed = true;
    state.SetLabel("FAILED: " + over);
  }
  p.Ok(state);
}
BENCHMARK(BM_RecordAllocations)->Iterations(1);

// The whole immediate save, as the game makes it when it pauses or quits: the buffer, then the
// atomic write of the file, waited for. The backup copy is due only on the first save of the fixed
// game clock, so the loop measures the save alone.
void BM_SaveToDisk(benchmark::State& state) {
  RichPlayer p;
  if (!p.Ok(state)) return;
  if (!p.user().Saver().SaveFile()) {
    state.SkipWithError("the first save was not written");
    return;
  }
  for (auto _ : state) {
    if (!p.user().Saver().SaveFile()) {
      state.SkipWithError("the save was not written");
      return;
    }
  }
  const auto size = engine::Files::ReadAllBytes(p.user().GetSaveFilePath());
  Describe(state, p, size ? size->size() : 0);
  p.Ok(state);
}
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMicrosecond);

// The main thread's part of a save of the frame step (deferred or forced): the buffer built and
// handed to the writer thread. The write itself is waited for outside the timing, as the next save
// of the game comes long after it.
void BM_SaveHandOver(benchmark::State& state) {
  RichPlayer p;
  if (!p.Ok(state)) return;
  if (!p.user().Saver().SaveFile()) {
    state.SkipWithError("the first save was not written");
    return;
  }
  const uint64_t first = p.user().Saver().WrittenThrough();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const uint64_t serial = p.user().Saver().StartSave();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if (serial == 0) {
      state.SkipWithError("the save was not handed over");
      return;
    }
    p.user().Saver().FinishWrites();
  }
  if (p.user().Saver().WrittenThrough() <= first) {
    state.SkipWithError("the saves handed over did not reach the disk");
    return;
  }
  const auto size = engine::Files::ReadAllBytes(p.user().GetSaveFilePath());
  Describe(state, p, size ? size->size() : 0);
  p.Ok(state);
}
BENCHMARK(BM_SaveHandOver)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The load at start: the file read and verified, fresh records, the read.
void BM_LoadFromDisk(benchmark::State& state) {
  RichPlayer p;
  if (!p.Ok(state)) return;
  if (!p.user().Saver().SaveFile()) {
    state.SkipWithError("the save was not written");
    return;
  }
  const int stages = p.stage().stageState.Count();
  for (auto _ : state) {
    p.user().Saver().Load();
    if (!p.user().flatBufferUserData) {
      state.SkipWithError("the save did not load");
      return;
    }
  }
  if (p.stage().stageState.Count() != stages) {
    state.SkipWithError("the stage records did not come back");
    return;
  }
  Describe(state, p, p.user().flatBufferUserData->Bytes().size());
  p.Ok(state);
}
BENCHMARK(BM_LoadFromDisk)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (gCheckFailed) {
    std::fputs("bench_save: the read of a save allocated above its bound\n", stderr);
    return 1;
  }
  return 0;
}
