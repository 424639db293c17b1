/*
 * Computes a UI rectangle and its local position from the parent's rect, the anchors, the pivot
 * and the size. Both results are cached with the value of a global generation counter and
 * recomputed when that counter differs. Setters that write fields directly must therefore announce
 * the change themselves, or readers keep getting the old values.
 */
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

const RectTransform* RectTransform::parentRectTransform() const {
  const Transform* p = parent();
  // The cast runs once per parent. A null result is cached too, so parentKnown_ is needed to tell
  // "not a RectTransform" from "not looked up".
  if (!parentKnown_ || p != parentSeen_) {
    parentSeen_ = p;
    parentRect_ = dynamic_cast<const RectTransform*>(p);
    parentKnown_ = true;
  }
  return parentRect_;
}

void RectTransform::OnParentChanged() {
  parentKnown_ = false;
  detail::RectInputChanged();
}

Rect RectTransform::parentRect() const {
  if (const RectTransform* p = parentRectTransform()) return p->rect();
  return {};
}

Vector2 RectTransform::anchorReference() const {
  Rect pr = parentRect();
  // With a parent rect from x = -100, 200 wide, anchors 0 and 1 and pivot 0.5, the reference is
  // -100 + 200 * 0.5 = 0, the parent's middle.
  return {pr.x + pr.width * Lerp(anchorMin_.x, anchorMax_.x, pivot_.x),
          pr.y + pr.height * Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

Rect RectTransform::rect() const {
  if (rectGeneration_ == detail::gRectGeneration) return rect_;
  Rect pr = parentRect();
  // A parent 400 wide, anchors 0.25 and 0.75 and a size delta of 20 give 400 * 0.5 + 20 = 220.
  // With equal anchors the parent's size drops out and the delta is the size.
  float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
  float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
  rect_ = {-pivot_.x * w, -pivot_.y * h, w, h};
  rectGeneration_ = detail::gRectGeneration;
  return rect_;
}

Vector3 RectTransform::localPosition() const {
  if (positionGeneration_ == detail::gRectGeneration) return position_;
  Vector2 ref = anchorReference();
  position_ = {ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, z_};
  positionGeneration_ = detail::gRectGeneration;
  return position_;
}

// Inverts the getter by subtracting the anchor reference. SetPlace handles only x and y, so a
// change of z has to repeat the same invalidation here.
void RectTransform::localPosition(Vector3 v) {
  Vector2 ref = anchorReference();
  SetPlace(anchoredPosition_, {v.x - ref.x, v.y - ref.y});
  if (detail::Differs(z_, v.z)) {
    z_ = v.z;
    positionGeneration_ = 0;
    InvalidateWorld();
    detail::LayoutInputChanged();
  }
}

Vector2 RectTransform::offsetMin() const {
  return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

void RectTransform::offsetMin(Vector2 v) {
  // Moves the lower left corner and keeps the upper right one. With pivot 0.5 and d.x = 10, a
  // width of 100 becomes 90 and the position moves by 5, so the right edge stays put: 50 before, 5
  // + 45 after.
  Vector2 d = v - offsetMin();
  Set(sizeDelta_, sizeDelta_ - d);
  SetPlace(anchoredPosition_, anchoredPosition_ + Vector2(d.x * (1 - pivot_.x), d.y * (1 - pivot_.y)));
}

Vector2 RectTransform::offsetMax() const {
  return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x),
          anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::offsetMax(Vector2 v) {
  // The mirror case: the size grows by d and the position shifts by the pivot's share, which holds
  // the lower left corner.
  Vector2 d = v - offsetMax();
  Set(sizeDelta_, sizeDelta_ + d);
  SetPlace(anchoredPosition_, anchoredPosition_ + Vector2(d.x * pivot_.x, d.y * pivot_.y));
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& c) const {
  Rect r = rect();
  Matrix4x4 m = localToWorldMatrix();
  c[0] = m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0});
  c[1] = m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0});
  c[2] = m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0});
  c[3] = m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0});
}

// Solves the formula in rect() for the size delta: a size of 300 in a parent 400 wide with anchors
// 0 and 1 stores -100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Rect pr = parentRect();
  Vector2 s = sizeDelta_;
  if (axis == Axis::Horizontal)
    s.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
  else
    s.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
  Set(sizeDelta_, s);
}

void RectTransform::CopyLocalFrom(const Transform& other) {
  Transform::CopyLocalFrom(other);
  if (auto* o = dynamic_cast<const RectTransform*>(&other)) {
    // The fields below are assigned without Set, so the change is announced by hand. They come
    // after the base copy so that the source's exact values have the last word.
    detail::RectInputChanged();
    anchorMin_ = o->anchorMin_;
    anchorMax_ = o->anchorMax_;
    anchoredPosition_ = o->anchoredPosition_;
    sizeDelta_ = o->sizeDelta_;
    pivot_ = o->pivot_;
    z_ = o->z_;
  }
  InvalidateWorld();
}

}  // namespace engine::ui
