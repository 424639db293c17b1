#pragma once
#include "core/ILocalizeRefresh.h"
#include "engine/core/Ref.h"
#include "ui/UIPathTable.h"
#include "village/InGameFloatingUI.h"

namespace engine {
class AssetCatalog;
namespace ui {
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

// The hit-point bar over a hero foothold, with the time left until the hero is whole or "MAX".
class InGameHeroSlotUI : public InGameFloatingUI, public Kestovar::ILocalizeRefresh {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::InGameHeroSlotUI;

  engine::Ref<engine::ui::Slider> hpSlider;
  engine::Ref<engine::ui::Text> hpText;

  // The bar at cur (0 to 1) and the seconds until whole; a time already passed reads "MAX".
  void SetSlider(float cur, double sec);
  // A full bar reads "MAX" in the new language; a countdown waits for its next second.
  void RefreshText() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
