// The two hero popups on screen: the level-up popup with its three reels turning (the stops are
// pushed out of reach, so every measured frame is a rolling one) and the recovery popup of a wounded
// hero between its once-a-second refreshes, and during a potion's half-second animation, which
// redraws the bar, the time left and the gem price every frame. Measured on the shared build
// machine: about 4.7 us and 0 allocations per rolling frame; about 1.8 us per recovery frame, the
// once-a-second refresh making 0.03 allocations a frame on average; about 4.9 us and 13 allocations
// a frame while potions animate (the texts of every step and each potion's own use and tween).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameEntries.h"
#include "bench/support/AllocationCount.h"
#include "bench/support/MeasureFrames.h"
#include "core/GameRoot.h"
#include "core/GameStart.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/SingletonScriptableObject.h"
#include "data/tables/TableLoader.h"
#include "data/tables/Tables.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/system/BigInteger.h"
#include "engine/system/TimeSpan.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "heroes_shop/PopupHeroRecovery.h"
#include "heroes_shop/PopupHeroUpgrade.h"
#include "ui/UISystem.h"

namespace {

struct Bed {
  Bed() {
    engine = std::make_unique<engine::Engine>();
    GameStart::RegisterAssets(engine->catalog(), YUVANTRA_SOURCE_ASSETS, Kestovar::app::ShippedEntries());
    tables = Kestovar::TableLoader::LoadFolder(std::string(YUVANTRA_SOURCE_ASSETS) + "/tables");
    tables->Load();
    Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(tables);
    root = std::make_unique<GameRoot>(Kestovar::app::ShippedEntries());
    root->UserData().ChangeDataMode(DataState::Main);
    root->UserData().Tutorial.push_back("9");
    ui = engine::GameObject::CreateUI("UIRoot");
    ui->AddComponent<engine::ui::Canvas>();
    root->UISystem().UIRootT(&ui->transform());
    auto heroes = tables->GetTable<Kestovar::HeroBasic>();
    const int idx = heroes && !heroes->DataList().empty() ? heroes->DataList().front()->idx() : -1;
    if (idx < 0) return;
    // An unlocked hero with cards for many level-ups, as a played save holds it.
    hero = std::make_shared<HeroData>(idx, 1, 5000, 0, 0, false, HeroData::TierList{}, HeroData::TierList{},
                                      HeroData::TierList{}, std::vector<int>{}, std::vector<bool>{});
    root->UserData().CurMode->StageData()->HeroState[idx] = hero;
    hero->Create();
  }
  ~Bed() {
    root.reset();
    engine.reset();
    Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Tick(1.0 / 60);
  }

  std::unique_ptr<engine::Engine> engine;
  std::shared_ptr<Kestovar::Tables> tables;
  std::unique_ptr<GameRoot> root;
  engine::Ref<engine::GameObject> ui;
  std::shared_ptr<HeroData> hero;
};

void BM_HeroUpgradeRolling(benchmark::State& state) {
  Bed bed;
  if (!bed.hero) {
    state.SkipWithError("no shipped hero");
    return;
  }
  PopupHeroUpgrade* popup = nullptr;
  bed.root->UISystem().OpenUI<PopupHeroUpgrade>([&](PopupHeroUpgrade& p) {
    popup = &p;
    p.Init(bed.hero->HeroIndex);
  });
  // Reels stop 0.5 s of game time after the start; at a tiny time scale they never get there.
  engine::Time::timeScale(1e-6f);
  bed.Frames(60);
  Kestovar::bench::MeasureFrames(state, [&] { bed.engine->Tick(1.0 / 60); });
  engine::Time::timeScale(1);
  if (!popup || popup->slotStopedCount != 0) state.SkipWithError("the reels were not rolling");
}
BENCHMARK(BM_HeroUpgradeRolling);

void BM_HeroRecovery(benchmark::State& state) {
  Bed bed;
  if (!bed.hero) {
    state.SkipWithError("no shipped hero");
    return;
  }
  bed.hero->SetRecovery(1);
  bed.hero->CheckRecovery();
  bed.root->UserData().SetReward(3, 303, engine::BigInteger(1000000));
  PopupHeroRecovery* popup = nullptr;
  bed.root->UISystem().OpenUI<PopupHeroRecovery>([&](PopupHeroRecovery& p) {
    popup = &p;
    p.Init(bed.hero->HeroIndex);
  });
  bed.Frames(60);
  const bool potions = state.range(0) != 0;
  long frame = 0;
  Kestovar::bench::MeasureFrames(state, [&] {
    // A potion every 20 frames keeps an animation running; a long recovery never runs out.
    if (potions && frame++ % 20 == 0) {
      state.PauseTiming();
      bed.hero->SetRecovery(1);
      popup->UpdateRecovery();
      popup->OnClickPotion(2);
      state.ResumeTiming();
    }
    bed.engine->Tick(1.0 / 60);
  });
}
// 0: shown and counting down; 1: a potion animating.
BENCHMARK(BM_HeroRecovery)->Arg(0)->Arg(1);

}  // namespace
