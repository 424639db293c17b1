#include "engine/core/MainThread.h"

#include <deque>
#include <mutex>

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
}  // namespace

void MainThread::Post(std::function<void()> fn, int frames) {
  std::lock_guard lock(gMutex);
  // Worker threads post with frames = 0 and must not read the frame clock, which the game thread
  // writes: "due now" needs no frame number, any past frame is due at the next drain.
  int due = frames > 0 ? Time::frameCount() + frames : 0;
  // A post made while this frame's phase runs, or aimed at a phase already begun, waits for the next one.
  if (gDrainingFrame >= 0 && due <= gDrainingFrame) due = gDrainingFrame + 1;
  gQueue.push_back({std::move(fn), due});
}

namespace detail {
void DrainMainThread(int frame) {
  std::deque<engine::Post> due;
  {
    std::lock_guard lock(gMutex);
    gDrainingFrame = frame;
    for (auto it = gQueue.begin(); it != gQueue.end();) {
      if (it->dueFrame <= frame) {
        due.push_back(std::move(*it));
        it = gQueue.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& p : due)
    if (p.fn) p.fn();
  std::lock_guard lock(gMutex);
  gDrainingFrame = -1;
}
void ResetMainThread() {
  std::lock_guard lock(gMutex);
  gQueue.clear();
  gDrainingFrame = -1;
}
}  // namespace detail

}  // namespace engine
