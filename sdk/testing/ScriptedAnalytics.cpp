/*
 * Answers the dependency check from a script and keeps events with the frame they were logged in.
 */
#include "sdk/testing/ScriptedAnalytics.h"

#include "engine/time/Time.h"

namespace sdk::testing {

void ScriptedAnalytics::CheckAndFixDependencies(std::function<void(int)> done) {
  Record("CheckAndFixDependencies");
  auto status = dependencyStatus.Next();
  if (status && done) Reply([done = std::move(done), s = *status] { done(s); });
}

void ScriptedAnalytics::LogEvent(const std::string& name, const std::vector<EventParam>& params) {
  // The call record gets the name alone; parameters are found only in events_, which ClearCalls
  // does not empty.
  Record("LogEvent", {name});
  events_.push_back({name, params, engine::Time::frameCount()});
}

std::vector<LoggedEvent> ScriptedAnalytics::EventsNamed(std::string_view name) const {
  std::vector<LoggedEvent> out;
  for (const auto& e : events_)
    if (e.name == name) out.push_back(e);
  return out;
}

}  // namespace sdk::testing
