/*
 * Turns each event into one compact JSON line in a capped log. Init and Start do nothing, so
 * events are logged whether or not they were called.
 */
#include "sdk/LocalAttribution.h"

#include <nlohmann/json.hpp>

namespace sdk {

LocalAttribution::LocalAttribution() : log_(FileName) {}

void LocalAttribution::Init(const std::string&, const std::string&) {}

void LocalAttribution::Start() {}

void LocalAttribution::LogEvent(const std::string& name,
                                const std::vector<std::pair<std::string, std::string>>& values) {
  nlohmann::ordered_json v = nlohmann::ordered_json::object();
  // A repeated key keeps its first position and takes the last value.
  for (const auto& [key, value] : values) v[key] = value;
  nlohmann::ordered_json line = {{"event", name}, {"values", std::move(v)}};
  log_.Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void LocalAttribution::LogEvent(const std::string& name) {
  // Leaves "values" out entirely, where the other overload writes {} for an empty list.
  nlohmann::ordered_json line = {{"event", name}};
  log_.Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace sdk
