#pragma once
#include "sdk/Answer.h"
#include "sdk/CappedLog.h"
#include "sdk/IAnalytics.h"

namespace sdk {

// Analytics on the desktop: every event becomes one JSON line of "analytics.log" in the data folder.
class LocalAnalytics final : public IAnalytics {
 public:
  LocalAnalytics();
  void CheckAndFixDependencies(std::function<void(int status)> done) override;
  void LogEvent(const std::string& name, const std::vector<EventParam>& params) override;

  static constexpr const char* FileName = "analytics.log";

 private:
  CappedLog log_;
  Answer answer_;
};

}  // namespace sdk
