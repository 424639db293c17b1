#pragma once
#include "engine/system/Vector2.h"

namespace engine {
class GameObject;
}
namespace Kestovar {
class UIBase;
}
class FlyAdsButton;
class HUDQuestComponenet;

// The look the bottom panels share: the screen part, a light backdrop over the village that closes
// the panel, and a frame along the foot of the screen above the pager.
namespace Kestovar::BottomPanelTemplate {

struct Parts {
  engine::GameObject* frame = nullptr;
  engine::GameObject* content = nullptr;
};

Parts Build(engine::GameObject& root, UIBase& panel, engine::Vector2 size);
// The flying-ad button in the frame's top right corner.
FlyAdsButton& AddFlyAds(engine::GameObject& frame);
// The main-quest widget above the frame's top left corner, its reward button "RewardBtn".
HUDQuestComponenet& AddQuest(engine::GameObject& frame);

}  // namespace Kestovar::BottomPanelTemplate
