/*
 * Sets up the world the mode tests run in: registered scenes and screens, persistent canvases, a
 * fixed clock and systems replaced by recording versions. The recorders write a line to one shared
 * journal as they are called, most of them before passing the call on, so tests can check order as
 * well as occurrence. Starting a village loads its scene, requests a stage and calls InitPopups
 * when that stage arrives. The constructor installs global instances that the destructor takes out
 * again, so one bed must be gone before the next is built.
 */
#include "tests/village/ModeTestBed.h"

#include "data/player/IUserDataMode.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UnitData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/SingletonScriptableObject.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "platform/KvAnalyticsProp.h"
#include "platform/PluginSystem.h"
#include "screens/Loading.h"
#include "screens/PageIntro.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "village/InGameSystem.h"
#include "village/PanAndZoom.h"

namespace modetest {

namespace {

std::string Flag(bool value) {
  return value ? "1" : "0";
}

// Reads false when no game root exists, so the recorders can call it at any time.
bool FirstInit() {
  auto* root = GameRoot::Instance();
  return root && root->InGameSystem().firstInit;
}

// The mode's camera: an engine camera with its controller, as a mode scene holds them.
PanAndZoom& SceneCamera() {
  auto object = engine::GameObject::Create("Main Camera");
  auto& camera = object->AddComponent<engine::Camera>();
  auto& controller = object->AddComponent<PanAndZoom>();
  controller.cam = &camera;
  return controller;
}

template <class TMode>
void RegisterModeScene(engine::AssetCatalog& catalog, const char* address, const char* objectName) {
  // The callback runs at scene load and keeps the bare name pointer, so callers must pass a string
  // that lives on, such as a literal.
  catalog.RegisterScene(address, [objectName](engine::Scene&) {
    PanAndZoom& camera = SceneCamera();
    auto& mode = engine::GameObject::Create(objectName)->AddComponent<TMode>();
    mode.ingameCamera = &camera;
  });
}

template <class T>
void RegisterScreen(engine::AssetCatalog& catalog, const char* rootName, Kestovar::UIBaseType type) {
  // The address comes from the screen type's own uiPath. A recording screen is therefore opened in
  // place of the real one when a test asks for the base type.
  catalog.RegisterTemplate(
      std::string(T::uiPath.Path), rootName,
      [type](engine::GameObject& root) {
        auto& screen = root.AddComponent<T>();
        Kestovar::PopupTemplateBuilder::BuildScreen(root, screen, type, false);
      },
      true);
}

// Kept alive across the scene loads of the test.
engine::Ref<engine::GameObject> PersistentCanvas(const char* name, bool world = false) {
  auto object = engine::GameObject::CreateUI(name);
  auto& canvas = object->AddComponent<engine::ui::Canvas>();
  if (world) canvas.renderMode(engine::ui::RenderMode::WorldSpace);
  engine::DontDestroyOnLoad(*object);
  return object;
}

}  // namespace

// When false, the village asks for no stage, so InitPopups is not called from here and StartMode
// does not wait for an arrival. The constructor sets it back to true.
bool TestVillage::askStage = true;

// Returned by reference so that tests can clear it; the one static list is shared by all
// recorders.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Searching from position 0 matches the start of an entry only: "PlayBGM" finds "PlayBGM
// bgm_vorel_main 1" but no entry that has the word further in. The result is a copy in journal
// order.
std::vector<std::string> JournalOf(const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& entry : Journal())
    if (entry.rfind(prefix, 0) == 0) out.push_back(entry);
  return out;
}

void TestVillage::LoadUI() {
  Journal().push_back("village Load firstInit=" + Flag(FirstInit()));
  if (!askStage) return;
  // The stage may arrive after the village has been unloaded. The reference then tests false and
  // InitPopups is skipped, while the arrival is still journalled.
  engine::Ref<TestVillage> self(this);
  engine::Assets::InstantiateAsync("Test/Stage").Completed([self](auto) {
    Journal().push_back("stage arrives firstInit=" + Flag(FirstInit()));
    if (self) GameRoot::Instance()->InGameSystem().InitPopups();
  });
}

void TestVillage::UnLoad() {
  Journal().push_back("village UnLoad");
  InGameTycoon::UnLoad();
}

void TestTutorialMode::LoadUI() {
  Journal().push_back("tutorial Load firstInit=" + Flag(FirstInit()));
}

// Journals the call and does not pass it on, so the real column's display stays untouched.
void RecordingHUDQuest::SetEraShow(bool value) {
  Journal().push_back("SetEraShow " + Flag(value));
}

void RecordingAttendance::Init() {
  Journal().push_back("Attendance Init");
}

// Journalled before the real call, so whatever that call triggers in other recorders appears after
// this entry.
void RecordingTutorial::InitTuto(const std::string& key) {
  Journal().push_back("InitTuto " + key);
  TutorialSystem::InitTuto(key);
}

void RecordingTutorial::StartTutorial(const std::string& key) {
  Journal().push_back("StartTutorial " + key);
  TutorialSystem::StartTutorial(key);
}

// Nothing is passed on, so no music plays; the last figure is the recovery flag.
void RecordingSound::PlayBGM(const std::string& key, bool recovery) {
  Journal().push_back("PlayBGM " + key + " " + Flag(recovery));
}

void RecordingNotifications::UpdateNotification(NotificationCategory category) {
  Journal().push_back("UpdateNotification " + std::to_string(static_cast<int>(category)));
  GameNotificationSystem::UpdateNotification(category);
}

void RecordingDaily::CheckDailyRefresh() {
  Journal().push_back("CheckDailyRefresh");
  DailyContentsSystem::CheckDailyRefresh();
}

ModeTestBed::ModeTestBed() {
  Journal().clear();
  TestVillage::askStage = true;
  // A fixed noon keeps times and day changes independent of when the tests run.
  TimeSystem::standardTime = engine::DateTime(2024, 3, 5, 12, 0, 0, 0, engine::DateTimeKind::Local);
  Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(tables);
  Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::SetInstance(sound);

  engine::AssetCatalog& catalog = h.catalog();
  Kestovar::SharedPopups::RegisterAssets(catalog);
  PageIntro::RegisterAssets(catalog);
  RegisterScreen<RecordingAttendance>(catalog, "PopupAttendanceSystem", Kestovar::UIBaseType::Popup);
  RegisterScreen<RecordingHUDQuest>(catalog, "HUDQuest", Kestovar::UIBaseType::Page);
  RegisterScreen<TestHudPart>(catalog, "ModeHudPart", Kestovar::UIBaseType::Page);
  RegisterModeScene<TestVillage>(catalog, "InGameTycoon", "Village");
  RegisterModeScene<TestTutorialMode>(catalog, "TutorialScene", "Tutorial");
  // An empty object is enough: the village waits for the arrival and uses nothing of the stage
  // itself.
  catalog.RegisterTemplate("Test/Stage", "Stage", [](engine::GameObject&) {});

  uiRoot = PersistentCanvas("UIRoot");
  hudRoot = PersistentCanvas("HUDRoot");
  worldRoot = PersistentCanvas("WorldCanvas", true);
  Kestovar::UISystem& ui = root.UISystem();
  ui.SetMainUI(&uiRoot->transform());
  ui.SetHudUI(&hudRoot->transform());
  ui.SetWorldCanvas(worldRoot->GetComponent<engine::ui::Canvas>());
  auto loading = engine::GameObject::CreateUI("Loading", &uiRoot->transform());
  root.Loading = &loading->AddComponent<Loading>();
  // The overlay starts hidden, so a test that needs it up shows it itself.
  loading->SetActive(false);

  auto recordingTutorial = std::make_unique<RecordingTutorial>();
  // No tutorial map runs here: a started tutorial only joins the cleared list and runs.
  recordingTutorial->LoadMapData.clear();
  root.Replace<TutorialSystem>(std::move(recordingTutorial));
  root.Replace<GameNotificationSystem>(std::make_unique<RecordingNotifications>());
  root.Replace<DailyContentsSystem>(std::make_unique<RecordingDaily>());
  auto sender = std::make_unique<RecordingSender>();
  // The list of sent events has to be taken before the sender is moved into the plugin, because
  // the local pointer is empty afterwards.
  analytics = sender->sent;
  auto& senders = root.PluginSystem().AnalyticsProp().analyticsList;
  // With the other senders removed, events reach the recording one alone.
  senders.clear();
  senders.push_back(std::move(sender));
  // Selects the data mode that mode() and stage() dereference, so neither may be used before this
  // point.
  user().ChangeDataMode(DataState::Main);
}

// The table and sound instances, the clock and the journal are static and outlive the fixture.
// Left in place, they would leak into the next test.
ModeTestBed::~ModeTestBed() {
  Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(nullptr);
  Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::SetInstance(nullptr);
  TimeSystem::standardTime = engine::DateTime(0, engine::DateTimeKind::Local);
  Journal().clear();
}

UserDataSystem& ModeTestBed::user() {
  return root.UserData();
}
IUserDataMode& ModeTestBed::mode() {
  return *user().CurMode;
}
StageData& ModeTestBed::stage() {
  return *mode().StageData();
}
Loading& ModeTestBed::overlay() {
  return *root.Loading.get();
}

// Starts a mode and returns once it has settled. A failed wait ends this helper but not the
// calling test, which runs on with the failure recorded.
void ModeTestBed::StartMode(GameType type) {
  // Counted before the change, so arrivals journalled by an earlier start do not satisfy the wait.
  const size_t arrivals = JournalOf("stage arrives").size();
  root.InGameSystem().ChangeMode(type,
                                 [] { Journal().push_back("callback firstInit=" + Flag(FirstInit())); });
  // Without a stage there is no arrival to wait for, so a few steps have to do.
  if (type == GameType::Tutorial || !TestVillage::askStage) {
    h.Step(3);
    return;
  }
  ASSERT_TRUE(h.StepUntil([&] { return JournalOf("stage arrives").size() > arrivals; }, 2));
}

// Writes to the cleared list directly, so no tutorial is started and no handler runs.
void ModeTestBed::ClearTutorial(const std::string& key) {
  user().Tutorial.push_back(key);
}

void ModeTestBed::Army(int n) {
  // The units share their first two values and differ in the third, which starts at 0 again on
  // each call.
  for (int i = 0; i < n; ++i) stage().UnitList.Add(std::make_shared<UnitData>(101, 1, i));
}

void ModeTestBed::ClearedStage(int num) {
  stage().stageState.Add(Kestovar::StageKey{num, -1}, std::make_shared<StageClearData>(num, -1, true, 1));
}

// Fills the barracks, hero and unit tables with a few linked rows for tests that need them; the
// constructor does not call it.
void ModeTestBed::StartingTables() {
  for (int i = 0; i < 3; ++i) {
    auto row = std::make_shared<Kestovar::BarracksBasicData>();
    row->idx(i + 1);
    row->order(i);
    row->property_type(i + 1);
    AddRow<Kestovar::BarracksBasic>(row, std::to_string(i + 1));
  }
  for (int idx : {10101, 10201}) {
    auto row = std::make_shared<Kestovar::HeroBasicData>();
    row->idx(idx);
    AddRow<Kestovar::HeroBasic>(row, std::to_string(idx));
  }
  for (const auto& [idx, cost] : {std::pair<int, int>{101, -1}, {102, 500}, {201, 800}}) {
    auto row = std::make_shared<Kestovar::BarracksUnitData>();
    row->idx(idx);
    // The hundreds give the barracks: 101 and 102 belong to 1, 201 to 2. The third barracks gets
    // no unit.
    row->barracks_idx(idx / 100);
    row->open_cost(engine::BigInteger(cost));
    AddRow<Kestovar::BarracksUnit>(row, std::to_string(idx));
  }
}

// Compares whole names, unlike the prefix search of JournalOf.
int ModeTestBed::Sent(const std::string& name) const {
  int n = 0;
  for (const auto& e : *analytics) n += e.name == name ? 1 : 0;
  return n;
}

}  // namespace modetest
