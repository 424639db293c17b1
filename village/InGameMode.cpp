/*
 * Ties a mode to the root's systems and builds the camera it is seen through. Awake runs the whole
 * start: register with InGameSystem, hand the mode's camera to the world canvas, then Load, which
 * by default leads to the empty LoadUI. The camera accessors yield null, and the bound setter does
 * nothing, while ingameCamera is unset.
 */
#include "village/InGameMode.h"

#include "core/GameRoot.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "ui/UISystem.h"
#include "village/InGameSystem.h"
#include "village/PanAndZoom.h"

PanAndZoom* InGameMode::IngameCamera() const { return ingameCamera.get(); }

engine::Camera* InGameMode::MainCamera() const {
  PanAndZoom* controller = ingameCamera.get();
  return controller ? controller->cam.get() : nullptr;
}

void InGameMode::SetCameraBoundMinY(float value) {
  if (PanAndZoom* controller = ingameCamera.get()) controller->boundMinY = value;
}

void InGameMode::Load() { LoadUI(); }

void InGameMode::UnLoad() { UnLoadUI(); }

void InGameMode::UnLoadUI() {
  if (auto* root = GameRoot::Instance()) root->UISystem().UnLoadUIAll();
}

void InGameMode::Awake() {
  // Without a root IsInit starts its one load (GameRoot::Load); asking for another here would
  // instantiate a second root beside the first.
  if (!GameRoot::IsInit()) return;
  GameRoot* root = GameRoot::Instance();
  root->InGameSystem().RegisteInGame(this);
  // Comes before Load, so that a screen loaded there finds the world canvas already using this
  // mode's camera.
  if (engine::ui::Canvas* world = root->UISystem().WorldCanvas()) world->worldCamera(MainCamera());
  Load();
}

InGameMode::CameraRig InGameMode::CreateCameraRig() {
  auto rig = engine::GameObject::Create("CameraRig");
  auto& shake = rig->AddComponent<engine::tween::TweenAnimation>();
  shake.type = engine::tween::TweenAnimation::Type::ShakePosition;
  shake.duration = 0.4f;
  shake.endValueFloat = 0.25f;
  shake.autoPlay = false;
  shake.autoKill = false;
  auto cameraObject = engine::GameObject::Create("Main Camera", &rig->transform());
  cameraObject->tag("MainCamera");
  cameraObject->transform().position({0, 0, -10});
  auto& camera = cameraObject->AddComponent<engine::Camera>();
  camera.orthographicSize = 9;
  auto& controller = cameraObject->AddComponent<PanAndZoom>();
  controller.cam = &camera;
  controller.useBounds = true;
  // ingameCamera stays unset here; the caller has to assign the returned controller to it. The
  // references hold only as long as the rig's objects live.
  return {controller, shake};
}
