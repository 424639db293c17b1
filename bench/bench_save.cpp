// The save of a player far into the game: every hero of the shipped tables at the top level with
// its rolled tiers and skills, every barracks open, the army at the last era's cap, and a record for
// every stage of the stage table, cleared. Building the buffer, verifying it, reading it back into
// fresh records, and the whole save and load through the file in a temporary data folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameEntries.h"
#include "core/GameRoot.h"
#include "data/player/BarracksData.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UnitData.h"
#include "data/player/UserDataBuffer.h"
#include "data/player/UserDataMain.h"
#include "data/player/UserDataReader.h"
#include "data/player/UserDataSaver.h"
#include "data/player/UserDataSystem.h"
#include "data/player/UserDataWriter.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/BattleStage.h"
#include "data/tables/Era.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroUpgrade.h"
#include "data/tables/SingletonScriptableObject.h"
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
    s.ChapterClearRewardCompList = {1, 2, 3, 4, 5};
    user().Cash.Value(98765);
    user().CurMode->Money().Value(engine::BigInteger::Parse("123456789012345678901234567890"));
    user().Tutorial = {"1", "2", "3", "4", "5", "6", "7", "8"};
  }
};

void Describe(benchmark::State& state, RichPlayer& p, std::size_t bytes) {
  state.counters["heroes"] = static_cast<double>(p.stage().HeroState.size());
  state.counters["units"] = p.stage().UnitList.Count();
  state.counters["stages"] = p.stage().stageState.Count();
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
void BM_SaveRead(benchmark::State& state) {
  RichPlayer p;
  if (!p.Ok(state)) return;
  const auto bytes = UserDataWriter::Build(p.user());
  const int stages = p.stage().stageState.Count();
  for (auto _ : state) {
    auto buffer = Kestovar::UserDataBuffer::FromBytes(bytes);
    if (!buffer) {
      state.SkipWithError("the written buffer does not verify");
      return;
    }
    p.FreshRecords();
    std::string error;
    if (!Kestovar::UserDataReader::Read(p.user(), buffer->Root(), &error)) {
      state.SkipWithError(("the written buffer does not read: " + error).c_str());
      return;
    }
  }
  if (p.stage().stageState.Count() != stages) {
    state.SkipWithError("the stage records did not come back");
    return;
  }
  Describe(state, p, bytes.size());
  p.Ok(state);
}
BENCHMARK(BM_SaveRead)->Unit(benchmark::kMicrosecond);

// The whole immediate save: the buffer, then the atomic write of the file. The backup copy is due
// only on the first save of the fixed game clock, so the loop measures the save alone.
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
