#pragma once
#include "engine/core/Ref.h"
#include "ui/UIPathTable.h"
#include "village/InGameFloatingUI.h"

namespace engine {
class AssetCatalog;
namespace ui {
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

// A hit-point bar on the world canvas that follows its unit's bar anchor.
class InGameUnitHpUI : public InGameFloatingUI {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::InGameUnitHpUI;

  engine::Ref<engine::ui::Text> hpText;
  engine::Ref<engine::ui::Slider> hpSlider;

  void SetHp(int cur, int max);

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;
};

// The big bar of heroes and bosses, coloured by side.
class InGameUnitHpUIBig : public InGameUnitHpUI {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::InGameUnitHpUIBig;

  engine::Ref<engine::ui::Image> sliderImg;

  // True: the player's side.
  void SetCamp(bool value);
};
