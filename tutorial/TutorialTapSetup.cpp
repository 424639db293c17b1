/*
 * Prepares a tap step in a fixed order: the mask is hidden, the target is found, then the pointer,
 * tap area and mask are placed around it. Results go straight into the step's own fields through
 * the pointers held here, so the step must outlive the set-up. UI targets and world targets are
 * measured by different routes, and the mask is shown only after either has succeeded.
 */
#include "tutorial/TutorialTapSetup.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/TutorialEntity.h"

namespace Kestovar {

namespace H = TutorialHighlight;

void TutorialTapSetup::Begin(TutorialEntity&) {
  maskOn = H::MaskSwitch(mask);
  H::HideMask(maskTrans);
}

bool TutorialTapSetup::Find(TutorialEntity& step) {
  // With no ident the step's target field is left as it was, and Place uses whatever it holds.
  if (id == TutorialIdent::None) return true;
  TutorialEntity::Target found = step.FindTarget(id, targetIdx, targetSubIdx);
  if (found.missing) return false;
  *target = found.object;
  return true;
}

// Needs target and ClickAble to be set, as For does; both are dereferenced unchecked.
bool TutorialTapSetup::Place(TutorialEntity& step) {
  engine::GameObject* object = target->get();
  // An unavailable dynamic target: nothing to frame, the asset's tap area stays.
  if (!object) return true;
  object->SetActive(true);
  if (clickobj) clickobj->anchoredPosition({0, 0});
  engine::Camera* camera = H::ModeCamera();
  H::Options options;
  options.padding = paddingValue;
  options.centre = H::CentreSize::Computed;
  options.absoluteScaleX = true;

  if (object->rectTransform()) {
    if (!clickobj) {
      step.StopForMissing("no pointer object");
      return false;
    }
    hole = H::Compute(*object, camera, options);
    engine::Vector3 point = object->transform().position();
    // A world-space position means nothing to the pointer, so it is projected to screen
    // coordinates with z set to 0.
    if (hole.kind == H::Kind::WorldUi) {
      if (!camera) {
        step.StopForMissing("no camera for the world-space target '" + object->name() + "'");
        return false;
      }
      const engine::Vector3 screen = camera->WorldToScreenPoint(point);
      point = {screen.x, screen.y, 0};
    }
    // Without a screen area the tap area keeps its earlier value.
    if (hole.hasScreenArea) *ClickAble = hole.screenArea;
    clickobj->anchorMin({0.5f, 0.5f});
    clickobj->anchorMax({0.5f, 0.5f});
    // Set after the anchors, so the final place comes from this point and not from the anchor
    // change.
    clickobj->position(point);
  } else {
    if (!camera) {
      step.StopForMissing("no camera for the world target '" + object->name() + "'");
      return false;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(object->transform().position());
    hole = H::ComputeWorld(*object, camera, options, false);
    // A world target is framed by its box collider; any other kind of hole stops the step.
    if (hole.kind != H::Kind::Collider) {
      step.StopForMissing("no box collider on the world target '" + object->name() + "'");
      return false;
    }
    if (!clickobj) {
      step.StopForMissing("no pointer object");
      return false;
    }
    // The pointer spans the hole only to measure the tap area; back on its point it keeps the size
    // it is drawn at (collapsed to the centre it would have none, and show nothing).
    const engine::Vector2 drawn = clickobj->sizeDelta();
    H::SpanHole(*clickobj, hole);
    *ClickAble = H::ScreenRect(*clickobj);
    clickobj->anchorMin({0.5f, 0.5f});
    clickobj->anchorMax({0.5f, 0.5f});
    clickobj->sizeDelta(drawn);
    // Only x and y come from the projection; the pointer keeps its own depth.
    clickobj->position({screen.x, screen.y, clickobj->position().z});
  }
  if (maskOn) H::PlaceMask(maskTrans, hole);
  return true;
}

bool TutorialTapSetup::Run(TutorialEntity& step) {
  Begin(step);
  if (!Find(step)) return false;
  return Place(step);
}

}  // namespace Kestovar
