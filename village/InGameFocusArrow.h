#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/system/Vector3.h"
#include "ui/UIPathTable.h"
#include "village/InGameFloatingUI.h"

namespace engine {
class AssetCatalog;
class GameObject;
}  // namespace engine
class PanAndZoom;

// The arrow the screens pin on a target to guide the player. A one-touch arrow goes back, hidden,
// at the next press on the village camera; with hideTuto its pictures hide while a tutorial runs.
class InGameFocusArrow : public InGameFloatingUI {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::InGameFocusArrow;

  std::vector<engine::Ref<engine::GameObject>> arrowObjArr;
  bool hideTutorial = false;
  // The parent it had before its first set-up (its container), where a one-touch arrow returns.
  engine::Ref<engine::Transform> parentOrigin;
  engine::rx::CompositeDisposable disposables;
  bool oneTouchArrow = false;

  using InGameFloatingUI::Init;
  // Pins the arrow addY above the target's origin.
  void Init(engine::Transform* parent, bool hideTuto, float addY, bool oneTouch);
  // Pins the arrow to the target but brings it in from the middle of the screen.
  void InitMove(engine::Transform* parent, bool hideTuto, float addY, bool oneTouch);
  void FlipY(float y);
  // The pixel centre of the current mode's main camera.
  engine::Vector3 GetCenterPos() const;
  void OnClick();
  void OnChangeTuto(bool active);

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void OnDestroy() override;

 private:
  void SetUp(engine::Transform* parent, bool hideTuto, bool oneTouch);
  // Leaves the every-touch event of the camera it joined, if that camera still exists.
  void LeaveCamera();
  // Ends a move from the middle of the screen still under way.
  void StopMove();
  engine::Routine MoveRoutine(float addY);

  engine::Ref<PanAndZoom> touchCamera_;
};
