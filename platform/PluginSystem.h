#pragma once
#include <memory>

class KvAnalyticsProp;

// The facade of the platform services. The service wrappers beyond analytics come with the
// platform services.
class PluginSystem {
 public:
  PluginSystem();
  ~PluginSystem();

  KvAnalyticsProp& AnalyticsProp() const { return *mAnalyticsProp; }

 private:
  std::unique_ptr<KvAnalyticsProp> mAnalyticsProp;
};
