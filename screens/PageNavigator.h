#pragma once
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class BoxCollider2D;
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

// The edge arrow towards the navigator's first target while that target is away from the middle of
// the village camera's view; a tap on it takes the camera there.
class PageNavigator : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PageNavigator;
  // The share of the camera's view that counts as "on view" for the target.
  static constexpr float ViewShare = 0.7f;

  engine::Ref<engine::ui::Button> naviBtn;
  engine::Ref<engine::GameObject> naviRoot;
  engine::Ref<engine::ui::Image> bg;
  engine::Ref<engine::ui::Image> icon;
  // No target while this reads as none (never set, cleared, or destroyed).
  engine::Ref<engine::BoxCollider2D> targetCollider;
  engine::Ref<engine::Transform> targetTrans;
  float boundsMinX = 0, boundsMinY = 0, boundsMaxX = 0, boundsMaxY = 0;

  void Awake() override;
  void OnEnable() override;
  // After every regular per-frame update, so the camera's move of this frame is seen.
  void LateUpdate() override;

  // Takes the navigator's first target again.
  void Change();
  void GotoNavi();

  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  engine::Routine ComputeBounds();
  void SetArrow(bool shown);
};
