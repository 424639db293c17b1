// What the guiding screens add to a village frame: the navigator arrow following a target that
// moves about beyond the middle of the view (its frustum test, bearing and edge placement every
// frame), and three focus arrows each held on its own target. The counter gives the heap
// allocations per frame beside the same frame without the screens. Measured: 0 allocations per frame
// with and without them (about 0.5 to 0.9 us without, 3.6 to 5.2 us with, on the shared build machine).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "app/GameEntries.h"
#include "bench/support/AllocationCount.h"
#include "core/GameRoot.h"
#include "core/GameStart.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "progression/NavigatorSystem.h"
#include "screens/PageNavigator.h"
#include "screens/PopupFocusArrow.h"
#include "ui/UISystem.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"
#include "village/PanAndZoom.h"

namespace {

constexpr double kFrame = 1.0 / 60;

struct Village : InGameTycoon {
  void Load() override {}
  void LoadUI() override {}
};

// Walks its object round a wide circle, in and out of the middle of the view.
class Circler : public engine::Component {
 public:
  double phase = 0;
  void Update() override {
    phase += 0.01;
    transform().position(
        {static_cast<float>(12 * std::cos(phase)), static_cast<float>(14 * std::sin(phase)), 0});
  }
};

void BM_VillageFrameWithGuides(benchmark::State& state) {
  auto engine = std::make_unique<engine::Engine>();
  engine::Engine& e = *engine;
  GameStart::RegisterAssets(e.catalog(), YUVANTRA_SOURCE_ASSETS, Kestovar::app::ShippedEntries());
  {
    GameRoot root{Kestovar::app::ShippedEntries()};
    auto ui = engine::GameObject::CreateUI("UIRoot");
    root.MainCanvas = &ui->AddComponent<engine::ui::Canvas>();
    root.UISystem().UIRootT(&ui->transform());

    auto cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag("MainCamera");
    cameraObject->transform().position({0, 0, -10});
    auto& cam = cameraObject->AddComponent<engine::Camera>();
    cam.orthographicSize = 9;
    auto& controller = cameraObject->AddComponent<PanAndZoom>();
    controller.cam = &cam;
    Village village;
    village.ingameCamera = &controller;
    root.InGameSystem().RegisteInGame(&village);

    const bool guides = state.range(0) != 0;
    std::vector<engine::Ref<engine::GameObject>> keep;
    PageNavigator* navigator = nullptr;
    if (guides) {
      auto target = engine::GameObject::Create("Target");
      target->AddComponent<Circler>();
      auto& box = target->AddComponent<engine::BoxCollider2D>();
      keep.push_back(target);
      auto page = e.catalog().BuildNow(PageNavigator::uiPath.Path, &ui->transform());
      page->SetActive(true);
      navigator = page->GetComponent<PageNavigator>();
      keep.push_back(page);
      root.NavigatorSystem().AddNavi(&box, &target->transform(), 1, 0);

      auto popup = e.catalog().BuildNow(PopupFocusArrow::uiPath.Path, &ui->transform());
      popup->SetActive(true);
      keep.push_back(popup);
      std::vector<engine::Transform*> targets;
      for (int i = 0; i < 3; ++i) {
        auto quest = engine::GameObject::Create("Quest");
        quest->transform().position({static_cast<float>(i * 3 - 3), 2, 0});
        targets.push_back(&quest->transform());
        keep.push_back(quest);
      }
      popup->GetComponent<PopupFocusArrow>()->ShowQuestFocusArrow(targets, 1);
    }
    for (int i = 0; i < 120; ++i) e.Tick(kFrame);  // past every first-frame set-up
    Kestovar::bench::AllocationCount counting;
    for (auto _ : state) e.Tick(kFrame);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(counting.Count()) / static_cast<double>(state.iterations()));
    if (guides && (!navigator || !navigator->targetCollider))
      state.SkipWithError("the navigator page did not take the target");
    root.InGameSystem().CurInGame = nullptr;
  }
}
BENCHMARK(BM_VillageFrameWithGuides)->Arg(0)->Arg(1);

}  // namespace
