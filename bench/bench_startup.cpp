// Start-up before the first screen: the four registries and the 69 design tables, loaded from the
// shipped assets folder by the addresses the core registers, each followed by its Load (the lookups).
// The whole set, then each asset alone. The async load of the game adds a frame per asset on top.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/Animations.h"
#include "core/Config.h"
#include "core/CoreAssets.h"
#include "core/Materials.h"
#include "core/SoundPlayer.h"
#include "data/tables/ILoader.h"
#include "data/tables/Tables.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/platform/Debug.h"

namespace {

struct Registry {
  const char* address;
  std::type_index type;
  // The loaded asset as the interface its Load is on.
  Kestovar::ILoader* (*loader)(void*);
};

template <class T>
Registry Entry(const char* address) {
  return {address, typeid(T), [](void* p) -> Kestovar::ILoader* { return static_cast<T*>(p); }};
}

const std::vector<Registry>& Registries() {
  static const std::vector<Registry> all{
      Entry<Kestovar::Animations>("Animations"), Entry<Kestovar::Materials>("Materials"),
      Entry<Kestovar::SoundPlayer>("SoundPlayer"), Entry<Kestovar::Config>("Config"),
      Entry<Kestovar::Tables>("Tables")};
  return all;
}

// Info and warnings stay off standard error; the first warning or error fails the run.
struct QuietLog {
  QuietLog() {
    engine::detail::SetStderrLevel(engine::LogType::Exception);
    engine::detail::SetLogSink([this](engine::LogType type, std::string_view message) {
      if (type != engine::LogType::Log && first.empty()) first = std::string(message);
    });
  }
  ~QuietLog() {
    engine::detail::SetLogSink(nullptr);
    engine::detail::SetStderrLevel(engine::LogType::Log);
  }
  std::string first;
};

// Loads one registry and builds its lookups; false when it did not load.
bool LoadOne(engine::AssetCatalog& catalog, const Registry& r) {
  bool mismatch = false;
  std::shared_ptr<void> asset = catalog.LoadAsset(r.address, r.type, mismatch);
  if (!asset || mismatch) return false;
  r.loader(asset.get())->Load();
  benchmark::DoNotOptimize(asset.get());
  return true;
}

void BM_StartUpAssets(benchmark::State& state) {
  QuietLog log;
  engine::AssetCatalog catalog;
  Kestovar::CoreAssets::RegisterAssets(catalog, YUVANTRA_SOURCE_ASSETS);
  for (auto _ : state) {
    for (const auto& r : Registries()) {
      if (!LoadOne(catalog, r)) {
        state.SkipWithError((std::string(r.address) + " did not load").c_str());
        return;
      }
    }
  }
  if (!log.first.empty()) state.SkipWithError(log.first.c_str());
}
BENCHMARK(BM_StartUpAssets)->Unit(benchmark::kMillisecond);

void BM_StartUpAsset(benchmark::State& state) {
  QuietLog log;
  engine::AssetCatalog catalog;
  Kestovar::CoreAssets::RegisterAssets(catalog, YUVANTRA_SOURCE_ASSETS);
  const Registry& r = Registries()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(r.address);
  for (auto _ : state) {
    if (!LoadOne(catalog, r)) {
      state.SkipWithError((std::string(r.address) + " did not load").c_str());
      return;
    }
  }
  if (!log.first.empty()) state.SkipWithError(log.first.c_str());
}
BENCHMARK(BM_StartUpAsset)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
