/*
 * Turns mouse or touch input into press, swipe, release and tap handling, then moves the camera
 * later in the same frame. Update picks one input path; both feed PressAcceptance, SwipeStep and
 * TapStep, which share isTouching and the touch0 fields. LateUpdate applies a follow, a focus move
 * and the bounds, in that order. FocusPosition and FollowCameraPos set up these moves and share
 * focusSize, focusDeltaTime and focusOriginCameraSize, so starting one clears the other. The
 * bounds also read isTouching, which ties the camera's height to the input state.
 */
#include "village/PanAndZoom.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBlur.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/system/Random.h"
#include "engine/time/Time.h"
#include "village/ClickCallback.h"
#include "village/Dust.h"

namespace {

// 1 - (k - 1)^4, with k taken into [0, 1].
float QuarticOut(float k) {
  // Fast at first and slow at the end: k = 0.5 gives t = -0.5 and a result of 0.9375. The clamp
  // keeps a late frame from overshooting.
  const float t = std::clamp(k, 0.0f, 1.0f) - 1.0f;
  return 1.0f - t * t * t * t;
}

float GameTime() {
  return static_cast<float>(engine::Time::time());
}

}  // namespace

// ---- Properties and operations

bool PanAndZoom::IsZoomOutOver() const {
  engine::Camera* camera = cam.get();
  return camera && zoomOutSize < camera->orthographicSize;
}

// One switch drives both flags, but they can part again: a release sets cameraControlEnabled back
// to true while the bounds stay suspended.
void PanAndZoom::StopBoundsCheck(bool value) {
  stopBoundsCheck = value;
  cameraControlEnabled = !value;
}

void PanAndZoom::FocusPosition(engine::Vector3 position, float size) {
  engine::Camera* camera = cam.get();
  if (!camera) return;
  focusing = true;
  follow = false;
  const engine::Vector3 origin = camera->transform().position();
  // The camera keeps its own depth; only x and y of the requested position count.
  focusTargetPos = {position.x, position.y, origin.z};
  focusOriginPos = origin;
  focusDeltaTime = 0;
  focusSize = size;
  focusOriginCameraSize = camera->orthographicSize;
}

// Unlike FocusPosition, this takes z from the argument too. It leaves focusing and follow as they
// are, so a move under way writes over it in the next LateUpdate.
void PanAndZoom::FocusPositionImmediately(engine::Vector3 position, float size) {
  engine::Camera* camera = cam.get();
  if (!camera) return;
  camera->orthographicSize = size;
  camera->transform().position(position);
}

void PanAndZoom::EndFocus() {
  engine::Camera* camera = cam.get();
  if (!focusing || !camera) return;
  // A full elapsed time sends FocusStep straight into its ending branch, which sets the size and
  // runs the callback but does not touch the position.
  focusDeltaTime = focusMoveDuration;
  FocusStep(*camera, 0);
}

void PanAndZoom::FocusOut() {
  // The target is the camera's present position, so only the size changes during this focus move.
  if (engine::Camera* camera = cam.get()) FocusPosition(camera->transform().position(), zoomOutSize);
}

void PanAndZoom::FollowCameraPos(engine::Transform* target, float size, FollowType type) {
  engine::Camera* camera = cam.get();
  if (!camera) return;
  followTrans = target;
  // A focus cut off here does not run its end callback; the callback stays stored for the next
  // focus that ends.
  focusing = false;
  follow = true;
  focusSize = size;
  focusDeltaTime = 0;
  focusOriginCameraSize = camera->orthographicSize;
  followType = type;
  if (type == FollowType::Farm && target) {
    const engine::Vector3 at = camera->transform().position();
    // A farm follow starts at height 0 in the target's column; the other types are placed by the
    // first FollowStep.
    camera->transform().position({target->position().x, 0, at.z});
  }
}

engine::Vector2 PanAndZoom::RandomPointInBounds() const {
  // The sum of the absolute values is the width only while the bounds lie on both sides of zero.
  // With -150 and 150 it is 300, so x falls between -120 and 120 and, with the wider margin, y
  // between -90 and 90.
  const float w = std::fabs(boundMinX) + std::fabs(boundMaxX);
  const float h = std::fabs(boundMinY) + std::fabs(boundMaxY);
  const float x = engine::Random::Range(boundMinX + 0.1f * w, boundMaxX - 0.1f * w);
  const float y = engine::Random::Range(boundMinY + 0.2f * h, boundMaxY - 0.2f * h);
  return {x, y};
}

void PanAndZoom::OnFoucusEnd(std::function<void()> callback) {
  focusEnd_ = std::move(callback);
}

std::shared_ptr<engine::Texture2D> PanAndZoom::TakeScreenShot(bool _blur) {
  engine::Camera* camera = cam.get();
  if (!camera) return nullptr;
  engine::CameraBlur* effect = blur.get();
  // The effect has to be on before Render to be part of the picture, and it goes off again once
  // the pixels are read.
  if (effect && _blur) effect->enabled(true);
  int width = engine::Screen::width(), height = engine::Screen::height();
  if (_blur) {
    // A 1920 by 1080 screen gives a 480 by 270 picture, a sixteenth of the pixels.
    width /= 4;
    height /= 4;
  }
  auto target = engine::RenderTexture::GetTemporary(width, height, 24);
  camera->targetTexture = target;
  camera->Render();
  engine::RenderTexture* previous = engine::RenderTexture::active();
  // The pixels are read from the active target, so it is switched for the read and put back
  // afterwards.
  engine::RenderTexture::active(camera->targetTexture.get());
  auto texture = std::make_shared<engine::Texture2D>(target->width(), target->height(),
                                                     engine::TextureFormat::RGB24, false);
  texture->ReadPixels(
      engine::Rect(0, 0, static_cast<float>(target->width()), static_cast<float>(target->height())), 0, 0);
  texture->Apply();
  engine::RenderTexture::active(previous);
  if (effect && _blur) effect->enabled(false);
  // The camera lets go of the temporary target before it is released, so later frames do not draw
  // into it.
  camera->targetTexture = nullptr;
  engine::RenderTexture::ReleaseTemporary(target);
  return texture;
}

void PanAndZoom::OnPinch(engine::Vector2, float oldDistance, float newDistance) {
  // Listeners hear of the pinch even when camera control is off.
  onPinch.Invoke(oldDistance, newDistance);
  if (!controlCamera || !cameraControlEnabled) return;
  if (!cam) cam = engine::Camera::main();
  engine::Camera* camera = cam.get();
  // Fingers that met give no ratio; the zoom stays.
  if (!camera || !(newDistance > 0)) return;
  // Spreading fingers give a ratio below 1 and zoom in: from 100 to 200 pixels it is 0.5, and size
  // 20 becomes 10.
  const float ratio = oldDistance / newDistance;
  if (camera->orthographic)
    camera->orthographicSize = std::max(camera->orthographicSize * ratio, 5.0f);
  else
    camera->fieldOfView = std::clamp(camera->fieldOfView * ratio, 0.1f, 179.9f);
}

bool PanAndZoom::IsPointerOverUIObject(engine::Vector2 position) const {
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return false;
  events->RaycastAt(position, uiHits_);
  // The answer is taken before the clear, which drops the hits but lets the vector be used again.
  // Without an event system nothing counts as UI.
  const bool over = !uiHits_.empty();
  uiHits_.clear();
  return over;
}

// ---- Frame

void PanAndZoom::Start() {
  const engine::Platform platform = engine::Application::platform();
  canUseMouse = platform != engine::Platform::Android && platform != engine::Platform::IPhone &&
                engine::Input::mousePresent();
  // The whole village fits the view from the start, bounds or not.
  if (engine::Camera* camera = cam.get()) {
    camera->orthographicSize = FitSize(camera->orthographicSize);
    // Stored after the fit, so FocusOut returns to a size the bounds allowed at the start.
    zoomOutSize = camera->orthographicSize;
  }
}

void PanAndZoom::Update() {
  if (useMouse && canUseMouse)
    MousePath();
  else
    TouchPath();
}

void PanAndZoom::MousePath() {
  const engine::Vector2 position = engine::Input::mousePosition().xy();
  if (engine::Input::GetMouseButtonDown(0)) {
    PressAcceptance(position);
  } else if (engine::Input::GetMouseButton(0) && isTouching) {
    const engine::Vector2 delta = position - touch0LastPosition;
    // Updated even for a movement too small to report, so each delta covers one frame only.
    touch0LastPosition = position;
    if (delta.sqrMagnitude() >= 1e-10f) SwipeStep(delta);
  }
  if (engine::Input::GetMouseButtonUp(0) && isTouching) {
    // The tap is tested while the touch is still open; isTouching falls only after the end events,
    // so their listeners still see it set.
    if (TapLimitsHold(position)) TapStep(position);
    onEndTouch.Invoke(position);
    onEndEveryTouch.Invoke();
    isTouching = false;
    cameraControlEnabled = true;
  }
}

void PanAndZoom::TouchPath() {
  const int count = engine::Input::touchCount();
  if (count >= 2) {
    for (int i = 0; i < count; ++i) {
      const engine::Touch touch = engine::Input::GetTouch(i);
      // With several fingers down, each one lifted off the UI hits the world at once, without the
      // tap limits on time and distance and without swipes.
      if (touch.phase == engine::TouchPhase::Ended && !IsPointerOverUIObject(touch.position))
        WorldHitTest(touch.position);
    }
    // Remembered until a single finger is left and lifts, so that last finger is also handled as
    // part of the multi-touch.
    multiTouch = true;
    return;
  }
  if (count != 1) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      PressAcceptance(touch.position);
      break;
    case engine::TouchPhase::Moved:
      // Kept up to date even when the press started no touch, so touchPosition() still follows the
      // finger.
      touch0LastPosition = touch.position;
      if (touch.deltaPosition.sqrMagnitude() >= 1e-10f && isTouching) SwipeStep(touch.deltaPosition);
      break;
    case engine::TouchPhase::Ended: {
      const bool overUI = IsPointerOverUIObject(touch.position);
      if (multiTouch) {
        if (!overUI) WorldHitTest(touch.position);
      } else if (TapLimitsHold(touch.position) && isTouching) {
        TapStep(touch.position);
      }
      if (!overUI) onEndTouch.Invoke(touch.position);
      // Raised also for a press that was dropped or ended over UI, whereas onEndTouch is held back
      // over UI.
      onEndEveryTouch.Invoke();
      isTouching = false;
      cameraControlEnabled = true;
      multiTouch = false;
      break;
    }
    case engine::TouchPhase::Stationary:
    case engine::TouchPhase::Canceled:
      break;
  }
}

void PanAndZoom::PressAcceptance(engine::Vector2 position) {
  onStartEveryTouch.Invoke();
  // The order matters because IsClickDust presses the dust it finds: a running focus or UI above
  // the dust must stop the test first. With ignoreUI none of the three tests runs, and no dust is
  // pressed here.
  if (!ignoreUI && (focusing || IsPointerOverUIObject(position) || IsClickDust())) return;
  touch0StartPosition = position;
  touch0LastPosition = position;
  touch0StartTime = GameTime();
  isTouching = true;
  onStartTouch.Invoke(position);
}

void PanAndZoom::SwipeStep(engine::Vector2 delta) {
  if (!allowMove) return;
  onSwipe.Invoke(delta);
  // Fills in a missing camera, which the later world hit tests need; the swipe itself moves
  // nothing.
  if (controlCamera && cameraControlEnabled && !cam) cam = engine::Camera::main();
}

// Compares only the press and the release, both limits included. With the defaults, a release
// after 0.3 seconds and 40 pixels away is a tap, even if the pointer strayed further in between.
bool PanAndZoom::TapLimitsHold(engine::Vector2 position) const {
  return GameTime() - touch0StartTime <= maxDurationForTap &&
         engine::Vector2::Distance(position, touch0StartPosition) <= maxDistanceForTap;
}

void PanAndZoom::TapStep(engine::Vector2 position) {
  // Tested again at the release, since UI may have opened or a focus may have begun after the
  // press was accepted. With ignoreUI no tap reaches the world.
  if (ignoreUI || focusing || IsPointerOverUIObject(position)) return;
  WorldHitTest(position);
}

// Needs a camera; both callers check cam first.
engine::Vector3 PanAndZoom::WorldPointOf(engine::Vector2 screen) const {
  return cam->ScreenToWorldPoint({screen.x, screen.y, 0});
}

void PanAndZoom::WorldHitTest(engine::Vector2 position) {
  if (!cam) return;
  // A ray without direction tests just the point under the pointer.
  engine::Collider2D* hit = engine::Physics2D::Raycast(WorldPointOf(position).xy(), engine::Vector2());
  if (!hit) return;
  engine::GameObject& target = hit->gameObject();
  if (ClickCallback* callback = target.GetComponent<ClickCallback>()) callback->Click(target.tag(), position);
}

bool PanAndZoom::IsClickDust() {
  if (!cam) return false;
  const engine::Vector2 pointer = engine::Input::mousePosition().xy();
  engine::Collider2D* hit = engine::Physics2D::Raycast(WorldPointOf(pointer).xy(), engine::Vector2());
  if (!hit) return false;
  Dust* dust = hit->gameObject().GetComponent<Dust>();
  if (!dust) return false;
  // The test has an effect: finding dust presses it, so call this once for a press.
  dust->Pressd();
  return true;
}

// ---- Camera step, after every update of the frame

float PanAndZoom::FitSize(float size) const {
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  size = std::min(size, (boundMaxY - boundMinY) * 0.5f - 0.001f);
  // Half the width of the bounds, turned into a height by the screen's shape. Bounds 300 wide on a
  // 1920 by 1080 screen allow 84.375 less the margin, tighter than the 149.999 from a height of
  // 300. The size is only ever lowered.
  if (width > 0) size = std::min(size, (boundMaxX - boundMinX) * height / (2 * width) - 0.001f);
  return size;
}

void PanAndZoom::LateUpdate() {
  engine::Camera* camera = cam.get();
  if (!camera) return;
  const float dt = engine::Time::deltaTime();
  if (follow) FollowStep(*camera, dt);
  // The frame that ends a focus skips the bounds, so they first act on the result one frame later.
  if (focusing && !FocusStep(*camera, dt)) return;
  BoundsStep(*camera);
}

void PanAndZoom::FollowStep(engine::Camera& camera, float dt) {
  engine::Transform* target = followTrans.get();
  if (!target) {
    // The followed object is gone (a page or a walker released): nothing is left to follow.
    follow = false;
    return;
  }
  // Only the size is eased; the position below snaps to the target at once. A duration of zero
  // counts as finished instead of dividing by zero.
  const float e = QuarticOut(focusMoveDuration > 0 ? focusDeltaTime / focusMoveDuration : 1.0f);
  camera.orthographicSize = focusOriginCameraSize + (focusSize - focusOriginCameraSize) * e;
  const engine::Vector3 at = camera.transform().position();
  const engine::Vector3 to = target->position();
  if (followType == FollowType::All)
    camera.transform().position({to.x, to.y, at.z});
  else
    camera.transform().position({0, to.y, at.z});
  // Once the time is up the size is pinned on every frame, so other changes to it do not last
  // while the follow runs.
  if (focusDeltaTime < focusMoveDuration)
    focusDeltaTime += dt;
  else
    camera.orthographicSize = focusSize;
}

bool PanAndZoom::FocusStep(engine::Camera& camera, float dt) {
  // The time is tested before it grows, so the first step is at k = 0 and the ending takes a frame
  // of its own. The position is left where the last eased step put it.
  if (focusDeltaTime >= focusMoveDuration) {
    focusing = false;
    camera.orthographicSize = focusSize;
    if (focusEnd_) {
      // Taken out before the call, so the callback can register a new one or start another focus
      // without it being wiped afterwards.
      auto end = std::move(focusEnd_);
      focusEnd_ = {};
      end();
    }
    return false;
  }
  const float e = QuarticOut(focusMoveDuration > 0 ? focusDeltaTime / focusMoveDuration : 1.0f);
  const engine::Vector3 at = camera.transform().position();
  camera.transform().position({focusOriginPos.x + (focusTargetPos.x - focusOriginPos.x) * e,
                               focusOriginPos.y + (focusTargetPos.y - focusOriginPos.y) * e, at.z});
  camera.orthographicSize = focusOriginCameraSize + (focusSize - focusOriginCameraSize) * e;
  focusDeltaTime += dt;
  return true;
}

void PanAndZoom::BoundsStep(engine::Camera& camera) {
  if (stopBoundsCheck || !controlCamera || !useBounds || !camera.orthographic) return;
  // The size comes first, because the half extents measured below depend on it.
  camera.orthographicSize = FitSize(camera.orthographicSize);
  const float width = static_cast<float>(camera.pixelWidth());
  const float height = static_cast<float>(camera.pixelHeight());
  const engine::Vector3 centre = camera.ScreenToWorldPoint({width * 0.5f, height * 0.5f, 0});
  const engine::Vector3 corner = camera.ScreenToWorldPoint({0, 0, 0});
  const float hw = centre.x - corner.x, hh = centre.y - corner.y;
  // The limits apply to the view's centre: with bounds of -150 to 150 and a half width of 30, x
  // may run from -120 to 120.
  float minX = boundMinX + hw, maxX = boundMaxX - hw;
  float minY = boundMinY + hh, maxY = boundMaxY - hh;
  if (follow && followType == FollowType::Farm) {
    if (engine::Transform* target = followTrans.get()) {
      minX += target->position().x;
      maxX += target->position().x;
    }
    // The farm limits are used as they are, without taking off half the view's height, while the
    // sideways limits move along with the target.
    minY = farmBoundMinY;
    maxY = farmBoundMaxY;
  }
  const engine::Vector3 at = camera.transform().position();
  float x = at.x, y = at.y;
  if (x < minX)
    x = minX;
  else if (x > maxX)
    x = maxX;
  // Without a touch the view returns to height 0 at once; the vertical limits matter only while a
  // touch is open.
  if (!isTouching)
    y = 0;
  else if (y < minY)
    y = minY;
  else if (y > maxY)
    y = maxY;
  if (x != at.x || y != at.y) camera.transform().position({x, y, at.z});
}
