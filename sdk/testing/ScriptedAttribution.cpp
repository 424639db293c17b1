/*
 * Keeps attribution events with their frame and remembers that Start was called; nothing here is
 * answered.
 */
#include "sdk/testing/ScriptedAttribution.h"

#include "engine/time/Time.h"

namespace sdk::testing {

void ScriptedAttribution::Init(const std::string& devKey, const std::string& appId) {
  Record("Init", {devKey, appId});
}

void ScriptedAttribution::Start() {
  Record("Start");
  started_ = true;
}

void ScriptedAttribution::LogEvent(const std::string& name,
                                   const std::vector<std::pair<std::string, std::string>>& values) {
  Record("LogEvent", {name});
  events_.push_back({name, values, engine::Time::frameCount()});
}

void ScriptedAttribution::LogEvent(const std::string& name) {
  Record("LogEvent", {name});
  // The false sets hasMap, which tells this call from one that passed an empty map: both store no
  // values.
  events_.push_back({name, {}, engine::Time::frameCount(), false});
}

}  // namespace sdk::testing
