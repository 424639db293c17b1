/*
 * Scrolls a content rectangle inside a viewport by drag, inertia or normalized position.
 * Measurements are made in the viewport's local space, and MoveContentInViewSpace converts each
 * resulting shift for the content's parent. Drag events move the content at once, while LateUpdate
 * learns a velocity from that motion and lets the content glide after release. LateUpdate also
 * compares position and sizes with the previous frame's and reports a change.
 */
#include "engine/ui/ScrollView.h"

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
}  // namespace

RectTransform* ScrollView::ViewRect() const {
  return viewport ? viewport.get() : gameObject().rectTransform();
}

bool ScrollView::GetBounds(Bounds2& view, Bounds2& contentBounds) const {
  RectTransform* viewRect = ViewRect();
  if (content == nullptr || viewRect == nullptr) return false;
  Rect r = viewRect->rect();
  view.min = {r.xMin(), r.yMin()};
  view.max = {r.xMax(), r.yMax()};
  std::array<Vector3, 4> corners;
  // The content's four corners are brought into viewport space and boxed, so scaled or rotated
  // content is measured by the upright box around it.
  content->GetWorldCorners(corners);
  bool first = true;
  for (const Vector3& world : corners) {
    Vector2 p = viewRect->InverseTransformPoint(world).xy();
    if (first) {
      contentBounds.min = contentBounds.max = p;
      first = false;
    } else {
      contentBounds.min = Vector2::Min(contentBounds.min, p);
      contentBounds.max = Vector2::Max(contentBounds.max, p);
    }
  }
  return true;
}

float ScrollView::NormalizedOnAxis(int axis) const {
  Bounds2 view, c;
  if (!GetBounds(view, c)) return 0;
  float contentSize = Axis(c.size(), axis), viewSize = Axis(view.size(), axis);
  float viewMin = Axis(view.min, axis), contentMin = Axis(c.min, axis);
  // Content that fits has no range to divide by, so the answer is just 1 or 0, depending on
  // whether it starts below the view's min edge.
  if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
  // For a view from 0 to 100 and content from -50 to 250 this gives 50 / (300 - 100) = 0.25.
  return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollView::SetNormalizedOnAxis(int axis, float value) {
  Bounds2 view, c;
  if (!GetBounds(view, c)) return;
  float hidden = Axis(c.size(), axis) - Axis(view.size(), axis);
  // The reverse of the getter: value 0.25 with 200 hidden puts the content's min edge at 0 - 50 =
  // -50. The value is not clamped here, so one outside 0 to 1 moves the content past its edges.
  float wantedMin = Axis(view.min, axis) - value * hidden;
  Vector2 delta;
  SetAxis(delta, axis, wantedMin - Axis(c.min, axis));
  MoveContentInViewSpace(delta);
}

Vector2 ScrollView::normalizedPosition() const { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }
void ScrollView::normalizedPosition(Vector2 value) {
  SetNormalizedOnAxis(0, value.x);
  SetNormalizedOnAxis(1, value.y);
}
float ScrollView::horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
void ScrollView::horizontalNormalizedPosition(float value) { SetNormalizedOnAxis(0, value); }
float ScrollView::verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
void ScrollView::verticalNormalizedPosition(float value) { SetNormalizedOnAxis(1, value); }

// The anchored position is measured in the parent's space, so the shift goes from view to world to
// parent. They are transformed as vectors because a shift has no origin. A nonzero delta needs a
// view rectangle, which the callers here check beforehand.
void ScrollView::MoveContentInViewSpace(Vector2 delta) {
  if (content == nullptr || (delta.x == 0 && delta.y == 0)) return;
  RectTransform* viewRect = ViewRect();
  Transform* parent = content->parent();
  Vector3 world = viewRect->TransformVector(Vector3(delta));
  Vector2 local = parent != nullptr ? parent->InverseTransformVector(world).xy() : world.xy();
  content->anchoredPosition(content->anchoredPosition() + local);
}

// Returns the shift that brings the content back to the view's edges, or zero where no correction
// is needed. An axis that does not scroll keeps zero.
Vector2 ScrollView::ClampOffset() const {
  Bounds2 view, c;
  Vector2 offset;
  if (movementType == MovementType::Unrestricted || !GetBounds(view, c)) return offset;
  // Content smaller than the view is pinned by its pivot, as if it were the view's size.
  Vector2 pivot = content->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !horizontal : !vertical) continue;
    float cMin = Axis(c.min, axis), cMax = Axis(c.max, axis);
    float excess = Axis(view.size(), axis) - (cMax - cMin);
    // With a view of 100, content of 60 and pivot 0, the 40 spare units are all added at the max
    // end, so the content's min edge is held to the view's. With pivot 1 the max edges meet
    // instead.
    if (excess > 0) {
      cMin -= excess * Axis(pivot, axis);
      cMax += excess * (1 - Axis(pivot, axis));
    }
    float vMin = Axis(view.min, axis), vMax = Axis(view.max, axis);
    float d = 0;
    // Content starting at 20 in a view starting at 0 leaves a gap at the min side, so it moves by
    // -20. The other branch closes a gap at the max side.
    if (cMin > vMin) d = vMin - cMin;
    else if (cMax < vMax) d = vMax - cMax;
    SetAxis(offset, axis, d);
  }
  return offset;
}

bool ScrollView::PointerInView(const PointerEventData& eventData, Vector2& local) const {
  RectTransform* viewRect = ViewRect();
  if (viewRect == nullptr) return false;
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect, eventData.position,
                                                                  UiSystem::EventCameraFor(transform()), local);
}

void ScrollView::OnBeginDrag(PointerEventData* eventData) {
  if (eventData == nullptr || !isActiveAndEnabled() || content == nullptr) return;
  Vector2 local;
  if (!PointerInView(*eventData, local)) return;
  dragging_ = true;
  lastPointer_ = local;
  // Taking hold of the content ends any glide left from an earlier drag.
  velocity_ = Vector2::zero();
}

void ScrollView::OnDrag(PointerEventData* eventData) {
  if (eventData == nullptr || !dragging_ || !isActiveAndEnabled() || content == nullptr) return;
  Vector2 local;
  if (!PointerInView(*eventData, local)) return;
  // The pointer is tracked in the viewport's space and not the content's, so moving the content
  // does not alter the next delta.
  Vector2 delta = local - lastPointer_;
  lastPointer_ = local;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  MoveContentInViewSpace(delta);
  // Measured after the move above, so the correction covers any overshoot within the same event.
  MoveContentInViewSpace(ClampOffset());
}

void ScrollView::OnEndDrag(PointerEventData*) { dragging_ = false; }

void ScrollView::Snapshot() {
  Bounds2 view, c;
  if (!GetBounds(view, c)) {
    // Without bounds there is nothing to compare with; LateUpdate takes a new snapshot once both
    // rectangles exist.
    havePrev_ = false;
    return;
  }
  prevPosition_ = content->anchoredPosition();
  prevContentSize_ = content->rect().size();
  prevViewSize_ = ViewRect()->rect().size();
  havePrev_ = true;
}

void ScrollView::OnEnable() { Snapshot(); }

void ScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = Vector2::zero();
}

void ScrollView::LateUpdate() {
  if (content == nullptr || ViewRect() == nullptr) return;
  if (!havePrev_) Snapshot();
  float dt = Time::unscaledDeltaTime();
  if (!dragging_ && dt > 0) {
    Vector2 move;
    for (int axis = 0; axis < 2; ++axis) {
      float v = Axis(velocity_, axis);
      if (inertia) {
        // Raising the rate to the elapsed time makes the decay independent of frame rate: a rate
        // of 0.25 leaves half the speed after 0.5 s and a quarter after 1 s, however the time is
        // split.
        v *= static_cast<float>(std::pow(static_cast<double>(decelerationRate), static_cast<double>(dt)));
        // The decay alone only approaches zero, so speeds below 1 unit per second are cut off to
        // let the content come to rest.
        if (std::fabs(v) < 1) v = 0;
      } else {
        v = 0;
      }
      SetAxis(velocity_, axis, v);
      SetAxis(move, axis, v * dt);
    }
    // The velocity was measured from anchored positions, so it applies to them directly with no
    // conversion from view space.
    if (move.x != 0 || move.y != 0) content->anchoredPosition(content->anchoredPosition() + move);
    Vector2 offset = ClampOffset();
    // An axis that hit an edge loses its speed, or the glide would push against the edge on later
    // frames.
    if (offset.x != 0) velocity_.x = 0;
    if (offset.y != 0) velocity_.y = 0;
    MoveContentInViewSpace(offset);
  }
  Vector2 position = content->anchoredPosition();
  if (dragging_ && inertia && dt > 0) {
    Vector2 frameVelocity = (position - prevPosition_) / dt;
    // Blending evens out jerky input: with a frame of 0.02 s the velocity moves 0.2 of the way,
    // from 0 to 100 when the frame's own speed is 500.
    velocity_ = Vector2::Lerp(velocity_, frameVelocity, dt * 10);
  }
  Vector2 contentSize = content->rect().size();
  Vector2 viewSize = ViewRect()->rect().size();
  bool changed = position.x != prevPosition_.x || position.y != prevPosition_.y ||
                 contentSize.x != prevContentSize_.x || contentSize.y != prevContentSize_.y ||
                 viewSize.x != prevViewSize_.x || viewSize.y != prevViewSize_.y;
  // Stored before the event fires, so if a listener moves the content, the next frame sees that as
  // a change and reports it too.
  prevPosition_ = position;
  prevContentSize_ = contentSize;
  prevViewSize_ = viewSize;
  if (changed) onValueChanged.Invoke(normalizedPosition());
}

}  // namespace engine::ui
