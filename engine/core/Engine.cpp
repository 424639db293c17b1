#include "engine/core/Engine.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/anim/AnimationPass.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/MainThread.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/Debug.h"
#include "engine/platform/HttpPoll.h"
#include "engine/platform/PreferencesFlush.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/IWindow.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/rx/RxTimers.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Random.h"
#include "engine/time/Time.h"
#include "engine/time/TimeState.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {
Engine* gEngine = nullptr;

std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> r;
  return r;
}

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::chrono::steady_clock::time_point SteadyTimePoint(double seconds) {
  using namespace std::chrono;
  return steady_clock::time_point(duration_cast<steady_clock::duration>(duration<double>(seconds)));
}
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  if (gEngine) Debug::LogError("a second Engine was created while one exists; the newer one becomes current");
  gEngine = this;
  if (!config_.renderer) config_.renderer = std::make_unique<HeadlessRenderer>();
  detail::SetMainThread();
  detail::ResetClocks();
  detail::ResetInput();
  detail::SetMousePresent(config_.mousePresent);
  detail::SetDataFolder(config_.dataFolder);
  detail::SetAssetsFolder(config_.assetsFolder);
  detail::ConfigureApplication(config_.version, config_.platform, config_.targetFrameRate, false);
  detail::ConfigureScreen(config_.screenWidth, config_.screenHeight);
  detail::SetDeviceModel(config_.deviceModel);
  // 0: a seed from the device clock (real runs differ; tests pass a seed).
  std::uint32_t seed = config_.randomSeed;
  if (seed == 0) {
    auto t = static_cast<std::uint64_t>(DeviceClock::UtcNow().Ticks());
    seed = static_cast<std::uint32_t>(t ^ (t >> 32));
    if (seed == 0) seed = 1;
  }
  Random::InitState(seed);
  world_ = std::make_unique<World>();
  routines_ = std::make_unique<RoutineScheduler>();
  catalog_ = std::make_unique<AssetCatalog>();
  loader_ = std::make_unique<AssetLoader>(*catalog_);
  events_ = std::make_unique<EventSystem>();
}

Engine::~Engine() {
  // The world first (OnDisable, OnDestroy, destroy listeners), while every module still stands.
  world_->DestroyEverything();
  routines_->StopAll();
  tween::detail::ResetTweens();
  loader_->Reset();
  events_->Reset();
  rx::detail::ResetTimers();
  detail::ResetMainThread();
  detail::ResetHttp();
  // What the game wrote last is not lost when the run ends without a quit.
  detail::FlushPreferencesIfDirty();
  detail::ResetPreferences();
  world_.reset();
  routines_.reset();
  loader_.reset();
  catalog_.reset();
  events_.reset();
  for (auto& reset : Resets()) {
    try {
      if (reset) reset();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("a reset registered with Engine::OnReset threw: ") + e.what());
    } catch (...) {
      Debug::LogError("a reset registered with Engine::OnReset threw");
    }
  }
  detail::ResetInput();
  detail::ResetClocks();
  detail::ResetApplication();
  detail::ResetScreen();
  detail::SetDeviceModel("Desktop");
  // Listeners of this run (the game's log counters) must not hear the next one.
  Application::logMessageReceived().RemoveAllListeners();
  if (gEngine == this) gEngine = nullptr;
}

Engine& Engine::Current() {
  if (!gEngine) {
    std::fputs("[error] Engine::Current() called with no engine running\n", stderr);
    std::abort();
  }
  return *gEngine;
}

Engine* Engine::TryCurrent() { return gEngine; }

AssetCatalog& Engine::catalog() { return *catalog_; }
AssetLoader& Engine::loader() { return *loader_; }
EventSystem& Engine::eventSystem() { return *events_; }
World& Engine::world() { return *world_; }
RoutineScheduler& Engine::routines() { return *routines_; }

void Engine::OnReset(std::function<void()> resetStatics) {
  if (resetStatics) Resets().push_back(std::move(resetStatics));
}

ListenerId Engine::AddFrameHook(FramePhase phase, std::function<void()> fn) {
  if (!fn) return 0;
  hooks_.push_back({++nextHook_, phase, std::make_shared<const std::function<void()>>(std::move(fn))});
  return nextHook_;
}

void Engine::RemoveFrameHook(ListenerId id) {
  for (auto& h : hooks_)
    if (h.id == id) h.fn.reset();
}

void Engine::RunHooks(FramePhase phase) {
  std::size_t n = hooks_.size();
  for (std::size_t i = 0; i < n && i < hooks_.size(); ++i) {
    if (hooks_[i].phase != phase || !hooks_[i].fn) continue;
    std::shared_ptr<const std::function<void()>> fn = hooks_[i].fn;
    try {
      (*fn)();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("frame hook threw: ") + e.what());
    } catch (...) {
      Debug::LogError("frame hook threw");
    }
  }
  std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
}

void Engine::Tick(double deltaSeconds) {
  if (hasQuit_) return;
  if (paused_) {
    Debug::LogWarning("Tick while paused: the frame is skipped");
    return;
  }
  if (inTick_) {
    Debug::LogError("Engine::Tick called from inside a frame");
    return;
  }
  if (!(deltaSeconds >= 0) || !std::isfinite(deltaSeconds)) {
    Debug::LogWarning("frame delta " + std::to_string(deltaSeconds) + " is not a duration; 0 is used");
    deltaSeconds = 0;
  }
  inTick_ = true;
  // 1. Time.
  detail::AdvanceClocks(deltaSeconds, steadyRealtime_ ? SteadySeconds() - steadyStart_ : -1);
  world_->MarkTimedDestroys();
  RunHooks(FramePhase::Time);
  // 2. Input, then the UI events of the primary pointer.
  detail::ApplyInputEvents();
  events_->Process();
  RunHooks(FramePhase::Input);
  // 3. Completions: the asset loader, then the main-thread posts, then the HTTP time-outs.
  detail::BeginCompletionPhase(Time::frameCount());
  loader_->RunCompletions();
  detail::DrainMainThread(Time::frameCount());
  detail::PollHttp();
  RunHooks(FramePhase::Completions);
  detail::EndCompletionPhase();
  // 4. Start, 5. Update.
  world_->RunStartPhase();
  RunHooks(FramePhase::Start);
  world_->RunUpdatePhase();
  RunHooks(FramePhase::Update);
  // 6. Routines.
  routines_->RunRoutinePhase();
  RunHooks(FramePhase::Routines);
  // 7. Tweens.
  tween::detail::TickTweens();
  RunHooks(FramePhase::Tweens);
  // 8. Reactive timers.
  rx::detail::TickTimers();
  RunHooks(FramePhase::ReactiveTimers);
  // 9. LateUpdate.
  world_->RunLateUpdatePhase();
  RunHooks(FramePhase::LateUpdate);
  // 10. Animation, 11. canvas update.
  detail::TickAnimation();
  RunHooks(FramePhase::Animation);
  RunHooks(FramePhase::CanvasUpdate);
  // 12. Render.
  drawList_.clear();
  RunHooks(FramePhase::Render);
  config_.renderer->Render(drawList_);
  // 13. End of frame.
  routines_->RunEndOfFramePhase();
  RunHooks(FramePhase::EndOfFrame);
  // 14. Deferred destroys, the preference flush, and a requested quit.
  world_->RunDestroyPhase();
  RunHooks(FramePhase::DeferredDestroy);
  detail::FlushPreferencesIfDirty();
  inTick_ = false;
  if (quitRequested_) CarryOutQuit();
}

void Engine::CarryOutQuit() {
  if (hasQuit_) return;
  world_->SendApplicationQuit();
  detail::FlushPreferencesIfDirty();
  world_->DestroyEverything();
  detail::FlushPreferencesIfDirty();
  hasQuit_ = true;
}

void Engine::RequestClose() {
  if (hasQuit_) return;
  if (!paused_) world_->SendApplicationPause(true);
  detail::FlushPreferencesIfDirty();
  quitRequested_ = true;
  if (!inTick_) CarryOutQuit();
}

void Engine::Pause() {
  if (paused_ || hasQuit_) return;
  world_->SendApplicationPause(true);
  detail::FlushPreferencesIfDirty();
  paused_ = true;
}

void Engine::Resume(double secondsAway) {
  if (!paused_ || hasQuit_) return;
  if (!steadyRealtime_) detail::AdvanceRealtime(secondsAway);
  paused_ = false;
  world_->SendApplicationPause(false);
}

void Engine::SetLoadingPace(std::function<bool()> loading) {
  loading_ = std::move(loading);
}

bool Engine::WaitForNextFrame(std::chrono::steady_clock::time_point deadline) {
  using SteadyClock = std::chrono::steady_clock;
  const bool hurry = loading_ && hurriedFrames_ < kMaxHurriedFrames && !paused_ && !hasQuit_ && loading_();
  if (!hurry) {
    std::this_thread::sleep_until(deadline);
    return false;
  }
  const int next = Time::frameCount() + 1;
  // The loader is only ever changed on this thread: what is not due now does not become due while
  // the loop waits. Posts may come from any thread, so that wait watches the queue.
  const bool due = loader_->HasDue(next) || detail::WaitForPostDue(next, deadline);
  if (!due || SteadyClock::now() >= deadline) return false;
  ++hurriedFrames_;
  return true;
}

int Engine::RunHeadless(double seconds, double fixedDelta) {
  if (!(fixedDelta > 0)) fixedDelta = 1.0 / 60;
  if (seconds < 0) {
    while (!hasQuit_) Tick(fixedDelta);
    return 0;
  }
  long frames = static_cast<long>(std::ceil(seconds / fixedDelta - 1e-9));
  for (long i = 0; i < frames && !hasQuit_; ++i) Tick(fixedDelta);
  return 0;
}

int Engine::RunDesktop(double seconds) {
  // Paced to the target frame rate on the steady clock; the real clock follows it.
  IWindow* window = dynamic_cast<IWindow*>(config_.renderer.get());
  steadyRealtime_ = true;
  steadyStart_ = SteadySeconds() - Time::realtimeSinceStartup();
  double start = SteadySeconds();
  double last = start, next = start;
  std::vector<WindowEvent> events;
  while (!hasQuit_) {
    if (window != nullptr) {
      events.clear();
      window->PollEvents(events);
      for (WindowEvent e : events) {
        if (e == WindowEvent::Close) RequestClose();
        else if (e == WindowEvent::Minimise) Pause();
        else if (e == WindowEvent::Restore) Resume();
      }
      if (hasQuit_) break;
    }
    if (seconds >= 0 && SteadySeconds() - start >= seconds) break;
    // Deadlines on a fixed grid, so oversleeping one frame does not slow the rate; a loop that
    // fell far behind starts a new grid instead of rushing frames to catch up.
    double frame = 1.0 / std::max(1, Application::targetFrameRate());
    next += frame;
    double now = SteadySeconds();
    if (now < next) {
      // A frame the loading pace hurries starts a new grid.
      if (WaitForNextFrame(SteadyTimePoint(next))) next = SteadySeconds();
    } else if (now > next + frame) {
      next = now;
    }
    now = SteadySeconds();
    double delta = std::min(now - last, static_cast<double>(Time::maximumDeltaTime()));
    last = now;
    // The frame clocks stand still while paused: the first frame after resuming is a normal one.
    if (!paused_) Tick(delta);
  }
  steadyRealtime_ = false;
  return 0;
}

}  // namespace engine
