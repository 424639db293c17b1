#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/IAnalytics.h"

// Fans every analytics event out to the senders in list order.
class KvAnalyticsProp {
 public:
  std::vector<std::unique_ptr<IAnalytics>> analyticsList;

  void AllEvent(IngameEventType eventType, const std::string& eventName, const std::vector<KvParameter>& args);
};
