#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "ui/IScreenAction.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
namespace tween {
class TweenAnimation;
}
}  // namespace engine

// The tower mini-game's bottom bar, a HUD part that slides with the others.
class HudTowerBottom : public Kestovar::UIBase, public Kestovar::IScreenAction {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::HudTowerBottom;
  // The bar's canvas order on top of everything, and in its usual place.
  static constexpr int TopOrder = 20000;
  static constexpr int NormalOrder = 100;

  std::vector<Kestovar::UIBase::HUDType> aniType{Kestovar::UIBase::HUDType::All,
                                                 Kestovar::UIBase::HUDType::OnlyBottom};
  engine::Ref<engine::tween::TweenAnimation> appearTween;
  bool appear = true;
  bool screenAction = false;

  const std::vector<Kestovar::UIBase::HUDType>& HudType() const override { return aniType; }
  bool IsScreenAction() const override { return screenAction; }
  void ScreenAction(bool value) override;
  bool IsScreenTopOn() const override;
  void ScreenTopOn(bool value) override;
  void OnScreenActionStep();
  void OnScreenActionComplete();

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
