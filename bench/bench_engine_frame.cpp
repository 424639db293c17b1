// What one frame of the engine core costs: many idle components, many running routines.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"

namespace {

class Idle : public engine::Component {};

class Ticking : public engine::Component {
 public:
  int n = 0;
  void Update() override { ++n; }
};

engine::Routine Forever(int& counter) {
  for (;;) {
    ++counter;
    co_await engine::NextFrame{};
  }
}

void BM_FrameWithIdleComponents(benchmark::State& state) {
  engine::Engine e;
  for (int i = 0; i < 10000; ++i) engine::GameObject::Create("Idle")->AddComponent<Idle>();
  e.Tick(1.0 / 60);
  for (auto _ : state) e.Tick(1.0 / 60);
}
BENCHMARK(BM_FrameWithIdleComponents);

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
  engine::Engine e;
  for (int i = 0; i < 1000; ++i) engine::GameObject::Create("Ticking")->AddComponent<Ticking>();
  e.Tick(1.0 / 60);
  for (auto _ : state) e.Tick(1.0 / 60);
}
BENCHMARK(BM_FrameWithUpdatingComponents);

void BM_FrameWithRunningRoutines(benchmark::State& state) {
  engine::Engine e;
  int counter = 0;
  auto& host = engine::GameObject::Create("Host")->AddComponent<Idle>();
  for (int i = 0; i < 1000; ++i) host.StartCoroutine(Forever(counter));
  e.Tick(1.0 / 60);
  for (auto _ : state) e.Tick(1.0 / 60);
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_FrameWithRunningRoutines);

}  // namespace
