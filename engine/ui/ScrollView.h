#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/PointerEventData.h"
#include "engine/system/Vector2.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class RectTransform;
enum class MovementType { Unrestricted, Elastic, Clamped };

// A draggable window onto a larger content. Moves on the unscaled clock, so lists scroll
// while the game is paused. Elastic behaves as Clamped: no rubber band.
class ScrollView : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  // Weak: a content or viewport destroyed before the view reads null (the view then stands still).
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;   // null: the view's own rectangle
  bool horizontal = true, vertical = true;
  MovementType movementType = MovementType::Elastic;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1;
  Vector2 velocity() const { return velocity_; }
  void velocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = Vector2::zero(); }
  bool dragging() const { return dragging_; }

  // 0 at the left and bottom, 1 at the right and top, as the view's place in the content.
  Vector2 normalizedPosition() const;
  void normalizedPosition(Vector2 value);
  float horizontalNormalizedPosition() const;
  void horizontalNormalizedPosition(float value);
  float verticalNormalizedPosition() const;
  void verticalNormalizedPosition(float value);
  Event<Vector2> onValueChanged;

  void OnBeginDrag(PointerEventData* eventData) override;
  void OnDrag(PointerEventData* eventData) override;
  void OnEndDrag(PointerEventData* eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;   // subclasses call the base first

 private:
  struct Bounds2 { Vector2 min, max; Vector2 size() const { return max - min; } };
  RectTransform* ViewRect() const;
  bool GetBounds(Bounds2& view, Bounds2& contentBounds) const;   // in the view's local space
  float NormalizedOnAxis(int axis) const;
  void SetNormalizedOnAxis(int axis, float value);
  void MoveContentInViewSpace(Vector2 delta);
  Vector2 ClampOffset() const;   // view-space move that keeps the view covered
  bool PointerInView(const PointerEventData& eventData, Vector2& local) const;
  void Snapshot();

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 lastPointer_;
  Vector2 prevPosition_, prevContentSize_, prevViewSize_;
  bool havePrev_ = false;
};

}  // namespace engine::ui
