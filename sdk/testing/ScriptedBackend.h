#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/Answer.h"

namespace sdk::testing {

// One call a scripted client received.
struct Call {
  std::string name;
  std::vector<std::string> args;
  int frame = 0;
  // Counts up across every scripted client, so a test can tell the order of calls made to different
  // clients within one frame.
  long order = 0;
};

// Outcomes for the calls of one kind, taken in order; the default once the queue is empty. An empty
// outcome (PushNever) means the call is never answered.
template <class T>
class Script {
 public:
  explicit Script(T fallback = {}) : fallback_(std::move(fallback)) {}
  Script& Push(T outcome) {
    queue_.emplace_back(std::move(outcome));
    return *this;
  }
  Script& PushNever() {
    queue_.emplace_back(std::nullopt);
    return *this;
  }
  void SetDefault(T outcome) { fallback_ = std::move(outcome); }
  void SetDefaultNever() { fallback_.reset(); }
  std::optional<T> Next() {
    if (queue_.empty()) return fallback_;
    std::optional<T> next = std::move(queue_.front());
    queue_.pop_front();
    return next;
  }
  std::size_t pending() const { return queue_.size(); }

 private:
  std::deque<std::optional<T>> queue_;
  std::optional<T> fallback_;
};

// What every scripted client shares: the record of calls, the latency of answers, and answers held
// back until the test releases them.
class ScriptedBackend {
 public:
  ScriptedBackend() = default;
  ScriptedBackend(const ScriptedBackend&) = delete;
  ScriptedBackend& operator=(const ScriptedBackend&) = delete;

  const std::vector<Call>& calls() const { return calls_; }
  std::vector<Call> CallsNamed(std::string_view name) const;
  int CountCalls(std::string_view name) const;
  void ClearCalls() { calls_.clear(); }

  // Frames from a call to its answer (1, the next frame, unless set).
  void SetLatency(int frames) { latency_ = frames < 1 ? 1 : frames; }
  // From now on answers wait for a release.
  void HoldAnswers() { holding_ = true; }
  // Sends every held answer (each arrives in a later frame, in call order) and stops holding.
  int ReleaseAnswers();
  // Sends only the oldest held answer; false when none is held.
  bool ReleaseNext();
  int heldCount() const { return static_cast<int>(held_.size()); }

 protected:
  ~ScriptedBackend() = default;
  void Record(std::string name, std::vector<std::string> args = {});
  // Delivers `fn` as the answer to the current call.
  void Reply(std::function<void()> fn);

 private:
  struct Held {
    uint64_t generation;
    std::function<void()> fn;
  };
  std::vector<Call> calls_;
  std::deque<Held> held_;
  int latency_ = 1;
  bool holding_ = false;
  Answer answer_;
};

}  // namespace sdk::testing
