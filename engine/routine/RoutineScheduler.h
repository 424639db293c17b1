#pragma once
#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

class Component;

namespace detail {
// One started routine: its root coroutine, the frame it is suspended in, and what it waits for.
struct RoutineTask {
  std::uint64_t order = 0;
  Component* owner = nullptr;
  std::shared_ptr<Liveness> ownerAlive;
  std::coroutine_handle<> root;
  std::coroutine_handle<> leaf;
  WaitSpec wait;
  int waitFrame = 0;
  double waitStart = 0;
  int endOfFrameDue = 0;
  bool inStep = false;
  bool stopRequested = false;
  bool threw = false;
  bool rootEnded = false;
  bool finished = false;
};
}  // namespace detail

// Runs the routines of the engine, in the order they were first started.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  static RoutineScheduler* Current();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(detail::RoutineTask& task);
  void StopAllOf(const Component& owner);
  void StopAll();
  // The routine phase of the frame: every routine whose wait is over resumes once.
  void RunRoutinePhase();
  // The end-of-frame phase: routines waiting for the end of this frame resume.
  void RunEndOfFramePhase();
  int runningCount() const;

  // Used by the awaiters.
  void Suspend(detail::RoutineTask& task, std::coroutine_handle<> where, detail::WaitSpec spec);

 private:
  void Step(detail::RoutineTask& task);
  void Finish(detail::RoutineTask& task);
  bool Due(detail::RoutineTask& task);
  void Compact();

  std::vector<std::shared_ptr<detail::RoutineTask>> tasks_;
  std::uint64_t nextOrder_ = 0;
  int endOfFrameBegun_ = -1;  // frame whose end-of-frame phase has begun
  int phaseDepth_ = 0;
};

}  // namespace engine
