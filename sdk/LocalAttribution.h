#pragma once
#include "sdk/CappedLog.h"
#include "sdk/IAttribution.h"

namespace sdk {

// Attribution on the desktop: every event becomes one JSON line of "attribution.log" in the data folder.
// The developer key is not needed and is never written anywhere.
class LocalAttribution final : public IAttribution {
 public:
  LocalAttribution();
  void Init(const std::string& devKey, const std::string& appId) override;
  void Start() override;
  void LogEvent(const std::string& name,
                const std::vector<std::pair<std::string, std::string>>& values) override;
  void LogEvent(const std::string& name) override;

  static constexpr const char* FileName = "attribution.log";

 private:
  CappedLog log_;
};

}  // namespace sdk
