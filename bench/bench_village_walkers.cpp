// One village frame with 80 walkers: 40 running along their paths, 40 wandering on the ground,
// with the heap allocations of a steady frame (the walkers' per-frame work allocates nothing). And
// the village ground with five slotted heroes on their footholds, three of them recovering (their
// bars tick every second), the hero tick every second and a conversation every two seconds. The
// frames' allocations are the engine's own passes (the same with 0 walkers); the grounds, footholds
// and bars add none between conversations, and a conversation costs one allocation per bubble
// for its callback besides the effect pool's and the bubble text's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#include "app/GameEntries.h"
#include "bench/support/AllocationCount.h"
#include "bench/support/MeasureFrames.h"
#include "bench/support/ShippedGame.h"
#include "core/GameRoot.h"
#include "core/GameStart.h"
#include "core/ObjectPool.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/StageData.h"
#include "data/player/UpgradeData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/SingletonScriptableObject.h"
#include "data/tables/TableLoader.h"
#include "data/tables/Tables.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "ui/UISystem.h"
#include "village/InGameBarracksEnd.h"
#include "village/InGameBeggar.h"
#include "village/InGameHeroSlot.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"

namespace {

struct Village : InGameTycoon {};

void BM_VillageFrameWith80Walkers(benchmark::State& state) {
  Kestovar::bench::ShippedGame game;
  engine::Engine& e = game.Engine();
  GameRoot& root = game.Root();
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
  Kestovar::bench::MeasureFrames(state, [&] { e.Tick(1.0 / 60); });
  state.counters["walkers"] = static_cast<double>(village.activeObjs.size());
  village.UnLoad();
  e.Tick(1.0 / 60);
}
// 0 walkers: the stage alone, the frame the walkers add to.
BENCHMARK(BM_VillageFrameWith80Walkers)->Arg(0)->Arg(80);

void BM_VillageFrameWithFootholdsAndConversations(benchmark::State& state) {
  Kestovar::bench::ShippedGame game({.world = true});
  engine::Engine& e = game.Engine();
  GameRoot& root = game.Root();
  StageData& records = game.Records();
  // Five heroes in the five open slots; the last three recover for a long while.
  const int heroes[] = {10101, 10202, 10303, 10401, 10502};
  while (records.HeroSlot.Count() < 5) records.HeroSlot.Add(-1);
  for (int i = 0; i < 5; ++i) {
    auto hero =
        std::make_shared<HeroData>(heroes[i], 1, 1, 0, 0, false, HeroData::TierList{}, HeroData::TierList{},
                                   HeroData::TierList{}, std::vector<int>{}, std::vector<bool>{});
    hero->IsLock = false;
    hero->stats.hp = 1000;
    hero->stats.hpr = 100000;
    records.HeroState[heroes[i]] = hero;
    if (i >= 2) hero->SetRecovery(100);
    records.HeroSlot.Set(i, heroes[i]);
  }
  records.activeHeroSlot.Value(5);
  Village village;
  root.InGameSystem().RegisteInGame(&village);
  auto stageObject = e.catalog().BuildNow("StageBG_01", nullptr);
  village.curInGameStage = stageObject->GetComponent<InGameStage>();
  InGameBarracksEnd& ground = *village.curInGameStage->barracksEnd;
  ground.DIALOG_TIME = static_cast<int>(state.range(0));
  ground.Init();
  village.objectPool->Init("InGameBeggar", nullptr, InGameTycoon::kPoolSize, {});
  for (int i = 0; i < 3; ++i) e.Tick(1.0 / 60);
  for (int i = 0; i < 40; ++i) {
    village.CreateProduct(1101, 1, [](InGameBeggar* walker) {
      walker->IsGroundUnit(true);
      walker->InitIdle();
    });
  }
  // Two conversations and their bubbles first, so that the pools hold what a conversation takes.
  long frame = 0;
  auto tick = [&] {
    e.Tick(1.0 / 60);
    if (++frame % 60 == 0) records.UpdateHeroHp();
  };
  const int warmUp = 60 * 3 * static_cast<int>(std::min<std::int64_t>(state.range(0), 4));
  for (int i = 0; i < warmUp; ++i) tick();
  // Without the canvas the engine's UI pass has nothing to lay out: what is left is the grounds',
  // the footholds', the bars' and the bubbles' own work.
  if (state.range(1) == 0) root.UISystem().WorldCanvas()->enabled(false);
  Kestovar::bench::MeasureFrames(state, [&] { tick(); });
  state.counters["walkers"] = static_cast<double>(ground.GroundUnitCount());
  village.UnLoad();
  e.Tick(1.0 / 60);
}
// A conversation every 2 s, or one every 1000 s (the footholds, the bars and the ticks alone); with
// the world canvas drawn (1) or not (0).
BENCHMARK(BM_VillageFrameWithFootholdsAndConversations)
    ->Args({2, 1})
    ->Args({2, 0})
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Iterations(6000);

}  // namespace
