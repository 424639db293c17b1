/*
 * Scrolls the view under the pointer by mouse wheel notches. Apply finds the nearest usable scroll
 * view above the top hit, measures content and viewport in one coordinate space, and moves the
 * normalized positions by the notch distance over the hidden length. It returns the view it
 * scrolled, or null when nothing took the wheel.
 */
#include "engine/input/WheelScroll.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {

// Size of the content and of the view, in the view's own units.
bool Extents(const ui::ScrollView& view, Vector2& contentSize, Vector2& viewSize) {
  ui::RectTransform* viewRect = view.viewport ? view.viewport.get() : view.gameObject().rectTransform();
  if (view.content == nullptr || viewRect == nullptr) return false;
  std::array<Vector3, 4> corners;
  view.content->GetWorldCorners(corners);
  Vector2 lo = viewRect->InverseTransformPoint(corners[0]).xy(), hi = lo;
  // All four corners count, since rotated content may have its extremes at any of them.
  for (const Vector3& c : corners) {
    Vector2 p = viewRect->InverseTransformPoint(c).xy();
    lo = Vector2::Min(lo, p);
    hi = Vector2::Max(hi, p);
  }
  contentSize = hi - lo;
  viewSize = viewRect->rect().size();
  return true;
}

ui::ScrollView* ScrollViewAt(Vector2 screen) {
  EventSystem* events = EventSystem::current();
  if (events == nullptr || !events->enabled()) return nullptr;
  std::vector<RaycastResult> hits;
  events->RaycastAt(screen, hits);
  if (hits.empty() || hits.front().gameObject == nullptr) return nullptr;
  // The nearest view above the top hit, as a drag would find it.
  for (Transform* t = &hits.front().gameObject->transform(); t != nullptr; t = t->parent())
    for (ui::ScrollView* view : t->gameObject().GetComponents<ui::ScrollView>())
      if (view->isActiveAndEnabled() && !view->markedForDestroy()) return view;
  return nullptr;
}

}  // namespace

ui::ScrollView* WheelScroll::Apply(Vector2 screen, Vector2 notches) {
  if (notches.x == 0 && notches.y == 0) return nullptr;
  ui::ScrollView* view = ScrollViewAt(screen);
  if (view == nullptr) return nullptr;
  Vector2 contentSize, viewSize;
  if (!Extents(*view, contentSize, viewSize)) return nullptr;
  // A view that only scrolls sideways takes the plain wheel too: down moves right.
  Vector2 n = notches;
  if (view->horizontal && !view->vertical && n.x == 0) n.x = -n.y;
  bool moved = false;
  float step = unitsPerNotch * view->scrollSensitivity;
  if (view->vertical && n.y != 0 && contentSize.y > viewSize.y) {
    // The position runs from 0 to 1 over the hidden length: with a step of 40, content 500 high
    // and a view 300 high, one notch is 40 / 200 = 0.2. The size test above keeps the divisor
    // positive.
    float v = view->verticalNormalizedPosition() + n.y * step / (contentSize.y - viewSize.y);
    view->verticalNormalizedPosition(std::clamp(v, 0.0f, 1.0f));
    // Set even when the clamp left the position at its end, so a view already at the edge still
    // takes the wheel.
    moved = true;
  }
  if (view->horizontal && n.x != 0 && contentSize.x > viewSize.x) {
    float h = view->horizontalNormalizedPosition() + n.x * step / (contentSize.x - viewSize.x);
    view->horizontalNormalizedPosition(std::clamp(h, 0.0f, 1.0f));
    moved = true;
  }
  if (!moved) return nullptr;
  view->StopMovement();
  return view;
}

}  // namespace engine
