#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/RaycastResult.h"
#include "engine/system/Vector2.h"
#include "engine/system/Vector3.h"
#include "ui/IUIFocusCamera.h"

namespace engine {
class Camera;
class CameraBlur;
class Transform;
}  // namespace engine

// The controller of a game mode's orthographic world camera. It reports presses, releases and drags
// through its events and hit-tests taps against the world, but never pans or zooms on a drag, the
// wheel or two fingers: the pager and the other callers move the camera (focus moves, following, the
// zoom back out), and the bounds step keeps the view inside the village.
class PanAndZoom : public engine::Component, public Kestovar::IUIFocusCamera {
 public:
  enum class FollowType { All = 0, Farm = 1, OnlyY = 2 };

  // Raised at every press, before any other test.
  engine::Event<> onStartEveryTouch;
  // Raised with the screen position when a press starts a touch.
  engine::Event<engine::Vector2> onStartTouch;
  engine::Event<engine::Vector2> onEndTouch;
  engine::Event<> onEndEveryTouch;
  // Raised with the screen delta while a touch moves; the camera itself does not move.
  engine::Event<engine::Vector2> onSwipe;
  // Old and new finger distance, raised by the pinch step.
  engine::Event<float, float> onPinch;

  float maxDistanceForTap = 60;
  float maxDurationForTap = 0.4f;
  bool useMouse = true;
  bool controlCamera = true;
  engine::Ref<engine::Camera> cam;
  bool ignoreUI = false;
  bool useBounds = false;
  engine::Ref<engine::CameraBlur> blur;
  float boundMinX = -150;
  float boundMaxX = 150;
  float boundMinY = -150;
  float boundMaxY = 150;
  float farmBoundMinY = -150;
  float farmBoundMaxY = 150;
  float focusSize = 15;
  float focusMoveDuration = 2;
  bool follow = false;
  engine::Ref<engine::Transform> followTrans;
  FollowType followType = FollowType::All;
  bool focusing = false;
  engine::Vector3 focusTargetPos;
  engine::Vector3 focusOriginPos;
  float focusOriginCameraSize = 0;
  float focusDeltaTime = 0;
  engine::Vector2 touch0StartPosition;
  engine::Vector2 touch0LastPosition;
  float touch0StartTime = 0;
  float zoomOutSize = 0;
  bool cameraControlEnabled = true;
  bool canUseMouse = false;
  bool isTouching = false;
  bool multiTouch = false;
  bool stopBoundsCheck = false;
  bool allowMove = true;

  bool IsZoomOutOver() const;
  engine::Vector2 touchPosition() const { return touch0LastPosition; }
  bool StopBoundsCheck() const { return stopBoundsCheck; }
  // Suspends the bounds (the pager while it moves the camera) and the camera part of swipes.
  void StopBoundsCheck(bool value);

  // Moves smoothly to the position and zooms to size over focusMoveDuration; ends a follow.
  void FocusPosition(engine::Vector3 position, float size);
  void FocusPositionImmediately(engine::Vector3 position, float size);
  // Ends a focus under way where the camera stands: its size is reached at once and its end runs.
  void EndFocus();
  // Zooms back to zoomOutSize where the camera stands.
  void FocusOut() override;
  void FollowCameraPos(engine::Transform* target, float size, FollowType type);
  void EndFollow() { follow = false; }
  void FreezeMove(bool value) { allowMove = !value; }
  // Until the next release.
  void CancelCamera() { cameraControlEnabled = false; }
  engine::Vector2 RandomPointInBounds() const;
  // Runs once when the running (or next) focus move ends; replaces an earlier callback.
  void OnFoucusEnd(std::function<void()> callback) override;
  // A new texture of the camera's view: the screen's size, or a quarter of its width and height
  // with _blur (the background of full-screen panels). None without a camera.
  std::shared_ptr<engine::Texture2D> TakeScreenShot(bool _blur) override;
  // The pinch step: raises onPinch and zooms by the ratio of the distances, never below size 5.
  void OnPinch(engine::Vector2 center, float oldDistance, float newDistance);
  // Whether screen UI (world-canvas widgets included) lies under the position.
  bool IsPointerOverUIObject(engine::Vector2 position) const;

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void MousePath();
  void TouchPath();
  // Raises onStartEveryTouch and starts a touch unless the press is dropped.
  void PressAcceptance(engine::Vector2 position);
  void SwipeStep(engine::Vector2 delta);
  bool TapLimitsHold(engine::Vector2 position) const;
  void TapStep(engine::Vector2 position);
  void WorldHitTest(engine::Vector2 position);
  bool IsClickDust();
  engine::Vector3 WorldPointOf(engine::Vector2 screen) const;
  // Both size limits of the bounds, from the screen's shape.
  float FitSize(float size) const;
  void FollowStep(engine::Camera& camera, float dt);
  // False when the focus ended in this step (no bounds then).
  bool FocusStep(engine::Camera& camera, float dt);
  void BoundsStep(engine::Camera& camera);

  std::function<void()> focusEnd_;
  // Reused by every UI test, so that presses do not allocate once it has grown.
  mutable std::vector<engine::RaycastResult> uiHits_;
};
