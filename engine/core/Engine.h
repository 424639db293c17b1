#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineConfig.h"
#include "engine/core/Event.h"
#include "engine/render/DrawList.h"

namespace engine {

class AssetCatalog;
class AssetLoader;
class EventSystem;
class RoutineScheduler;
class World;

// The phases of one frame, in order.
enum class FramePhase {
  Time, Input, Completions, Start, Update, Routines, Tweens, ReactiveTimers, LateUpdate, Animation,
  CanvasUpdate, Render, EndOfFrame, DeferredDestroy
};

// The engine: owns the world and runs the frame loop. One exists at a time; game code reaches it
// through the static facades (Time, Input, Assets, ...).
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  // Tears the world down and resets every registered static.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent();

  // One frame.
  void Tick(double deltaSeconds);
  // The window loop, paced to the target frame rate. When the renderer is a window (IWindow) it
  // is polled between frames: its input is queued for the next frame, closing it pauses and
  // quits, minimising pauses and restoring resumes. Runs `seconds` of wall time (below 0: until
  // the game quits). Returns 0.
  int RunDesktop(double seconds = -1);
  // Fixed-step frames for `seconds` (below 0: until the game quits). Returns 0.
  int RunHeadless(double seconds, double fixedDelta = 1.0 / 60);

  // The loading pace of the run loops. While `loading` answers true, the wait before a frame is cut
  // short when that frame has completions due already (an asset operation, a late completion
  // callback, a main-thread post, a worker's result posted during the wait): the frame starts at
  // once instead of at its pacing deadline. Every frame and every completion stays where the frame
  // order puts it (the next frame is still the next frame, nothing completes inside its call); only
  // the idle time between frames goes, so a start-up whose steps each wait for a completion costs
  // its work instead of a frame period per step. At most kMaxHurriedFrames frames are hurried in a
  // run, so a load that keeps posting can never spin the loop. Empty: every frame is paced.
  void SetLoadingPace(std::function<bool()> loading);
  static constexpr int kMaxHurriedFrames = 600;
  // The wait of a run loop before the next frame: until `deadline`, or shorter under the loading
  // pace. True when it ended before the deadline (the frame is hurried: its delta is the real time
  // since the last frame, and pacing goes on from now).
  bool WaitForNextFrame(std::chrono::steady_clock::time_point deadline);

  bool quitRequested() const { return quitRequested_; }
  bool hasQuit() const { return hasQuit_; }
  void RequestQuit() { quitRequested_ = true; }
  // The window is closing: pause first, then quit at the end of the frame.
  void RequestClose();
  void Pause();
  // secondsAway advances the real clock (the device clock follows it).
  void Resume(double secondsAway = 0);
  bool paused() const { return paused_; }

  AssetCatalog& catalog();
  AssetLoader& loader();
  EventSystem& eventSystem();
  World& world();
  RoutineScheduler& routines();
  const EngineConfig& config() const { return config_; }
  IRenderer& renderer() { return *config_.renderer; }
  // The draw list being built in the render phase (render hooks append to it).
  DrawList& drawList() { return drawList_; }

  // Functions run in a phase of every frame, after the engine's own work of that phase, in
  // registration order (other modules' per-frame passes, tests).
  ListenerId AddFrameHook(FramePhase phase, std::function<void()> fn);
  void RemoveFrameHook(ListenerId id);

  // Registered once for the process: runs at the teardown of every engine, so statics of the
  // game and of other modules start clean with the next one.
  static void OnReset(std::function<void()> resetStatics);

 private:
  void RunHooks(FramePhase phase);
  void CarryOutQuit();

  EngineConfig config_;
  std::unique_ptr<World> world_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<AssetCatalog> catalog_;
  std::unique_ptr<AssetLoader> loader_;
  std::unique_ptr<EventSystem> events_;
  DrawList drawList_;
  struct Hook {
    ListenerId id;
    FramePhase phase;
    // Shared, so that running a hook holds it (a hook may remove hooks) without copying the
    // function, which would allocate for a large capture every frame.
    std::shared_ptr<const std::function<void()>> fn;
  };
  std::vector<Hook> hooks_;
  ListenerId nextHook_ = 0;
  bool quitRequested_ = false;
  bool hasQuit_ = false;
  bool paused_ = false;
  bool inTick_ = false;
  bool steadyRealtime_ = false;
  double steadyStart_ = 0;
  std::function<bool()> loading_;
  int hurriedFrames_ = 0;
};

}  // namespace engine
