// What the open achievement popup adds to a frame: the daily countdown read every frame, and the
// quest guide's frame step with its pointer held on a target button. The counter gives the heap
// allocations per frame beside the same frame without them. Measured: 0 without, about 0.004 with
// (the countdown's text is written again once a game minute, a few allocations each time; about 0.55
// us without and 2.4 us with, on the shared build machine).
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCount.h"
#include "bench/support/MeasureFrames.h"
#include "bench/support/ShippedGame.h"
#include "core/GameRoot.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "progression/AchievementSystem.h"
#include "progression/PopupAchievement.h"
#include "progression/QuestGuideSystem.h"

namespace {

void BM_FrameWithAchievementPopupAndGuide(benchmark::State& state) {
  Kestovar::bench::ShippedGame game({.ui = true});
  engine::Engine& e = game.Engine();
  GameRoot& root = game.Root();
  root.AchievementSystem().Init();
  engine::GameObject* ui = game.UIRoot();
  const bool shown = state.range(0) != 0;
  engine::Ref<engine::GameObject> popup, button, pointer;
  if (shown) {
    popup = e.catalog().BuildNow(PopupAchievement::uiPath.Path, &ui->transform());
    popup->SetActive(true);
    popup->GetComponent<PopupAchievement>()->Init();
    button = engine::GameObject::CreateUI("Target", &ui->transform());
    button->AddComponent<engine::ui::Button>();
    pointer = engine::GameObject::CreateUI("Pointer", &ui->transform());
    QuestGuideSystem& guide = root.GuideSystem();
    guide.GuideObject = pointer;
    guide.targetBtn = button;
    guide.isOn = true;
  }
  for (int i = 0; i < 60; ++i) e.Tick(1.0 / 60);
  Kestovar::bench::MeasureFrames(state, [&] {
    e.Tick(1.0 / 60);
    root.GuideSystem().Update();
  });
}
// 0: the frame without them, the one they add to.
BENCHMARK(BM_FrameWithAchievementPopupAndGuide)->Arg(0)->Arg(1);

}  // namespace
