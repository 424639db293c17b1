/*
 * Tracks cameras in creation order and converts points between world, viewport and screen space.
 * Constructors and destructors keep a shared registry current, and the camera lookups filter it
 * down to live ones. The screen conversions build on the viewport ones, which depend on the aspect
 * of the target texture or screen.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/anim/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {
detail::ComponentRegistry<Camera>& Registry() {
  static detail::ComponentRegistry<Camera> r;
  return r;
}
std::function<void(const Camera&, RenderTexture&)>& RenderHook() {
  static std::function<void(const Camera&, RenderTexture&)> hook;
  return hook;
}
// An object marked for destruction is left out even while its camera still counts as enabled.
bool Live(const Camera& c) { return c.isActiveAndEnabled() && !c.markedForDestroy(); }
}  // namespace

namespace detail {
void SetCameraRenderHook(std::function<void(const Camera&, RenderTexture&)> hook) {
  RenderHook() = std::move(hook);
}
}  // namespace detail

Camera::Camera() { Registry().Add(this); }
Camera::~Camera() { Registry().Remove(this); }

Camera* Camera::main() {
  for (Camera* c : Registry().items())
    if (Live(*c) && c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  AllCameras(out);
  return out;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
  out.clear();
  for (Camera* c : Registry().items())
    if (Live(*c)) out.push_back(c);
  // By depth, keeping creation order among equals; an insertion sort, as there are few cameras
  // and a stable library sort would allocate its buffer every frame.
  for (std::size_t i = 1; i < out.size(); ++i) {
    Camera* c = out[i];
    std::size_t j = i;
    // The strict comparison stops at equal depths: cameras created with depths 1, 0, 1 come out as
    // second, first, third.
    for (; j > 0 && c->depth < out[j - 1]->depth; --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }

float Camera::aspect() const {
  int h = pixelHeight();
  // A height of zero would divide by zero, so the view is treated as square.
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

// Maps the visible rectangle to 0..1. At size 5 on 1080 by 1920 the half width is 2.8125, so a
// point 2.8125 right of the centre gives x = 1. A view with no extent gives 0.5.
Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
  Vector3 c = transform().position();
  float hw = halfWidth(), hh = halfHeight();
  float x = hw != 0 ? (p.x - c.x + hw) / (2 * hw) : 0.5f;
  float y = hh != 0 ? (p.y - c.y + hh) / (2 * hh) : 0.5f;
  return {x, y, p.z - c.z};
}

// The inverse of WorldToViewportPoint: x = 1 lands half a width right of the camera, and z is
// added back to the camera's own.
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  Vector3 c = transform().position();
  float hw = halfWidth(), hh = halfHeight();
  return {c.x - hw + v.x * 2 * hw, c.y - hh + v.y * 2 * hh, c.z + v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const {
  Vector3 v = WorldToViewportPoint(p);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
  float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  // A side without pixels maps to the lower or left edge instead of dividing by zero.
  return ViewportToWorldPoint({w > 0 ? s.x / w : 0, h > 0 ? s.y / h : 0, s.z});
}

void Camera::Render() {
  if (!targetTexture) {
    Debug::LogWarning("Camera::Render: " + gameObject().name() + " has no target texture");
    return;
  }
  // Filled first, so the hook draws over the background; with no hook the plain colour remains.
  targetTexture->Fill(backgroundColor);
  if (RenderHook()) RenderHook()(*this, *targetTexture);
}

}  // namespace engine
