#pragma once
#include "engine/system/Vector2.h"
#include "engine/system/Vector3.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class RectTransform;

// Screen points and rectangles. A null camera means a screen canvas: the screen point is
// taken as a world point on the rectangle's plane. With a camera the point is un-projected
// through it onto that plane.
struct RectTransformUtility {
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* cam,
                                                 Vector2& local);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* cam,
                                                 Vector3& world);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* cam);
  static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 world);   // cam null: (world.x, world.y)
};

}  // namespace engine::ui
