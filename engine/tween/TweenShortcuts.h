#pragma once
#include "engine/system/Color.h"
#include "engine/system/Vector2.h"
#include "engine/system/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
class SpriteRenderer;
class Camera;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace engine::tween {

// Shortcuts: each targets its transform or component, so Kill(target) and the destruction of
// the object stop it; the setters do nothing once the target is gone.
Tween MoveTo(Transform&, Vector3 end, float duration);
Tween MoveXTo(Transform&, float end, float duration);
Tween MoveYTo(Transform&, float end, float duration);
Tween LocalMoveTo(Transform&, Vector3 end, float duration);
Tween LocalMoveXTo(Transform&, float end, float duration);
Tween LocalMoveYTo(Transform&, float end, float duration);
Tween ScaleTo(Transform&, Vector3 end, float duration);
Tween ScaleTo(Transform&, float end, float duration);
// Euler angles in degrees; Fast turns each angle the shortest way.
Tween RotateTo(Transform&, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotateTo(Transform&, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween AnchorPosTo(ui::RectTransform&, Vector2 end, float duration);
Tween AnchorPosXTo(ui::RectTransform&, float end, float duration);
Tween AnchorPosYTo(ui::RectTransform&, float end, float duration);
Tween AnchorMinTo(ui::RectTransform&, Vector2 end, float duration);
Tween AnchorMaxTo(ui::RectTransform&, Vector2 end, float duration);
Tween SizeDeltaTo(ui::RectTransform&, Vector2 end, float duration);
Tween FadeTo(SpriteRenderer&, float alpha, float duration);
Tween ColorTo(SpriteRenderer&, Color end, float duration);
Tween OrthoSizeTo(Camera&, float end, float duration);
// Shakes the local position through random offsets and ends exactly where it started.
Tween ShakePosition(Transform&, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true);

}  // namespace engine::tween
