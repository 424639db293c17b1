#pragma once
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}
class PanAndZoom;

// The base of the game-mode objects (the village mode, the tutorial mode).
class InGameMode {
 public:
  virtual ~InGameMode() = default;

  // The mode's world camera controller, set with the scene.
  engine::Ref<PanAndZoom> ingameCamera;

  PanAndZoom* IngameCamera() const;
  // The engine camera the controller drives; screen and world conversions go through it.
  engine::Camera* MainCamera() const;
};
