/*
 * Holds the two event senders and passes events either to both or to one chosen by its place in
 * the list. The form with a parameter list and the form without stay separate all the way to the
 * sender.
 */
#include "platform/KvAnalyticsProp.h"

#include "platform/KvAppsflyerProp.h"
#include "platform/KvFirebaseProp.h"

// The order here must match the Analytics enum, because Sender uses the enum's value as an index
// into this list.
KvAnalyticsProp::KvAnalyticsProp() {
  analyticsList.push_back(std::make_unique<KvFirebaseProp>());
  analyticsList.push_back(std::make_unique<KvAppsflyerProp>());
}

void KvAnalyticsProp::AllEvent(IngameEventType eventType, const std::string& eventName,
                               const std::vector<KvParameter>& args) {
  for (const auto& sender : analyticsList) {
    if (sender) sender->Event(eventType, eventName, args);
  }
}

void KvAnalyticsProp::AllEvent(IngameEventType eventType, const std::string& eventName) {
  for (const auto& sender : analyticsList) {
    if (sender) sender->Event(eventType, eventName);
  }
}

IAnalytics* KvAnalyticsProp::Sender(Analytics target) const {
  // The cast to an unsigned type turns a negative value into a huge one, so the single size check
  // rejects both ends and the caller sends nothing.
  const auto at = static_cast<std::size_t>(target);
  return at < analyticsList.size() ? analyticsList[at].get() : nullptr;
}

void KvAnalyticsProp::TargetEvent(Analytics target, IngameEventType eventType, const std::string& eventName,
                                  const std::vector<KvParameter>& args) {
  if (auto* sender = Sender(target)) sender->Event(eventType, eventName, args);
}

void KvAnalyticsProp::TargetEvent(Analytics target, IngameEventType eventType, const std::string& eventName) {
  if (auto* sender = Sender(target)) sender->Event(eventType, eventName);
}
