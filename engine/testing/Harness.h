#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"
#include "engine/input/RaycastResult.h"
#include "engine/render/DrawList.h"
#include "engine/system/DateTime.h"
#include "engine/system/TimeSpan.h"
#include "engine/system/Vector2.h"
#include "engine/testing/HarnessOptions.h"
#include "engine/testing/LogEntry.h"
#include "engine/testing/ScriptedLoader.h"
#include "engine/testing/TempFolder.h"

namespace engine::anim {
class Animator;
}

namespace engine::testing {

class ScriptedHttp;

// A fresh headless engine for one test: fixed frame steps, injected input, scripted loader,
// network and device clock, a temporary data folder and the log.
class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  Engine& engine() { return *engine_; }
  AssetCatalog& catalog();
  const std::string& dataFolder() const { return dataFolder_; }

  // Frames and time.
  void Step(int frames = 1);
  void StepWith(double delta, int frames = 1);
  void StepSeconds(double seconds);  // ceil(seconds / delta) frames
  // Tests the condition before each frame; false (with a log line) when maxSeconds pass first.
  bool StepUntil(const std::function<bool()>& condition, double maxSeconds = 10);
  void SetFixedDelta(double delta);
  void SetTimeScale(float scale);  // applies from the next frame

  // Input: each queues an event for the next frame.
  void PointerDown(Vector2 screen);
  void PointerMove(Vector2 screen);
  void PointerUp(Vector2 screen);
  // A down, one frame, an up, one frame; whether the UI raycast at the point hit anything.
  bool TapScreen(Vector2 screen);
  // Taps the centre of the target; false (and a log line) when something else is on top of it
  // or it is not shown. The tap happens either way, as a finger would make it.
  bool Tap(std::string_view path);
  bool Tap(const Component& target);
  void Hold(Vector2 screen, double seconds);
  void Drag(Vector2 from, Vector2 to, int frames = 10);
  void PressBack();
  void PressKey(KeyCode key);
  void TypeText(std::string_view path, std::string_view text);

  // Application.
  void Pause();
  void Resume(double secondsAway = 0);
  bool quitRequested() const;

  // Look-up: "A/B/C" from a root, "//Name" anywhere, "Name[k]" the k-th sibling of that name;
  // inactive objects are found too.
  GameObject* Find(std::string_view path) const;
  std::vector<GameObject*> FindAll(std::string_view name) const;
  template <class T>
  T* FindComponent(std::string_view path) const {
    GameObject* g = Find(path);
    return g ? g->GetComponent<T>() : nullptr;
  }
  std::string TextOf(std::string_view path) const;
  std::string RawTextOf(std::string_view path) const;
  bool IsShown(std::string_view path) const;
  std::vector<RaycastResult> HitsAt(Vector2 screen) const;
  Vector2 ScreenPointOf(const Component& target) const;

  // Clocks, randomness, scripted parts.
  void SetDeviceUtcNow(DateTime utc);
  void MoveDeviceClock(TimeSpan by);
  void SetUtcOffset(int minutes);
  void Seed(std::uint32_t seed);
  ScriptedLoader& loader() { return *loader_; }
  ScriptedHttp& http() { return *http_; }

  // Moves the animator's current state to its end at the next animation pass, so its events,
  // exit callbacks and exit-time transitions run as usual.
  void FinishState(anim::Animator& animator, int layer = 0);

  // The log.
  const std::vector<LogEntry>& logs() const { return logs_; }
  int CountLogs(LogType type) const;
  void ClearLogs() { logs_.clear(); }
  const DrawList& lastDrawList() const;

 private:
  bool TapObject(GameObject& target);
  bool PointOf(const GameObject& g, Vector2& out) const;

  HarnessOptions options_;
  TempFolder temp_;
  std::string dataFolder_;
  std::vector<LogEntry> logs_;
  std::shared_ptr<DrawList> lastDrawList_;
  std::shared_ptr<ScriptedHttp> http_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<ScriptedLoader> loader_;
  ListenerId logListener_ = 0;
  double fixedDelta_;
};

}  // namespace engine::testing
