#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

// Event colours authored per object; nothing reads them yet.
class EventColorChanger : public engine::Component {
 public:
  struct EventData {
    int eventIdx = 0;
    std::string colorKey;
  };
  std::vector<EventData> eventDatas;
  bool force = false;
};
