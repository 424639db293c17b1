// What the village camera's step and the world widgets' tracking cost per frame, and whether a
// steady frame allocates: the counters give heap allocations per frame beside an empty frame's.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "village/InGameProgress.h"
#include "village/PanAndZoom.h"

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

// The counting allocator pairs malloc with free on purpose; GCC takes the replaced operators for a
// mismatch once it inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Walks its object back and forth, as the village's walkers do.
class Walker : public engine::Component {
 public:
  float phase = 0;
  void Update() override {
    phase += 0.01f;
    transform().position({phase - static_cast<float>(static_cast<int>(phase)), phase * 0.1f, 0});
  }
};

// Ticks the engine, counting the heap allocations of the timed frames.
void Run(benchmark::State& state, engine::Engine& e) {
  for (int i = 0; i < 120; ++i) e.Tick(1.0 / 60);  // past every first-frame set-up
  const long long before = gAllocations.load();
  for (auto _ : state) e.Tick(1.0 / 60);
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
}

void BM_EmptyFrame(benchmark::State& state) {
  engine::Engine e;
  Run(state, e);
}
BENCHMARK(BM_EmptyFrame);

// The camera follows a walker with the bounds on, and the given number of tracking widgets stand on
// walkers of their own.
void BM_VillageCameraAndTrackingWidgets(benchmark::State& state) {
  engine::Engine e;
  auto cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->tag("MainCamera");
  auto& camera = cameraObject->AddComponent<engine::Camera>();
  camera.orthographicSize = 15;
  auto& pz = cameraObject->AddComponent<PanAndZoom>();
  pz.cam = &camera;
  pz.useBounds = true;
  auto followed = engine::GameObject::Create("Followed");
  followed->AddComponent<Walker>();
  pz.FollowCameraPos(&followed->transform(), 12, PanAndZoom::FollowType::Farm);
  auto canvas = engine::GameObject::CreateUI("WorldCanvas");
  for (int i = 0; i < state.range(0); ++i) {
    auto walker = engine::GameObject::Create("Walker");
    walker->AddComponent<Walker>().phase = 0.001f * static_cast<float>(i);
    auto widget = engine::GameObject::CreateUI("Progress", &canvas->transform());
    auto& progress = widget->AddComponent<InGameProgress>();
    progress.TrackingPos = true;
    progress.Init(&walker->transform());
  }
  Run(state, e);
}
BENCHMARK(BM_VillageCameraAndTrackingWidgets)->Arg(0)->Arg(100)->Arg(400);

}  // namespace
