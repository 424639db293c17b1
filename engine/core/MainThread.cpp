#include "engine/core/MainThread.h"

#include <deque>
#include <exception>
#include <mutex>
#include <string>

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
std::deque<Post> gQueue;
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
  std::deque<engine::Post> due;
  bool ownPhase;
  {
    std::lock_guard lock(gMutex);
    ownPhase = gDrainingFrame != frame;
    gDrainingFrame = frame;
    gLastDrained = frame;
    for (auto it = gQueue.begin(); it != gQueue.end();) {
      if (it->dueFrame <= frame) {
        due.push_back(std::move(*it));
        it = gQueue.erase(it);
      } else {
        ++it;
      }
    }
  }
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
void ResetMainThread() {
  std::deque<engine::Post> dropped;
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
