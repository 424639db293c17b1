#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace sdk {

// How a client hands its results back: through the main-thread queue, in a later frame. Each client
// owns one; an answer is dropped when its client is gone or the engine that asked was torn down.
class Answer {
 public:
  Answer();
  Answer(const Answer&) = delete;
  Answer& operator=(const Answer&) = delete;

  // Runs `fn` in the completion phase `frames` frames from now (at least 1: never inside the call).
  void Later(std::function<void()> fn, int frames = 1) const;
  // As Later, but also dropped when pending answers were dropped after `generation` was read (a
  // scripted answer held by a test is released long after its request).
  void LaterFor(uint64_t generation, std::function<void()> fn, int frames = 1) const;

  // Changes whenever pending answers are dropped.
  static uint64_t Generation();
  // Every answer not yet delivered is dropped (engine teardown).
  static void DropPending();

 private:
  std::shared_ptr<char> life_;
};

}  // namespace sdk
