// The shop screen open on the shipped tables: its package carousels advancing on their own every
// 5 s and the tab follower reading the list's position every frame, idle (the list at rest) and while
// the list is dragged along (its position moved every frame, as a finger does). Measured on the shared
// build machine: about 40 us a frame at rest and 86 us dragged, 0.18 allocations a frame (the
// free-draw countdown texts, rewritten once a second).
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCount.h"
#include "bench/support/MeasureFrames.h"
#include "bench/support/ShippedGame.h"
#include "core/GameRoot.h"
#include "engine/core/Engine.h"
#include "engine/ui/ScrollView.h"
#include "heroes_shop/PopupShop.h"
#include "ui/UISystem.h"

namespace {

void BM_ShopScreenFrame(benchmark::State& state) {
  Kestovar::bench::ShippedGame game({.world = true, .ui = true});
  PopupShop* shop = nullptr;
  game.Root().UISystem().OpenUI<PopupShop>([&](PopupShop& popup) {
    shop = &popup;
    popup.Show();
  });
  // Past the show and more than one carousel advance, so that each carousel has turned once.
  game.Tick(60 * 6);
  if (!shop || !shop->gameObject().activeInHierarchy()) {
    state.SkipWithError("the shop did not open");
    return;
  }
  engine::ui::ScrollView* list = shop->scrollRect.get();
  const bool dragged = state.range(0) != 0;
  if (dragged && !list) {
    state.SkipWithError("the shop has no list");
    return;
  }
  float position = 1;
  Kestovar::bench::MeasureFrames(state, [&] {
    if (dragged) {
      position = position <= 0 ? 1 : position - 0.002f;
      list->verticalNormalizedPosition(position);
    }
    game.Tick();
  });
}
// 0: the list at rest; 1: the list dragged along.
BENCHMARK(BM_ShopScreenFrame)->Arg(0)->Arg(1);

}  // namespace
