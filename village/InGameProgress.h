#pragma once
#include "engine/core/Ref.h"
#include "ui/UIPathTable.h"
#include "village/InGameFloatingUI.h"

namespace engine {
class AssetCatalog;
class GameObject;
namespace ui {
class Image;
}
namespace tween {
class TweenAnimation;
}
}  // namespace engine

// A gauge over a facility, with a second look while the facility works by itself.
class InGameProgress : public InGameFloatingUI {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::InGameProgress;

  engine::Ref<engine::ui::Image> progressImg;
  engine::Ref<engine::ui::Image> autoProgressImg;
  engine::Ref<engine::GameObject> AutoObject;
  engine::Ref<engine::GameObject> NonAutoObject;
  engine::Ref<engine::tween::TweenAnimation> GaugeTween;
  engine::Ref<engine::tween::TweenAnimation> AutoGaugeTween;
  // The look's `auto` flag (the word is the language's own): the facility works by itself.
  bool auto_ = false;

  void UpdateValue(float value);
  void SetAuto(bool value);
  void TweenAction();

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
