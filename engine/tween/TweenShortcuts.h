#pragma once
#include <string>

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
class CanvasGroup;
class Graphic;
class Slider;
class Image;
class ScrollView;
class Text;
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
Tween FadeTo(ui::CanvasGroup&, float alpha, float duration);
Tween FadeTo(ui::Graphic&, float alpha, float duration);
Tween FadeTo(SpriteRenderer&, float alpha, float duration);
Tween ColorTo(ui::Graphic&, Color end, float duration);
Tween ColorTo(SpriteRenderer&, Color end, float duration);
// Through the slider's value setter, so its value-changed event fires on each step.
Tween ValueTo(ui::Slider&, float end, float duration);
Tween FillTo(ui::Image&, float end, float duration);
// Normalized scroll positions: 0 bottom or left, 1 top or right.
Tween VerticalScrollTo(ui::ScrollView&, float end, float duration);
Tween HorizontalScrollTo(ui::ScrollView&, float end, float duration);
// Types the value in: each step shows the first eased fraction of its visible characters. With
// richTextEnabled tags count as nothing and stay balanced; without, they are typed like text.
Tween TextTo(ui::Text&, std::string value, float duration, bool richTextEnabled = true);
Tween OrthoSizeTo(Camera&, float end, float duration);
// Shakes the local position through random offsets and ends exactly where it started.
Tween ShakePosition(Transform&, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true);

}  // namespace engine::tween
