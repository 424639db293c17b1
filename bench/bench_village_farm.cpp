// One village frame with the farm's farmers walking between home and work and working there, on the
// shipped tables, with the heap allocations of a steady frame: 0 farmers (the stage alone) against
// 10, without pay-outs (walking and working only) and with them (a pay-out grants the gold and plays
// its floating text, which the effect pool and the text itself allocate for).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>

#include "app/GameEntries.h"
#include "bench/support/AllocationCount.h"
#include "bench/support/MeasureFrames.h"
#include "bench/support/ShippedGame.h"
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
#include "ui/UISystem.h"
#include "village/InGameBarracksFarm.h"
#include "village/InGameFarmer.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"

namespace {

struct Village : InGameTycoon {};

void BM_VillageFrameWithFarmers(benchmark::State& state) {
  Kestovar::bench::ShippedGame game({.world = true});
  engine::Engine& e = game.Engine();
  GameRoot& root = game.Root();
  StageData& records = game.Records();
  const int farmers = static_cast<int>(state.range(0));
  const bool payOuts = state.range(1) != 0;
  records.FarmState->NextOrder = farmers + 1;
  records.FarmState->NextOrderProperty.Value(farmers + 1);
  Village village;
  root.InGameSystem().RegisteInGame(&village);
  auto stageObject = e.catalog().BuildNow("StageBG_01", nullptr);
  village.curInGameStage = stageObject->GetComponent<InGameStage>();
  InGameBarracksFarm& farm = *village.curInGameStage->BarracksFarm();
  farm.Init();
  for (int i = 0; i < 10; ++i) e.Tick(1.0 / 60);
  if (!payOuts)
    for (auto& ref : farm.farmerList)
      if (ref) ref->sendMoneyEvent = nullptr;
  // Past the first start waits and the first pay-outs, so that the pools hold what a pay-out takes.
  for (int i = 0; i < 60 * 45; ++i) e.Tick(1.0 / 60);
  Kestovar::bench::MeasureFrames(state, [&] { e.Tick(1.0 / 60); });
  state.counters["farmers"] = static_cast<double>(farm.farmerList.size());
  village.UnLoad();
  e.Tick(1.0 / 60);
  stageObject = nullptr;
}
// (farmers, pay-outs): the stage alone; ten farmers walking and working; the same with pay-outs.
BENCHMARK(BM_VillageFrameWithFarmers)->Args({0, 0})->Args({10, 0})->Args({10, 1})->Iterations(6000);

}  // namespace
