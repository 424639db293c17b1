#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/system/Vector3.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Transform;
}  // namespace engine
class PanAndZoom;

// Arrows pinned over one or more targets until the next touch of the village camera; their pictures
// hide while a tutorial runs.
class PopupFocusArrow : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupFocusArrow;

  // The first arrow is the template of the others.
  std::vector<engine::Ref<engine::Transform>> arrow;
  // Every child object of every arrow: what a tutorial hides.
  std::vector<engine::Ref<engine::GameObject>> arrowObjArr;
  engine::rx::CompositeDisposable disposables;
  // Where the arrow shown last is held (world units).
  engine::Vector3 target{0, 0, 0};
  // The touch handler is on the camera.
  bool addEvent = false;

  void Awake() override;
  void OnHideAfter() override;
  // A popup released while its handler is on the camera takes the handler with it.
  void OnDestroy() override;

  // Shows arrow `arrowIdx` addY above the target; an index without an arrow is logged and ignored.
  void ShowQuestFocusArrow(engine::Transform* tr, float addY, int arrowIdx);
  // One arrow on each target, in order, with as many arrows as targets; the others hide.
  void ShowQuestFocusArrow(const std::vector<engine::Transform*>& targets, float addY);
  void OnClick();
  void OnChangeTuto(bool active);

  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  engine::Routine HoldArrow(int arrowIdx, engine::Vector3 position);
  void RemoveTouchHandler();
  void CollectChildren(engine::Transform& arrowTransform);

  // Per arrow: the routine that holds it, so that a new target replaces the old one.
  std::vector<engine::RoutineHandle> holds_;
  engine::Ref<PanAndZoom> touchCamera_;
  engine::ListenerId touchListener_ = 0;
};
