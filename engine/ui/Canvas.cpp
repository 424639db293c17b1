/*
 * Answers where a canvas stands among nested canvases and which settings count for it. Nothing is
 * cached: parentCanvas walks up the transforms on each call, and rootCanvas, sortingGroup and the
 * getters built on them repeat that walk. UiSystem is told when a canvas is created, destroyed or
 * changes its override.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/SortingLayer.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

Canvas::Canvas() { UiSystem::CanvasCreated(*this); }
Canvas::~Canvas() { UiSystem::CanvasGone(*this); }

// Starts at the parent, so a canvas never finds itself. Disabled canvases are passed over, so
// disabling the outer one can turn a nested canvas into a root.
Canvas* Canvas::parentCanvas() const {
  for (Transform* t = transform().parent(); t != nullptr; t = t->parent())
    if (Canvas* c = UiSystem::FirstEnabledCanvasOn(t->gameObject(), false)) return c;
  return nullptr;
}

void Canvas::overrideSorting(bool value) {
  if (value == overrideSorting_) return;
  overrideSorting_ = value;
  // Which canvases draw as groups of their own changes with it.
  UiSystem::CanvasesChanged();
}

void Canvas::worldCamera(Camera* camera) { worldCamera_ = camera; }

Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (Canvas* p = c->parentCanvas()) c = p;
  return const_cast<Canvas*>(c);
}

// Climbs to the first overriding canvas, or the root. Below a canvas overriding with order 5, a
// plain one with its own order 9 reports 5.
const Canvas& Canvas::sortingGroup() const {
  const Canvas* c = this;
  while (!c->overrideSorting_) {
    Canvas* p = c->parentCanvas();
    if (p == nullptr) break;
    c = p;
  }
  return *c;
}

RenderMode Canvas::renderMode() const {
  const Canvas* root = rootCanvas();
  return root == this ? renderMode_ : root->renderMode_;
}

const std::string& Canvas::sortingLayerName() const { return sortingGroup().sortingLayerName_; }

// Sets this canvas's own name; the getter may still report the group's.
void Canvas::sortingLayerName(std::string name) {
  if (!SortingLayer::IsKnown(name)) {
    SortingLayer::NameToID(name);   // logs the warning
    name = "Default";
  }
  sortingLayerName_ = std::move(name);
}

int Canvas::sortingLayerID() const { return SortingLayer::NameToID(sortingLayerName()); }

int Canvas::sortingOrder() const { return sortingGroup().sortingOrder_; }

float Canvas::scaleFactor() const { return UiSystem::ScaleFactorOf(*rootCanvas()); }

void Canvas::ForceUpdateCanvases() { UiSystem::UpdateCanvases(); }

void Canvas::Awake() { UiSystem::EnsureRegistered(); }

void Canvas::OnEnable() {
  if (isRootCanvas()) UiSystem::PlaceRootCanvas(*this);
}

}  // namespace engine::ui
