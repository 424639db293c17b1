#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "village/IInGameMode.h"

namespace engine {
class Camera;
namespace tween {
class TweenAnimation;
}
}  // namespace engine
class PanAndZoom;

// The game-mode component a mode scene brings (the village, the tutorial battle). When it is created
// with its scene it registers itself with the mode switcher, points the world canvas at its camera
// and starts.
class InGameMode : public engine::Component, public IInGameMode {
 public:
  // The mode's world camera controller, set with the scene.
  engine::Ref<PanAndZoom> ingameCamera;

  PanAndZoom* IngameCamera() const;
  // The engine camera the controller drives; screen and world conversions go through it.
  engine::Camera* MainCamera() const;

  void SetCameraBoundMinY(float value) override;
  void Load() override;
  void UnLoad() override;
  // The mode's screens: none here.
  virtual void LoadUI() {}
  // Releases every cached screen and world-space widget.
  virtual void UnLoadUI();

  // The creation step. A mode scene opened without the start scene has no root yet: the root is
  // loaded instead, and this mode neither registers nor starts.
  void Awake() override;

 protected:
  // A mode scene's camera: the main camera under a rig whose position shake (stopped, kept for
  // reuse) moves the view while the camera's own moves go on under it, driven by a bounded
  // controller. The scene sets the bounds.
  struct CameraRig {
    PanAndZoom& controller;
    engine::tween::TweenAnimation& shake;
  };
  static CameraRig CreateCameraRig();

  // Only the modes themselves are made.
  InGameMode() = default;
};
