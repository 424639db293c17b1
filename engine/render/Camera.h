#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/system/Color.h"
#include "engine/system/Vector3.h"

namespace engine {

class RenderTexture;

// An orthographic camera looking down +z that never rotates: it sees the rectangle centred on
// its (x, y), orthographicSize high on each side of the centre and aspect times that wide.
class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  bool orthographic = true;
  float orthographicSize = 5;
  float fieldOfView = 60;  // stored only
  float nearClipPlane = 0.3f, farClipPlane = 1000;
  float depth = 0;
  int cullingMask = ~0;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
  std::shared_ptr<RenderTexture> targetTexture;

  // The first enabled camera, in creation order, on an active object tagged "MainCamera".
  static Camera* main();
  // Enabled cameras on active objects, by depth, then creation order.
  static std::vector<Camera*> allCameras();
  // The same into a list the caller keeps (the per-frame passes).
  static void AllCameras(std::vector<Camera*>& out);
  // The screen, or the target texture while one is set.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // Screen pixels from the lower left; z is the distance along the view axis.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;

  // Renders into targetTexture. Headless this fills it with the background colour.
  void Render();

 private:
  float halfHeight() const { return orthographicSize; }
  float halfWidth() const { return orthographicSize * aspect(); }
};

namespace detail {
// The window renderer draws cameras into their textures through this (headless: unset).
void SetCameraRenderHook(std::function<void(const Camera&, RenderTexture&)> hook);
}  // namespace detail

}  // namespace engine
