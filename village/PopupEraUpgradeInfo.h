#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
namespace ui {
class Button;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

// The era information popup: the torches held against those the next era needs, what it brings, and
// a shortcut to the stage map where arrows point at the stages that give torches.
class PopupEraUpgradeInfo : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupEraUpgradeInfo;
  // How far above a torch stage its arrow floats.
  static constexpr float ArrowLift = 60;

  engine::Ref<engine::ui::Text> descText;
  engine::Ref<engine::ui::Slider> itemSlider;
  engine::Ref<engine::ui::Text> itemSliderText;
  std::vector<engine::Ref<engine::ui::Text>> benefitTextArr;
  engine::Ref<engine::ui::Button> shortCutBtn;
  // How many times it was filled.
  int initCount = 0;

  // Fills the popup for the era after the current one; in the last era it toasts and closes instead.
  virtual void Init();
  void OnClickShortCut();

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;

 private:
  void PointAtTorchStages();
};

namespace Kestovar::EraBenefit {

// The era's five benefit lines into the texts, those from the sixth on hidden.
void Write(int era, const std::vector<engine::Ref<engine::ui::Text>>& texts);

}  // namespace Kestovar::EraBenefit
