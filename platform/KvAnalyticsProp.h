#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/IAnalytics.h"

// Fans every analytics event out to the senders in list order: the analytics service first, the
// attribution service second.
class KvAnalyticsProp {
 public:
  // A sender's place in analyticsList.
  enum class Analytics : int { Firebase = 0, Appsflyer = 1 };

  KvAnalyticsProp();

  std::vector<std::unique_ptr<IAnalytics>> analyticsList;

  // With the event's one parameter list (possibly empty), or with none.
  void AllEvent(IngameEventType eventType, const std::string& eventName,
                const std::vector<KvParameter>& args);
  void AllEvent(IngameEventType eventType, const std::string& eventName);
  // The same to the one sender at that place only.
  void TargetEvent(Analytics target, IngameEventType eventType, const std::string& eventName,
                   const std::vector<KvParameter>& args);
  void TargetEvent(Analytics target, IngameEventType eventType, const std::string& eventName);

 private:
  IAnalytics* Sender(Analytics target) const;
};
