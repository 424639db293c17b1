/*
 * Builds a headless village scene by hand, so tests can press the screen and see how the camera
 * controller and tap targets respond. Asset registration goes to the harness through its options;
 * the constructor body then makes the root, the camera with its controller and the two canvases,
 * and hands the canvases to the UI system. No mode exists until a test calls RegisterMode. The
 * widget helpers hang their objects under the canvas roots, and ScreenOf turns world positions
 * into points for Press and Release.
 */
#include "tests/village/VillageCameraTestBed.h"

#include "app/GameEntries.h"
#include "core/GameStart.h"
#include "core/Materials.h"
#include "core/SnapshotCamera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/UISystem.h"
#include "village/InGameMode.h"
#include "village/InGameSystem.h"
#include "village/PanAndZoom.h"

namespace vilcam {

// Works on its own copy of the options and replaces a registerAssets the caller may have set; the
// other options pass through. Being static, it can run before h exists.
engine::testing::HarnessOptions VillageCameraTestBed::WithGame(engine::testing::HarnessOptions options) {
  options.registerAssets = [](engine::AssetCatalog& catalog) {
    GameStart::RegisterAssets(catalog, YUVANTRA_SOURCE_ASSETS, Kestovar::app::ShippedEntries());
  };
  return options;
}

VillageCameraTestBed::VillageCameraTestBed(engine::testing::HarnessOptions options) : h(WithGame(options)) {
  // The root holds the systems; its start-up and frame work stay off, its routines run.
  root = &engine::GameObject::Create("GameRoot")->AddComponent<GameRoot>(Kestovar::app::ShippedEntries());
  root->enabled(false);
  auto snapshot = engine::GameObject::Create("Snapshot Camera", &root->transform());
  snapshot->AddComponent<engine::Camera>();
  root->SnapshotCam = &snapshot->AddComponent<Kestovar::SnapshotCamera>();
  Kestovar::SoundPlayer::SetInstance(sound);
  auto materials =
      Kestovar::Materials::LoadFile(std::string(YUVANTRA_SOURCE_ASSETS) + "/registries/Materials.json");
  // A null result skips the load and is still installed below, which leaves no materials instance.
  if (materials) materials->Load();
  Kestovar::Materials::SetInstance(materials);

  auto cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->tag("MainCamera");
  cameraObject->transform().position({0, 0, -10});
  camera = &cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 15;
  pz = &cameraObject->AddComponent<PanAndZoom>();
  pz->cam = camera;

  uiRoot = engine::GameObject::CreateUI("UIRoot");
  uiRoot->AddComponent<engine::ui::Canvas>();
  worldRoot = engine::GameObject::CreateUI("WorldCanvas");
  worldCanvas = &worldRoot->AddComponent<engine::ui::Canvas>();
  worldCanvas->renderMode(engine::ui::RenderMode::WorldSpace);
  worldCanvas->worldCamera(camera);
  root->UISystem().SetMainUI(&uiRoot->transform());
  root->UISystem().SetHudUI(&uiRoot->transform());
  root->UISystem().SetWorldCanvas(worldCanvas);
}

// Both instances would outlast this bed, so they are cleared here, while the harness and the sound
// member still exist; otherwise the next test would start with this one's.
VillageCameraTestBed::~VillageCameraTestBed() {
  Kestovar::SoundPlayer::SetInstance(nullptr);
  Kestovar::Materials::SetInstance(nullptr);
}

void VillageCameraTestBed::RegisterMode() {
  // A mode component of its own object, registered as its scene's creation step would register it.
  struct CameraMode : InGameMode {};
  auto object = engine::GameObject::Create("Mode");
  engine::Ref<InGameMode> made(&object->AddComponent<CameraMode>());
  mode = made;
  mode->ingameCamera = pz;
  root->InGameSystem().RegisteInGame(mode.get());
  // Its creation step pointed the world canvas at the camera it had then: none.
  worldCanvas->worldCamera(mode->MainCamera());
}

engine::GameObject& VillageCameraTestBed::WorldObject(const std::string& name, const std::string& tag,
                                                      float x, float y, float size) {
  auto go = engine::GameObject::Create(name);
  go->tag(tag);
  go->transform().position({x, y, 0});
  go->AddComponent<engine::BoxCollider2D>().size = {size, size};
  return *go;
}

engine::ui::Image& VillageCameraTestBed::WorldWidget(float x, float y, float size) {
  auto go = engine::GameObject::CreateUI("WorldWidget", &worldRoot->transform());
  go->rectTransform()->sizeDelta({size, size});
  go->transform().position({x, y, 0});
  return go->AddComponent<engine::ui::Image>();
}

engine::ui::Image& VillageCameraTestBed::ScreenWidget(engine::Vector2 screen, float size) {
  auto go = engine::GameObject::CreateUI("ScreenWidget", &uiRoot->transform());
  go->rectTransform()->sizeDelta({size, size});
  go->transform().position({screen.x, screen.y, 0});
  return go->AddComponent<engine::ui::Image>();
}

// Projects from the z = 0 plane, where WorldObject and WorldWidget put things. With the camera at
// x = y = 0 and an orthographic size of 15, a point at y = 15 falls on the top edge of the screen
// and y = 0 on its middle.
engine::Vector2 VillageCameraTestBed::ScreenOf(float x, float y) const {
  return camera->WorldToScreenPoint({x, y, 0}).xy();
}

// The pointer stays down until Release, over however many frames the test steps; a tap is the two
// calls at one point.
void VillageCameraTestBed::Press(engine::Vector2 at) {
  h.PointerDown(at);
  h.Step();
}

void VillageCameraTestBed::Release(engine::Vector2 at) {
  h.PointerUp(at);
  h.Step();
}

}  // namespace vilcam
