#include "village/InGameMode.h"

#include "engine/render/Camera.h"
#include "village/PanAndZoom.h"

PanAndZoom* InGameMode::IngameCamera() const { return ingameCamera.get(); }

engine::Camera* InGameMode::MainCamera() const {
  PanAndZoom* controller = ingameCamera.get();
  return controller ? controller->cam.get() : nullptr;
}
