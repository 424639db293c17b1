#include "platform/KvAnalyticsProp.h"

void KvAnalyticsProp::AllEvent(IngameEventType eventType, const std::string& eventName,
                               const std::vector<KvParameter>& args) {
  for (const auto& sender : analyticsList) {
    if (sender) sender->Event(eventType, eventName, args);
  }
}
