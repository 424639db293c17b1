#pragma once
#include "platform/IAnalytics.h"

// The sender of the analytics service: each parameter keeps its kind (real, integer or text) and its
// place in the list.
class KvFirebaseProp : public IAnalytics {
 public:
  void Event(IngameEventType eventType, const std::string& eventName,
             const std::vector<KvParameter>& args) override;
  void Event(IngameEventType eventType, const std::string& eventName) override;
};
