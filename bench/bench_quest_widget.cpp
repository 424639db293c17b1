// The main-quest widget while gold comes in: every change of a gold quest's progress redraws the
// bar's text in the short money form and starts the bar's move. Measured beside a frame with the
// widget bound and nothing changing (the steady frame, which allocates nothing); a change costs its
// new bar tween and whatever the money text does not fit in the string's own storage. Measured on
// the shared build machine: about 0.7 us and 0 allocations for the still frame, about 3.8 us and 14
// allocations for a frame with a change (84 us while each change only paused the earlier move, which
// then stayed with the tween runner for good).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>

#include "app/GameEntries.h"
#include "bench/support/AllocationCount.h"
#include "bench/support/MeasureFrames.h"
#include "core/GameRoot.h"
#include "core/GameStart.h"
#include "data/player/IUserDataMode.h"
#include "data/player/QuestData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/SingletonScriptableObject.h"
#include "data/tables/TableLoader.h"
#include "data/tables/Tables.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/system/BigInteger.h"
#include "engine/ui/Canvas.h"
#include "screens/HUDQuestComponenet.h"
#include "ui/UISystem.h"

namespace {

// The first gold quest of the shipped chain.
constexpr int kGoldQuestOrder = 4;

void BM_QuestWidget(benchmark::State& state) {
  auto engine = std::make_unique<engine::Engine>();
  engine::Engine& e = *engine;
  GameStart::RegisterAssets(e.catalog(), YUVANTRA_SOURCE_ASSETS, Kestovar::app::ShippedEntries());
  auto tables = Kestovar::TableLoader::LoadFolder(std::string(YUVANTRA_SOURCE_ASSETS) + "/tables");
  tables->Load();
  Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(tables);
  {
    GameRoot root{Kestovar::app::ShippedEntries()};
    root.UserData().ChangeDataMode(DataState::Main);
    root.UserData().Tutorial.push_back("2");
    auto ui = engine::GameObject::CreateUI("UIRoot");
    ui->AddComponent<engine::ui::Canvas>();
    root.UISystem().UIRootT(&ui->transform());
    QuestData& record = *root.UserData().CurMode->QuestData();
    record.CurQuestOrderProperty.Value(kGoldQuestOrder);
    HUDQuestComponenet& widget = HUDQuestComponenet::Build(*ui);
    widget.Init();
    QuestData::Progress* progress = record.GetProperty(kGoldQuestOrder);
    if (!progress) {
      state.SkipWithError("no gold quest in the shipped chain");
      return;
    }
    for (int i = 0; i < 60; ++i) e.Tick(1.0 / 60);
    const bool changing = state.range(0) != 0;
    long long gold = 1000;
    Kestovar::bench::MeasureFrames(state, [&] {
      if (changing) progress->Value(engine::BigInteger(++gold));
      e.Tick(1.0 / 60);
    });
    widget.Hide();
  }
  engine.reset();
  Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(nullptr);
}
// 0: the widget bound and still; 1: a progress change every frame.
BENCHMARK(BM_QuestWidget)->Arg(0)->Arg(1);

}  // namespace
