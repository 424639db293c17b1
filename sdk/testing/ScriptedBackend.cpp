/*
 * Records calls and schedules answers for the scripted clients, either after the latency or when
 * the test releases them.
 */
#include "sdk/testing/ScriptedBackend.h"

#include "engine/time/Time.h"

namespace sdk::testing {

std::vector<Call> ScriptedBackend::CallsNamed(std::string_view name) const {
  std::vector<Call> out;
  for (const Call& c : calls_)
    if (c.name == name) out.push_back(c);
  return out;
}

int ScriptedBackend::CountCalls(std::string_view name) const {
  int n = 0;
  for (const Call& c : calls_) n += c.name == name;
  return n;
}

void ScriptedBackend::Record(std::string name, std::vector<std::string> args) {
  // Shared by all clients and untouched by ClearCalls; the first call gets 1.
  static long nextOrder = 0;
  calls_.push_back({std::move(name), std::move(args), engine::Time::frameCount(), ++nextOrder});
}

void ScriptedBackend::Reply(std::function<void()> fn) {
  if (!fn) return;
  if (holding_) {
    // The generation is noted at the time of the call, not at release.
    held_.push_back({Answer::Generation(), std::move(fn)});
    return;
  }
  answer_.Later(std::move(fn), latency_);
}

int ScriptedBackend::ReleaseAnswers() {
  int n = 0;
  while (ReleaseNext()) ++n;
  holding_ = false;
  return n;
}

bool ScriptedBackend::ReleaseNext() {
  if (held_.empty()) return false;
  Held h = std::move(held_.front());
  held_.pop_front();
  // A released answer waits one frame, whatever latency is set. Holding stays on here; only
  // ReleaseAnswers ends it.
  answer_.LaterFor(h.generation, std::move(h.fn), 1);
  return true;
}

}  // namespace sdk::testing
