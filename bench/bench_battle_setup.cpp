// A stage battle set up on the shipped tables and models: Init with an army and a monster list of
// 150 units each (99 deployed a side, the rest in reserve), the load and the start; then the heap
// allocations of a steady frame of the started field with its 198 standing units (the per-frame
// work the units and the controller will do comes with the battle's loop).
// Measured (debug-built benchmark library, 15 shared cores): set-up to start 16.6 ms; a started
// field's frame 81 us with 0 allocations.
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/InGameBattle.h"
#include "bench/support/AllocationCount.h"
#include "bench/support/MeasureFrames.h"
#include "bench/support/ShippedGame.h"
#include "data/player/StageData.h"
#include "data/player/UnitData.h"
#include "engine/core/GameObject.h"

namespace {

struct Game {
  Game() {
    StageData& records = shipped.Records();
    for (int i = 0; i < 150; ++i)
      records.UnitList.Add(std::make_shared<UnitData>(i < 75 ? 3101 : 1101, 1, i));
  }
  ~Game() {
    field = nullptr;
    shipped.Tick();
  }
  // A new field, set up and stepped until the fight has started.
  InGameBattle& Start() {
    if (field) engine::Destroy(field.get());
    field = engine::GameObject::Create("BattleField");
    InGameBattle::BuildField(*field);
    InGameBattle& battle = *field->GetComponent<InGameBattle>();
    battle.Init({std::make_shared<InGameBattle::UnitInfo>(InGameBattle::UnitInfo{11001, 100, 0, 0}),
                 std::make_shared<InGameBattle::UnitInfo>(InGameBattle::UnitInfo{13001, 50, 0, 0})},
                false, false);
    for (int i = 0; i < 60 * 10 && !battle.IsStartBattle; ++i) shipped.Tick();
    // The banner finishes hiding, as it has long done when a next battle starts in the game.
    shipped.Tick(30);
    return battle;
  }

  Kestovar::bench::ShippedGame shipped{{.world = true, .ui = true}};
  engine::Ref<engine::GameObject> field;
};

void BM_BattleSetUpToStart(benchmark::State& state) {
  Game game;
  long started = 0;
  for (auto _ : state) started += game.Start().IsStartBattle ? 1 : 0;
  state.counters["started"] = static_cast<double>(started);
}
BENCHMARK(BM_BattleSetUpToStart)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_StartedFieldFrame(benchmark::State& state) {
  Game game;
  InGameBattle& battle = game.Start();
  game.shipped.Tick(120);
  Kestovar::bench::MeasureFrames(state, [&] { game.shipped.Tick(); });
  state.counters["units"] = static_cast<double>(battle.livePlayerUnit.size() + battle.liveMonsterUnit.size());
}
BENCHMARK(BM_StartedFieldFrame)->Iterations(3000);

}  // namespace
