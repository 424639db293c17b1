#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/EventSystem.h"
#include "engine/input/IRaycaster.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

std::vector<std::string> gLog;

// Hits one object everywhere on the screen.
class WholeScreen : public IRaycaster {
 public:
  Ref<GameObject> target;
  void Raycast(Vector2, std::vector<RaycastResult>& out) const override {
    if (!target) return;
    RaycastResult hit;
    hit.gameObject = target.get();
    out.push_back(hit);
  }
};

class Everything : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  void Start() override {
    gLog.push_back("start");
    StartCoroutine(Loop());
    StartCoroutine(EndLoop());
  }
  void Update() override {
    gLog.push_back("update");
    // Something to destroy at the end of every frame.
    Destroy(&GameObject::Create("Doomed")->AddComponent<Doomed>());
  }
  void LateUpdate() override { gLog.push_back("late"); }
  void OnPointerDown(PointerEventData*) override { gLog.push_back("input: down"); }
  void OnPointerUp(PointerEventData*) override { gLog.push_back("input: up"); }

 private:
  class Doomed : public Component {
    void OnDestroy() override { gLog.push_back("deferred destroy"); }
  };
  Routine Loop() {
    for (;;) {
      co_await NextFrame{};
      gLog.push_back("routine");
    }
  }
  Routine EndLoop() {
    for (;;) {
      co_await WaitForEndOfFrame{};
      gLog.push_back("end of frame");
    }
  }
};

TEST(FrameOrderTest, TwoFramesRunEveryPhaseInOrder) {
  gLog.clear();
  Harness h;
  h.catalog().RegisterTemplate("Thing", "Thing", [](GameObject& root) { root.AddComponent<Everything>(); });
  WholeScreen screen;
  h.engine().eventSystem().AddRaycaster(&screen);
  auto& e = h.engine();
  e.AddFrameHook(FramePhase::Time, [] { gLog.push_back("time"); });
  e.AddFrameHook(FramePhase::Tweens, [] { gLog.push_back("tweens"); });
  e.AddFrameHook(FramePhase::ReactiveTimers, [] { gLog.push_back("reactive timers"); });
  e.AddFrameHook(FramePhase::Animation, [] { gLog.push_back("animation"); });
  e.AddFrameHook(FramePhase::CanvasUpdate, [] { gLog.push_back("canvas update"); });
  e.AddFrameHook(FramePhase::Render, [] { gLog.push_back("render"); });

  auto handle = Assets::InstantiateAsync("Thing");
  handle.Completed([&](AsyncHandle<Ref<GameObject>> done) {
    gLog.push_back("asset completion");
    screen.target = done.Result();
  });
  MainThread::Post([] { gLog.push_back("main-thread post"); });
  MainThread::Post([] { gLog.push_back("main-thread post 2"); }, 2);
  h.PointerDown({10, 10});  // nothing to press yet in frame 1: the object comes with the completion
  h.Step();
  h.PointerUp({10, 10});
  h.PointerDown({10, 10});
  h.Step();

  std::vector<std::string> expected = {
      // frame 1
      "time", "asset completion", "main-thread post", "start", "update", "tweens", "reactive timers", "late",
      "animation", "canvas update", "render", "deferred destroy",
      // frame 2 (the routines started in Start join from this frame on; the end-of-frame one
      // already waited for the end of frame 1)
      "time", "input: down", "main-thread post 2", "update", "routine", "tweens", "reactive timers", "late",
      "animation", "canvas update", "render", "end of frame", "deferred destroy"};
  // The end-of-frame routine was started in frame 1's Start phase, so it resumes at frame 1's end.
  expected.insert(expected.begin() + 11, "end of frame");
  EXPECT_EQ(gLog, expected);
  h.engine().eventSystem().RemoveRaycaster(&screen);
}

}  // namespace
