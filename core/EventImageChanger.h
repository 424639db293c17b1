#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
struct Sprite;
}

// Re-skins its image for events; so far it only puts the original sprite back when enabled.
class EventImageChanger : public engine::Component {
 public:
  struct EventData {
    int eventIdx = 0;
    std::shared_ptr<engine::Sprite> img;
  };
  std::vector<EventData> eventDatas;
  bool force = false;
  bool allEnableCheck = false;
  std::shared_ptr<engine::Sprite> originSprite;

  void Awake() override;
  void OnEnable() override;
};
