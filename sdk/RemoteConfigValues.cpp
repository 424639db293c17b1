/*
 * Passes fetched values through a waiting set into the active one, which hides defaults of the
 * same name. Nothing fetched is readable before Activate.
 */
#include "sdk/RemoteConfigValues.h"

namespace sdk {

void RemoteConfigValues::SetDefaults(const std::vector<std::pair<std::string, int64_t>>& defaults) {
  defaults_.clear();
  for (const auto& [key, value] : defaults) defaults_[key] = value;
}

void RemoteConfigValues::Fetched(Values values) {
  fetched_ = std::move(values);
  hasFetched_ = true;
}

bool RemoteConfigValues::Activate() {
  if (!hasFetched_) return false;
  bool changed = fetched_ != active_;
  // Replaces the whole set, so a name absent from the new fetch falls back to its default.
  active_ = fetched_;
  // A further activation without a new fetch returns false.
  hasFetched_ = false;
  return changed;
}

std::vector<std::string> RemoteConfigValues::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : defaults_) keys.push_back(key);
  for (const auto& [key, value] : active_)
    if (!defaults_.count(key)) keys.push_back(key);
  return keys;
}

std::optional<RemoteValue> RemoteConfigValues::GetValue(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  // A default of 5 also carries the text "5".
  if (auto it = defaults_.find(key); it != defaults_.end())
    return RemoteValue{it->second, std::to_string(it->second), false};
  return std::nullopt;
}

}  // namespace sdk
