#pragma once
#include <string>
#include <vector>

#include "data/player/KvParameter.h"

// Every event is sent with None; no sender reads it.
enum class IngameEventType : int { None = 0 };

// One sender of analytics events (the analytics and the attribution service). An event comes with
// one parameter list, possibly empty, or with no list at all; the senders tell the two apart.
class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void Event(IngameEventType eventType, const std::string& eventName,
                     const std::vector<KvParameter>& args) = 0;
  // The event without a parameter list. A sender that draws no line between the two forms takes it
  // as an empty list.
  virtual void Event(IngameEventType eventType, const std::string& eventName) {
    Event(eventType, eventName, std::vector<KvParameter>{});
  }
};
