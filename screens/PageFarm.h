#pragma once
#include "engine/core/Ref.h"
#include "screens/InGamePageUI.h"

namespace engine {
class Transform;
namespace ui {
class Button;
}
}  // namespace engine
class HUDFarmInfoComponent;
class InGameBarracksFarm;

// Page 1 of the bottom pager, over the farm: the farm panel, and while the page is shown a check
// once a second whether a gem bubble should rise over a farmer.
class PageFarm : public InGamePageUI {
 public:
  engine::Ref<HUDFarmInfoComponent> farmInfo;
  // The village's farm, found on the stage the first time the page shows.
  engine::Ref<InGameBarracksFarm> farmBarracks;
  // Under the panel: opens the farm's popup, as a tap on the farm does.
  engine::Ref<engine::ui::Button> upgradeBtn;

  void Awake() override;

  void Show() override;
  void Hide() override;

  // The free bubble once its time has come, and the advertisement bubble too once the player has
  // found free gems three times and its own time has come; only while flying bonuses are open.
  void CheckGemFarming();
  engine::Transform* GetUpBtnPos();
  void SetBoosterBtnActive(bool active);

  static void Build(PageFarm& page);
};
