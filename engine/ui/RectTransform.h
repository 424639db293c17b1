#pragma once
#include <array>
#include <cstring>

#include "engine/core/Transform.h"
#include "engine/system/Rect.h"
#include "engine/system/Vector2.h"
#include "engine/ui/LayoutInputs.h"

namespace engine::ui {

// The transform of a UI object. The anchored position is the source of truth for the placement:
// local (x, y) = parent rect's min + parent rect's size x lerp(anchorMin, anchorMax, pivot) +
// anchoredPosition.
class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  Vector2 anchorMin() const { return anchorMin_; }
  void anchorMin(Vector2 v) { Set(anchorMin_, v); }
  Vector2 anchorMax() const { return anchorMax_; }
  void anchorMax(Vector2 v) { Set(anchorMax_, v); }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void anchoredPosition(Vector2 v) { SetPlace(anchoredPosition_, v); }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void sizeDelta(Vector2 v) { Set(sizeDelta_, v); }
  Vector2 pivot() const { return pivot_; }
  void pivot(Vector2 v) { Set(pivot_, v); }
  // Corners relative to the anchors.
  Vector2 offsetMin() const;
  void offsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void offsetMax(Vector2 v);

  // Local rectangle relative to the pivot: xMin = -pivot.x x width.
  Rect rect() const;
  // Lower left, upper left, upper right, lower right, in world space.
  void GetWorldCorners(std::array<Vector3, 4>& corners) const;
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  Vector3 localPosition() const override;
  void localPosition(Vector3 v) override;
  using Transform::localPosition;
  void CopyLocalFrom(const Transform& other) override;

 protected:
  void OnParentChanged() override;
  friend class engine::GameObject;
  explicit RectTransform(GameObject& owner) : Transform(owner) {}

 private:
  // The anchors, size and pivot place this transform and the children anchored to its rect, and
  // every change of the rectangle is one for the layout.
  void Set(Vector2& field, Vector2 v) {
    if (!detail::Differs(field, v)) return;   // a layout setting what is there
    field = v;
    InvalidateWorld();
    detail::RectInputChanged();
  }
  // The anchored position (and z) place this transform alone: its children hang on its rect.
  void SetPlace(Vector2& field, Vector2 v) {
    if (!detail::Differs(field, v)) return;
    field = v;
    positionGeneration_ = 0;
    InvalidateWorld();
    detail::LayoutInputChanged();
  }
  // The parent's rect, or a zero rect at its origin when the parent has none.
  Rect parentRect() const;
  // The parent when it is a RectTransform (looked up once per parent).
  const RectTransform* parentRectTransform() const;
  Vector2 anchorReference() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0, 0};
  Vector2 sizeDelta_{100, 100};
  Vector2 pivot_{0.5f, 0.5f};
  float z_ = 0;
  // rect() as of a rect generation (0: none yet): rectangles are read many times a frame, each
  // read walking up the parents, and change only when some rectangle or parent does.
  mutable Rect rect_;
  mutable std::uint64_t rectGeneration_ = 0;
  mutable Vector3 position_;   // localPosition(), the same way; 0 also once its own place moved
  mutable std::uint64_t positionGeneration_ = 0;
  mutable const Transform* parentSeen_ = nullptr;
  mutable const RectTransform* parentRect_ = nullptr;
  mutable bool parentKnown_ = false;
};

}  // namespace engine::ui
