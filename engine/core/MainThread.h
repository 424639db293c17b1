#pragma once
#include <chrono>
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
// The completion phase of frame `frame` begins (before the asset completions) and ends: a post
// made anywhere inside it, an asset completion callback included, waits for the next frame.
void BeginCompletionPhase(int frame);
void EndCompletionPhase();
// Runs every post due in frame `frame`; the engine calls it inside the completion phase (on its
// own it opens and closes the phase around itself).
void DrainMainThread(int frame);
// Whether a post is due in the completion phase of `frame`; when none is, waits until one is posted
// (by any thread) or `until` passes. The run loop's wait between two frames while the game loads.
bool WaitForPostDue(int frame, std::chrono::steady_clock::time_point until);
// Drops everything queued (engine teardown).
void ResetMainThread();
}  // namespace detail

}  // namespace engine
