/*
 * Maps screen points onto a rectangle's plane by intersecting a ray along z with it. The
 * containment test builds on the local point, which in turn builds on the world point, so a miss
 * at the lowest step makes all three return false.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

#include "engine/render/Camera.h"

namespace engine::ui {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const Camera* cam, Vector3& world) {
  // Cameras look down +z and never rotate, so the ray through a screen point runs along z.
  Vector3 origin(screen.x, screen.y, 0);
  if (cam != nullptr) origin = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0));
  const Vector3 dir = Vector3::forward();
  Vector3 normal = rect.rotation() * Vector3::forward();
  float denom = Vector3::Dot(normal, dir);
  // The ray runs parallel to the plane when the rectangle is turned edge on, for example by 90
  // degrees about y. Dividing by such a value would give a useless point, so this is a miss and
  // world stays unwritten.
  if (!std::isfinite(denom) || std::fabs(denom) < 1e-6f) return false;
  float t = Vector3::Dot(normal, rect.position() - origin) / denom;
  world = origin + dir * t;
  // Here world has already been written, so callers must go by the return value and not by the
  // point.
  return std::isfinite(world.x) && std::isfinite(world.y);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const Camera* cam, Vector2& local) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, cam, world)) return false;
  Vector3 p = rect.InverseTransformPoint(world);
  // The inverse transform can yield non-finite numbers even for a finite world point; local is
  // written only on success.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  local = p.xy();
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                                        const Camera* cam) {
  Vector2 local;
  // The local point is relative to the pivot, as rect() is, so the two compare directly.
  return ScreenPointToLocalPointInRectangle(rect, screen, cam, local) && rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 world) {
  if (cam != nullptr) return cam->WorldToScreenPoint(world).xy();
  return world.xy();
}

}  // namespace engine::ui
