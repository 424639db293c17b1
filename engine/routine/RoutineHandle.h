#pragma once
#include <memory>

namespace engine {

namespace detail {
struct RoutineTask;
}

// Weak handle to a started routine. An empty handle is not running.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  // False for an empty handle, a finished routine, a stopped one or one whose owner is gone.
  bool IsRunning() const;
  bool IsDone() const { return !IsRunning(); }
  // Stopping a finished routine does nothing.
  void Stop();

 private:
  friend class RoutineScheduler;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineTask> t) : task_(std::move(t)) {}
  std::weak_ptr<detail::RoutineTask> task_;
};

}  // namespace engine
