#pragma once
#include <string>
#include <vector>

#include "data/player/KvParameter.h"

enum class IngameEventType : int { None = 0 };

// One sender of analytics events (the analytics and the attribution service).
class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void Event(IngameEventType eventType, const std::string& eventName,
                     const std::vector<KvParameter>& args) = 0;
};
