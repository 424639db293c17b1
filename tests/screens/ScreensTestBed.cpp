/*
 * Builds the environment the screen tests share and takes it down again. The constructor prepares
 * the harness, installs fixture tables and a recording sound player as global instances, then
 * creates the game root, its data mode and the three UI roots. A test may then call Village() and
 * Pager() to add a village and an opened bottom bar. Pager() fills `bottom`, which Settle()
 * dereferences, so Settle() must come after it.
 */
#include "tests/screens/ScreensTestBed.h"

#include <algorithm>

#include "app/GameEntries.h"
#include "core/GameStart.h"
#include "data/player/IUserDataMode.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/Localize.h"
#include "data/tables/SingletonScriptableObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollSnap.h"
#include "screens/HUDBottom.h"
#include "screens/Loading.h"
#include "ui/UISystem.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/PanAndZoom.h"

namespace screenstest {

int RecordingSound::Count(const std::string& key) const {
  return static_cast<int>(std::count(played.begin(), played.end(), key));
}

// Static because it runs in the constructor's initializer list, before `h` exists. The caller's
// own registration is kept and runs after the shipped one; with none given, only the shipped
// assets are registered.
engine::testing::HarnessOptions ScreensTestBed::WithGame(engine::testing::HarnessOptions options) {
  auto earlier = options.registerAssets;
  options.registerAssets = [earlier](engine::AssetCatalog& catalog) {
    GameStart::RegisterAssets(catalog, YUVANTRA_SOURCE_ASSETS, Kestovar::app::ShippedEntries());
    if (earlier) earlier(catalog);
  };
  return options;
}

ScreensTestBed::ScreensTestBed(engine::testing::HarnessOptions options) : h(WithGame(std::move(options))) {
  // A fixed clock gives time-dependent code the same answer on every run.
  TimeSystem::standardTime = engine::DateTime(2024, 3, 5, 12, 0, 0, 0, engine::DateTimeKind::Local);
  // The fixtures are in place before the root is created, so a system that looks them up while
  // being built finds them.
  Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(tables);
  Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::SetInstance(sound);
  // The root holds the systems; its start-up and frame work stay off, its routines run.
  auto rootObject = engine::GameObject::Create("GameRoot");
  root = &rootObject->AddComponent<GameRoot>(Kestovar::app::ShippedEntries());
  root->enabled(false);
  // mode() and stage() dereference the current mode, so one is chosen before any test body runs.
  user().ChangeDataMode(DataState::Main);

  auto canvas = [](const char* name, engine::ui::RenderMode renderMode) {
    auto object = engine::GameObject::CreateUI(name);
    object->AddComponent<engine::ui::Canvas>().renderMode(renderMode);
    return object;
  };
  uiRoot = canvas("UIRoot", engine::ui::RenderMode::ScreenSpaceOverlay);
  hudRoot = canvas("HUDRoot", engine::ui::RenderMode::ScreenSpaceOverlay);
  worldRoot = canvas("WorldCanvas", engine::ui::RenderMode::WorldSpace);
  ui().SetMainUI(&uiRoot->transform());
  ui().SetHudUI(&hudRoot->transform());
  ui().SetWorldCanvas(worldRoot->GetComponent<engine::ui::Canvas>());
  auto loading = engine::GameObject::CreateUI("Loading", &uiRoot->transform());
  // The root refers to the overlay, which is why overlay() can dereference it even while the
  // object is inactive.
  root->Loading = &Loading::Build(*loading);
  loading->SetActive(false);
}

ScreensTestBed::~ScreensTestBed() {
  // These instances are global and outlive the test. The destructor body runs before the members
  // and bases are destroyed, so the fixtures are detached while they still exist.
  Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(nullptr);
  Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::SetInstance(nullptr);
  TimeSystem::standardTime = engine::DateTime(0, engine::DateTimeKind::Local);
}

UserDataSystem& ScreensTestBed::user() {
  return root->UserData();
}
IUserDataMode& ScreensTestBed::mode() {
  return *user().CurMode;
}
StageData& ScreensTestBed::stage() {
  return *mode().StageData();
}
Kestovar::UISystem& ScreensTestBed::ui() {
  return root->UISystem();
}
Loading& ScreensTestBed::overlay() {
  return *root->Loading.get();
}

HUDBottom& ScreensTestBed::Pager() {
  ui().OpenUI<HUDBottom>();
  // EXPECT is used because a fatal assertion cannot appear in a function that returns a value. The
  // lambda also stores the pager in `bottom` for Settle().
  EXPECT_TRUE(h.StepUntil([&] { return (bottom = ui().GetUI<HUDBottom>()) != nullptr; }, 1));
  for (const char* key : {"1", "3", "11"}) ClearTutorial(key);
  bottom->WaitComplete = true;
  h.StepSeconds(0.7);
  Settle();
  // The tutorial keys were added after the pager opened, so the buttons are refreshed once more to
  // take them into account.
  bottom->UpdateButtonState();
  return *bottom;
}

void ScreensTestBed::Settle() {
  // The page move and the scroll are tracked separately, and both must have ended.
  EXPECT_TRUE(h.StepUntil([&] { return !bottom->IsScrolling() && !bottom->mainScrollSanp->moving(); }, 4));
  h.Step();
}

void ScreensTestBed::ClearTutorial(const std::string& key) {
  user().Tutorial.push_back(key);
}

void ScreensTestBed::Village() {
  auto cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->transform().position({0, 0, -10});
  auto& cam = cameraObject->AddComponent<engine::Camera>();
  cam.orthographicSize = 9;
  camera = &cameraObject->AddComponent<PanAndZoom>();
  camera->cam = &cam;
  camera->boundMinX = -10;
  camera->boundMaxX = 15;
  camera->zoomOutSize = 12;

  auto modeObject = engine::GameObject::Create("Village");
  village = &modeObject->AddComponent<BedVillage>();
  // The camera is attached before the mode is registered, so the village never stands registered
  // without one.
  village->ingameCamera = camera;
  root->InGameSystem().RegisteInGame(village);

  auto stageObject = engine::GameObject::Create("StageBG_01");
  auto& st = stageObject->AddComponent<InGameStage>();
  auto farm = engine::GameObject::Create("FarmRoot", &stageObject->transform());
  // The farm at x 30 and the subjugation ground at x 60 both lie beyond the camera's right bound
  // of 15, and apart from each other.
  farm->transform().position({30, 4, 0});
  auto subjugation = engine::GameObject::Create("SubjugationRoot", &stageObject->transform());
  subjugation->transform().position({60, -2, 0});
  st.ingameFarmRoot = &farm->transform();
  st.ingameSubjuiceRoot = &subjugation->transform();
  farmRoot = &farm->transform();
  subjugationRoot = &subjugation->transform();
  ground =
      &engine::GameObject::Create("BarracksEnd", &stageObject->transform())->AddComponent<CountingGround>();
  st.barracksEnd = ground;
  village->curInGameStage = &st;
}

}  // namespace screenstest
