#include "sdk/LocalAnalytics.h"

#include <nlohmann/json.hpp>

namespace sdk {

LocalAnalytics::LocalAnalytics() : log_(FileName) {}

void LocalAnalytics::CheckAndFixDependencies(std::function<void(int)> done) {
  if (done) answer_.Later([done = std::move(done)] { done(0); });
}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<EventParam>& params) {
  nlohmann::ordered_json p = nlohmann::ordered_json::object();
  // A lambda does not capture a structured binding under clang 14; name the entry instead.
  for (const auto& param : params)
    std::visit([&p, &key = param.first](const auto& v) { p[key] = v; }, param.second);
  nlohmann::ordered_json line = {{"event", name}, {"params", std::move(p)}};
  log_.Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace sdk
