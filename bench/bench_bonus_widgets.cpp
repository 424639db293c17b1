// A village frame with the bonus widgets at work: the flying-ad button slid in with its one-second
// countdown, the flying offer's timer stepped every frame, and a full fever gauge cycling its hue,
// with the heap allocations of a steady frame beside the same frame without the widgets. Measured:
// 0 allocations per frame with and without them (about 1.0 us without, 2.6 us with, on the shared
// build machine); the countdown's short texts fit in the string's own storage.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "app/GameEntries.h"
#include "core/GameRoot.h"
#include "core/GameStart.h"
#include "data/player/FarmData.h"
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
#include "engine/ui/Canvas.h"
#include "heroes_shop/FeverSystem.h"
#include "heroes_shop/FlyADSystem.h"
#include "ui/UISystem.h"
#include "village/FeverProgress.h"
#include "village/FlyAdsButton.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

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

void BM_VillageFrameWithBonusWidgets(benchmark::State& state) {
  auto engine = std::make_unique<engine::Engine>();
  engine::Engine& e = *engine;
  GameStart::RegisterAssets(e.catalog(), YUVANTRA_SOURCE_ASSETS, Kestovar::app::ShippedEntries());
  auto tables = Kestovar::TableLoader::LoadFolder(std::string(YUVANTRA_SOURCE_ASSETS) + "/tables");
  tables->Load();
  Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(tables);
  {
    GameRoot root{Kestovar::app::ShippedEntries()};
    root.UserData().ChangeDataMode(DataState::Main);
    StageData& records = *root.UserData().CurMode->StageData();
    records.UpgradeData->Init();
    records.Init();
    if (records.FarmState) records.FarmState->NextOrderProperty.Value(3);
    auto ui = engine::GameObject::CreateUI("UIRoot");
    ui->AddComponent<engine::ui::Canvas>();
    root.UISystem().UIRootT(&ui->transform());
    Village village;
    root.InGameSystem().RegisteInGame(&village);
    root.FlyADSystem().Init();
    const bool widgets = state.range(0) != 0;
    if (widgets) {
      auto fly = e.catalog().BuildNow(FlyAdsButton::Address, &ui->transform());
      fly->GetComponent<FlyAdsButton>()->Init();
      e.catalog().BuildNow(FeverProgress::Address, &ui->transform());
      root.UserData().CurMode->FeverGage(FeverSystem::MaxFeverGage);
      root.FeverSystem().UpdateUI();
      root.FlyADSystem().IsFlyAdsOn.Value(true);
    }
    for (int i = 0; i < 60; ++i) e.Tick(1.0 / 60);
    long frames = 0;
    const long before = allocations.load();
    for (auto _ : state) {
      e.Tick(1.0 / 60);
      root.FlyADSystem().Update();
      ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames ? frames : 1);
    root.InGameSystem().RegisteInGame(nullptr);
  }
  engine.reset();
  Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(nullptr);
}
// 0: the frame without the widgets, the one they add to.
BENCHMARK(BM_VillageFrameWithBonusWidgets)->Arg(0)->Arg(1);

}  // namespace
