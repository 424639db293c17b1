#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/IAnalytics.h"

// Fans every analytics event out to the senders in list order.
class KvAnalyticsProp {
 public:
  // A sender's position in the list.
  enum class Analytics : int { Firebase = 0, Appsflyer = 1 };

  std::vector<std::unique_ptr<IAnalytics>> analyticsList;

  void AllEvent(IngameEventType eventType, const std::string& eventName,
                const std::vector<KvParameter>& args);
  // One event to the sender at that position only; nothing when the list has none there.
  void TargetEvent(Analytics target, IngameEventType eventType, const std::string& eventName,
                   const std::vector<KvParameter>& args);
};
