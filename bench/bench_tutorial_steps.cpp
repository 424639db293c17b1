// A frame of a running tutorial map whose step waits for the player: a tap step watching the pointer,
// a money highlight comparing the money, a conversation with its line shown and a lab-unit focus
// counting its time, each beside the same frame with no map. Measured: 0 allocations per frame for
// every kind (about 0.4 us a frame without a map, 0.55 to 0.75 us with one, on the shared build machine).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/GameEntries.h"
#include "bench/support/AllocationCount.h"
#include "bench/support/MeasureFrames.h"
#include "core/GameRoot.h"
#include "core/GameStart.h"
#include "data/player/IUserDataMode.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/SingletonScriptableObject.h"
#include "data/tables/TableLoader.h"
#include "data/tables/Tables.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialEntity.h"
#include "tutorial/TutorialEntityClickWaitCount.h"
#include "tutorial/TutorialEntityConversation.h"
#include "tutorial/TutorialEntityFocusLabUnit.h"
#include "tutorial/TutorialEntityMoneyHighlight.h"
#include "tutorial/TutorialMapBuilder.h"
#include "tutorial/TutorialRegister.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"
#include "village/PanAndZoom.h"

namespace {

using Kestovar::TutorialMapBuilder;

struct Village : InGameTycoon {
  void Load() override {}
};

enum Kind { None = 0, Tap, Money, Talk, LabUnit };

void BuildMap(engine::AssetCatalog& catalog, Kind kind) {
  TutorialMapBuilder::Register(catalog, "Tutorial_2", 2, [kind](TutorialMapBuilder& map) {
    switch (kind) {
      case Tap: {
        auto& step = map.AddStep<TutorialEntityClickWaitCount>("Step");
        step.id = TutorialIdent::StageBtn;
        step.targetCount = 100;
        step.clickobj = &map.AddPointer(step);
        step.maskTrans = &map.AddMask(step);
        step.targetText = &map.AddCounterText(step, {0, 300});
        break;
      }
      case Money: {
        auto& step = map.AddStep<TutorialEntityMoneyHighlight>("Step");
        step.id = TutorialIdent::StageBtn;
        step.maskTrans = &map.AddMask(step);
        break;
      }
      case Talk: {
        auto& step = map.AddStep<TutorialEntityConversation>("Step");
        step.npcTextKey = "str_intro_skip_btn";
        step.context = &map.AddSpeechBubble(step, {0, -600});
        break;
      }
      case LabUnit: {
        auto& step = map.AddStep<TutorialEntityFocusLabUnit>("Step");
        step.waitTime = 1e9f;
        step.maskTrans = &map.AddMask(step);
        break;
      }
      default:
        break;
    }
  });
}

void BM_TutorialStepFrame(benchmark::State& state) {
  auto engine = std::make_unique<engine::Engine>();
  engine::Engine& e = *engine;
  GameStart::RegisterAssets(e.catalog(), YUVANTRA_SOURCE_ASSETS, Kestovar::app::ShippedEntries());
  auto tables = Kestovar::TableLoader::LoadFolder(std::string(YUVANTRA_SOURCE_ASSETS) + "/tables");
  tables->Load();
  Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(tables);
  {
    GameRoot root{Kestovar::app::ShippedEntries()};
    root.UserData().ChangeDataMode(DataState::Main);
    auto ui = engine::GameObject::CreateUI("UIRoot");
    ui->AddComponent<engine::ui::Canvas>();
    root.UISystem().UIRootT(&ui->transform());
    // The village mode and its camera, which the money highlight needs.
    Village village;
    root.InGameSystem().RegisteInGame(&village);
    auto eye = engine::GameObject::Create("MainCamera");
    auto& camera = eye->AddComponent<engine::Camera>();
    auto& controller = eye->AddComponent<PanAndZoom>();
    controller.enabled(false);
    controller.cam = &camera;
    village.ingameCamera = &controller;
    auto target = engine::GameObject::CreateUI("Target", &ui->transform());
    target->rectTransform()->sizeDelta({200, 100});
    target->AddComponent<engine::ui::Image>();
    target->AddComponent<TutorialRegister>().AddData(TutorialIdent::StageBtn);
    const Kind kind = static_cast<Kind>(state.range(0));
    if (kind != None) {
      BuildMap(e.catalog(), kind);
      root.TutorialSystem().StartTutorial("2");
    }
    // Past the start, the typing and the money's first second.
    for (int i = 0; i < 240; ++i) e.Tick(1.0 / 60);
    if (kind != None) {
      engine::GameObject* map = engine::GameObject::Find("UIRoot/Tutorial_2");
      auto* step = map ? map->GetComponentInChildren<TutorialEntity>() : nullptr;
      if (!step || step->Complete) {
        state.SkipWithError("the step is not waiting");
        return;
      }
    }
    Kestovar::bench::MeasureFrames(state, [&] { e.Tick(1.0 / 60); });
    root.InGameSystem().RegisteInGame(nullptr);
  }
  Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(nullptr);
}
BENCHMARK(BM_TutorialStepFrame)->ArgName("step")->DenseRange(0, 4);

}  // namespace
