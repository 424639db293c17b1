// What a frame of the bottom pager costs while its five pages scroll, and whether such a frame
// allocates: the pager's own template, its camera coupling on every scroll change (the village
// camera put where the position says, the bounds held back), the carousel's move and the tabs. The
// counters give heap allocations per frame beside an empty frame's and a still pager's.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/ScrollView.h"
#include "screens/HUDBottom.h"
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
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

constexpr double kFrame = 1.0 / 60;

// Drags the pager back and forth over its five pages, as a finger would.
class Dragger : public engine::Component {
 public:
  engine::Ref<engine::ui::ScrollView> view;
  double phase = 0;
  void Update() override {
    phase += 0.02;
    if (auto* v = view.get())
      v->horizontalNormalizedPosition(static_cast<float>(0.5 + 0.5 * std::sin(phase)));
  }
};

// The pager on a canvas with the village camera it moves, started as the village starts it.
struct Pager {
  engine::Engine e;
  HUDBottom* bottom = nullptr;
  PanAndZoom* camera = nullptr;

  Pager() {
    auto cameraObject = engine::GameObject::Create("Main Camera");
    auto& cam = cameraObject->AddComponent<engine::Camera>();
    cam.orthographicSize = 9;
    camera = &cameraObject->AddComponent<PanAndZoom>();
    camera->cam = &cam;
    auto canvas = engine::GameObject::CreateUI("UIRoot");
    canvas->AddComponent<engine::ui::Canvas>();
    HUDBottom::RegisterAssets(e.catalog());
    auto object = e.catalog().BuildNow(HUDBottom::uiPath.Path, &canvas->transform());
    bottom = object->GetComponent<HUDBottom>();
    object->SetActive(true);
    bottom->mainCam = camera;
    bottom->WaitComplete = true;
    for (int i = 0; i < 90; ++i) e.Tick(kFrame);  // past the start routine
  }
};

// Ticks the engine, counting the heap allocations of the timed frames.
void Run(benchmark::State& state, engine::Engine& e) {
  for (int i = 0; i < 120; ++i) e.Tick(kFrame);  // past every first-frame set-up
  const long long before = gAllocations.load();
  for (auto _ : state) e.Tick(kFrame);
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before) /
                                                          static_cast<double>(state.iterations()));
}

void BM_EmptyFrame(benchmark::State& state) {
  engine::Engine e;
  Run(state, e);
}
BENCHMARK(BM_EmptyFrame);

// The pager standing still: what the engine's canvas pass costs over its template, the baseline of
// the two scrolling frames below (what they add is the pager's own).
void BM_PagerIdleFrame(benchmark::State& state) {
  Pager pager;
  Run(state, pager.e);
}
BENCHMARK(BM_PagerIdleFrame);

// A drag keeps the five pages scrolling: every frame reports a scroll change the camera follows.
void BM_PagerDragFrame(benchmark::State& state) {
  Pager pager;
  pager.bottom->scrollRect->enabled(true);
  auto driver = engine::GameObject::Create("Finger");
  driver->AddComponent<Dragger>().view = pager.bottom->scrollRect;
  Run(state, pager.e);
  if (!pager.camera->StopBoundsCheck()) state.SkipWithError("the camera was not coupled to the scroll");
}
BENCHMARK(BM_PagerDragFrame);

// The carousel's own move from the first page to the last, slowed so that every timed frame is a
// frame of the same move.
void BM_PagerSnapMoveFrame(benchmark::State& state) {
  Pager pager;
  pager.bottom->ChangePage(0, false);
  for (int i = 0; i < 10; ++i) pager.e.Tick(kFrame);
  pager.bottom->mainScrollSanp->transitionSpeed = 0.02f;
  pager.bottom->ChangePage(4);
  Run(state, pager.e);
  if (!pager.bottom->IsScrolling()) state.SkipWithError("the move ended inside the timed frames");
}
BENCHMARK(BM_PagerSnapMoveFrame)->Iterations(20000);

}  // namespace
