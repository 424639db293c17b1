// A village frame with the bonus widgets at work: the flying-ad button slid in with its one-second
// countdown, the flying offer's timer stepped every frame, and a full fever gauge cycling its hue,
// with the heap allocations of a steady frame beside the same frame without the widgets. Measured:
// 0 allocations per frame with and without them (about 1.0 us without, 2.6 us with, on the shared
// build machine); the countdown's short texts fit in the string's own storage.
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
#include "heroes_shop/FeverSystem.h"
#include "heroes_shop/FlyADSystem.h"
#include "ui/UISystem.h"
#include "village/FeverProgress.h"
#include "village/FlyAdsButton.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"

namespace {

struct Village : InGameTycoon {};

void BM_VillageFrameWithBonusWidgets(benchmark::State& state) {
  Kestovar::bench::ShippedGame game({.ui = true});
  engine::Engine& e = game.Engine();
  GameRoot& root = game.Root();
  StageData& records = game.Records();
  if (records.FarmState) records.FarmState->NextOrderProperty.Value(3);
  engine::GameObject* ui = game.UIRoot();
  Village village;
  root.InGameSystem().RegisteInGame(&village);
  root.FlyADSystem().Init();
  const bool widgets = state.range(0) != 0;
  if (widgets) {
    auto fly = e.catalog().BuildNow(FlyAdsButton::Address, &ui->transform());
    fly->GetComponent<FlyAdsButton>()->Init();
    e.catalog().BuildNow(FeverProgress::Address, &ui->transform());
    root.UserData().CurMode->FeverGage(root.FeverSystem().feverMaxGage);
    root.FeverSystem().UpdateUI();
    root.FlyADSystem().IsFlyAdsOn.Value(true);
  }
  for (int i = 0; i < 60; ++i) e.Tick(1.0 / 60);
  Kestovar::bench::MeasureFrames(state, [&] {
    e.Tick(1.0 / 60);
    root.FlyADSystem().Update();
  });
  root.InGameSystem().RegisteInGame(nullptr);
}
// 0: the frame without the widgets, the one they add to.
BENCHMARK(BM_VillageFrameWithBonusWidgets)->Arg(0)->Arg(1);

}  // namespace
