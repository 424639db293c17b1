/*
 * Declares a test analytics client that stores its events in a list of its own, beside the shared
 * call record.
 */
#pragma once
#include "sdk/IAnalytics.h"
#include "sdk/testing/ScriptedBackend.h"

namespace sdk::testing {

struct LoggedEvent {
  std::string name;
  std::vector<EventParam> params;
  int frame = 0;
};

// Analytics that keeps every event for the test to read.
class ScriptedAnalytics final : public IAnalytics, public ScriptedBackend {
 public:
  void CheckAndFixDependencies(std::function<void(int status)> done) override;
  void LogEvent(const std::string& name, const std::vector<EventParam>& params) override;

  // Zero is the status reported unless a test scripts another.
  Script<int> dependencyStatus{0};
  // Refers to the live list, so later events show up in it, while EventsNamed returns copies.
  const std::vector<LoggedEvent>& events() const { return events_; }
  std::vector<LoggedEvent> EventsNamed(std::string_view name) const;

 private:
  std::vector<LoggedEvent> events_;
};

}  // namespace sdk::testing
