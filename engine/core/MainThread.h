#pragma once
#include <functional>

namespace engine {

// The one queue other threads use to hand work back to the game thread. Drained in the
// completion phase of the frame, in post order.
class MainThread {
 public:
  // frames = k: runs in the completion phase of frame frameCount + k when that phase has not
  // begun yet, else in the next one. Thread-safe.
  static void Post(std::function<void()> fn, int frames = 0);
};

namespace detail {
// Called by the engine in the completion phase of frame `frame`: runs every post that is due.
void DrainMainThread(int frame);
// Drops everything queued (engine teardown).
void ResetMainThread();
}  // namespace detail

}  // namespace engine
