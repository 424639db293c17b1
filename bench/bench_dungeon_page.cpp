// The daily-dungeon page over a run: a frame with the page shown (the camera pin after every other
// step, nine hero faces) while no hero is down, and while all nine count their revival down, each
// face writing its text only when its second changes. The battle under it is measured by
// bench_battle. Measured on the shared build machine: about 1.9 us for the still frame and 2.0 us
// with nine countdowns, 0 allocations in either.
#include <benchmark/benchmark.h>

#include <vector>

#include "battle_screens/PageDungeon.h"
#include "bench/support/AllocationCount.h"
#include "bench/support/MeasureFrames.h"
#include "bench/support/ShippedGame.h"
#include "core/GameRoot.h"
#include "data/player/PlayerContext.h"
#include "data/tables/HeroBasic.h"
#include "engine/core/GameObject.h"
#include "ui/UISystem.h"

namespace {

void BM_DungeonPage(benchmark::State& state) {
  Kestovar::bench::ShippedGame game({false, true});
  std::vector<int> heroes;
  for (const auto& row : Kestovar::PlayerContext::Table<Kestovar::HeroBasic>()->DataList())
    if (row->grade() > 1 && heroes.size() < 9) heroes.push_back(row->idx());
  PageDungeon* page = nullptr;
  game.Root().UISystem().OpenUI<PageDungeon>([&](PageDungeon& p) {
    page = &p;
    p.Init(heroes);
  });
  game.Tick(60);
  if (!page || page->listDungeonHero.size() != heroes.size()) {
    state.SkipWithError("the dungeon page did not open with its nine faces");
    return;
  }
  const bool counting = state.range(0) != 0;
  if (counting)
    for (auto& icon : page->listDungeonHero) {
      // Longer than any run of the benchmark: the count never ends inside it.
      icon->waitTime = 1e6f;
      icon->deltaTime = 0;
      icon->revival = true;
    }
  game.Tick(2);
  Kestovar::bench::MeasureFrames(state, [&] { game.Tick(1); });
}
// 0: the page shown, every hero standing; 1: all nine faces counting down.
BENCHMARK(BM_DungeonPage)->Arg(0)->Arg(1);

}  // namespace
