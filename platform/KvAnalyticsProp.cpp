#include "platform/KvAnalyticsProp.h"

void KvAnalyticsProp::AllEvent(IngameEventType eventType, const std::string& eventName,
                               const std::vector<KvParameter>& args) {
  for (const auto& sender : analyticsList) {
    if (sender) sender->Event(eventType, eventName, args);
  }
}

void KvAnalyticsProp::TargetEvent(Analytics target, IngameEventType eventType, const std::string& eventName,
                                  const std::vector<KvParameter>& args) {
  const auto index = static_cast<std::size_t>(target);
  if (index < analyticsList.size() && analyticsList[index])
    analyticsList[index]->Event(eventType, eventName, args);
}
