#include "engine/core/MainThread.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
struct Post {
  std::function<void()> fn;
  int dueFrame;
};
std::mutex gMutex;
std::condition_variable gPosted;  // signalled after every post, for WaitForPostDue
std::vector<Post> gQueue;   // post order
// The posts a drain runs, kept between frames so that a drain with nothing due allocates nothing.
std::vector<Post> gDue;
bool gDraining = false;
int gDrainingFrame = -1;  // frame whose completion phase is running, -1 outside it
int gLastDrained = 0;     // last frame whose completion phase began
}  // namespace

void MainThread::Post(std::function<void()> fn, int frames) {
  if (!fn) return;
  if (frames < 0) frames = 0;
  // Only the main thread may read the frame clock; other threads aim at the next phase.
  bool main = detail::IsMainThread();
  int frame = main ? Time::frameCount() : 0;
  std::lock_guard lock(gMutex);
  int due = main ? frame + frames : gLastDrained + 1 + (frames > 1 ? frames - 1 : 0);
  // A post made while this frame's phase runs, or aimed at a phase already begun, waits for the next one.
  if (gDrainingFrame >= 0 && due <= gDrainingFrame) due = gDrainingFrame + 1;
  gQueue.push_back({std::move(fn), due});
  gPosted.notify_all();
}

namespace detail {
void BeginCompletionPhase(int frame) {
  std::lock_guard lock(gMutex);
  gDrainingFrame = frame;
  gLastDrained = frame;
}

void EndCompletionPhase() {
  std::lock_guard lock(gMutex);
  gDrainingFrame = -1;
}

void DrainMainThread(int frame) {
  // A callback that drains again runs that inner drain on a list of its own.
  std::vector<engine::Post> nested;
  std::vector<engine::Post>& due = gDraining ? nested : gDue;
  bool outer = !gDraining;
  bool ownPhase;
  {
    std::lock_guard lock(gMutex);
    ownPhase = gDrainingFrame != frame;
    gDrainingFrame = frame;
    gLastDrained = frame;
    // The due posts move out in post order; the others close up, keeping theirs.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < gQueue.size(); ++i) {
      if (gQueue[i].dueFrame <= frame) {
        due.push_back(std::move(gQueue[i]));
      } else {
        if (kept != i) gQueue[kept] = std::move(gQueue[i]);
        ++kept;
      }
    }
    gQueue.erase(gQueue.begin() + static_cast<std::ptrdiff_t>(kept), gQueue.end());
  }
  struct Running {
    bool outer;
    std::vector<engine::Post>& due;
    Running(bool o, std::vector<engine::Post>& d) : outer(o), due(d) {
      if (outer) gDraining = true;
    }
    ~Running() {
      due.clear();   // the callbacks (and what they hold) go here, outside the lock
      if (outer) gDraining = false;
    }
  } running(outer, due);
  for (auto& p : due) {
    try {
      p.fn();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("main-thread callback threw: ") + e.what());
    } catch (...) {
      Debug::LogError("main-thread callback threw");
    }
  }
  if (ownPhase) EndCompletionPhase();
}
bool WaitForPostDue(int frame, std::chrono::steady_clock::time_point until) {
  std::unique_lock lock(gMutex);
  auto due = [frame] {
    return std::any_of(gQueue.begin(), gQueue.end(),
                       [frame](const engine::Post& p) { return p.dueFrame <= frame; });
  };
  return gPosted.wait_until(lock, until, due);
}

void ResetMainThread() {
  std::vector<engine::Post> dropped;
  {
    std::lock_guard lock(gMutex);
    dropped.swap(gQueue);
    gDrainingFrame = -1;
    gLastDrained = 0;
  }
  // Destroyed outside the lock: a captured object's destructor may post.
}
}  // namespace detail

}  // namespace engine
