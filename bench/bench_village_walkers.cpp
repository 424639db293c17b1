// One village frame with 80 walkers: 40 running along their paths, 40 wandering on the ground,
// with the heap allocations of a steady frame (the walkers' per-frame work allocates nothing).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "app/GameEntries.h"
#include "core/GameRoot.h"
#include "core/GameStart.h"
#include "core/ObjectPool.h"
#include "data/player/IUserDataMode.h"
#include "data/player/StageData.h"
#include "data/player/UpgradeData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/SingletonScriptableObject.h"
#include "data/tables/TableLoader.h"
#include "data/tables/Tables.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "village/InGameBeggar.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

struct Village : InGameTycoon {};

void BM_VillageFrameWith80Walkers(benchmark::State& state) {
  engine::Engine e;
  GameStart::RegisterAssets(e.catalog(), YUVANTRA_SOURCE_ASSETS, Kestovar::app::ShippedEntries());
  auto tables = Kestovar::TableLoader::LoadFolder(std::string(YUVANTRA_SOURCE_ASSETS) + "/tables");
  tables->Load();
  Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(tables);
  GameRoot root{Kestovar::app::ShippedEntries()};
  root.UserData().ChangeDataMode(DataState::Main);
  StageData& records = *root.UserData().CurMode->StageData();
  records.UpgradeData->Init();
  records.Init();
  Village village;
  root.InGameSystem().RegisteInGame(&village);
  auto stageObject = e.catalog().BuildNow("StageBG_01", nullptr);
  village.curInGameStage = stageObject->GetComponent<InGameStage>();
  village.objectPool->Init("InGameBeggar", nullptr, InGameTycoon::kPoolSize, {});
  for (int i = 0; i < 3; ++i) e.Tick(1.0 / 60);
  const int walkers = static_cast<int>(state.range(0));
  for (int i = 0; i < walkers; ++i) {
    village.CreateProduct(1101, 1, [i](InGameBeggar* walker) {
      walker->IsGroundUnit(true);
      // The runners walk slowly enough to stay on their paths for the whole measure.
      if (i % 2 == 0)
        walker->moveSpeed = 0.00001f;
      else
        walker->InitIdle();
    });
  }
  for (int i = 0; i < 120; ++i) e.Tick(1.0 / 60);
  long frames = 0;
  const long before = allocations.load();
  for (auto _ : state) {
    e.Tick(1.0 / 60);
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(frames ? frames : 1);
  state.counters["walkers"] = static_cast<double>(village.activeObjs.size());
  village.UnLoad();
  e.Tick(1.0 / 60);
  Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(nullptr);
}
// 0 walkers: the stage alone, the frame the walkers add to.
BENCHMARK(BM_VillageFrameWith80Walkers)->Arg(0)->Arg(80);

}  // namespace
