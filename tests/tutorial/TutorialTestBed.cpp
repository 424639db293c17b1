/*
 * Sets up a game root whose tutorial runs can be read back afterwards. The fixture steps write
 * their starts, lookups and undos into one journal, which the recording ads system shares, so the
 * order of events across them can be checked. The constructor installs tables, screens, canvases
 * and recorders before a test body runs, and the destructor takes the tables and the journal
 * entries away again.
 */
#include "tests/tutorial/TutorialTestBed.h"

#include "data/player/UserDataSystem.h"
#include "data/tables/Define.h"
#include "data/tables/SingletonScriptableObject.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "platform/KvAnalyticsProp.h"
#include "platform/PluginSystem.h"
#include "tests/tutorial/TutorialTestScreens.h"
#include "ui/UISystem.h"

namespace tuttest {

// One list for the whole test program, so the bed empties it before and after each test.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

bool gSwitch = false;

void WaitStep::StartEntity() {
  TutorialEntity::StartEntity();
  started = true;
  activeAtStart = gameObject().activeInHierarchy();
  Journal().push_back("start " + name());
}

void WaitStep::Update() {
  ++updates;
  // Counts frames in which the step was updated though its turn had not come.
  if (!started) ++updatesBeforeTurn;
}

void InstantStep::StartEntity() {
  WaitStep::StartEntity();
  // Done comes last, so "start" is in the journal before anything that completion sets off.
  Done();
}

void SwitchOnStep::StartEntity() {
  WaitStep::StartEntity();
  gSwitch = true;
  // The undo captures nothing, so it doesn't depend on this step still existing. SwitchOffStep
  // clears it by the same key.
  RecordUndo("switch", [] {
    gSwitch = false;
    Journal().push_back("undo switch");
  });
  if (instant) Done();
}

void SwitchOffStep::StartEntity() {
  // Calls WaitStep's start and not InstantStep's, whose Done would complete the step before the
  // switch is off and the undo cleared.
  WaitStep::StartEntity();
  gSwitch = false;
  ClearUndo("switch");
  Done();
}

void TimeScaleStep::StartEntity() {
  WaitStep::StartEntity();
  if (restores)
    RestoreTimeScale(value);
  else
    ChangeTimeScale(value);
  Done();
}

void TargetStep::StartEntity() {
  WaitStep::StartEntity();
  Target target = FindTarget(id);
  missing = target.missing;
  found = target.object;
  // A missing register leaves the step waiting. A lookup that isn't missing but has no object
  // writes "found none" and completes.
  if (missing) return;
  Journal().push_back("found " + (found ? found->name() : std::string("none")));
  Done();
}

int64_t RecordingSender::Sent::Int(const std::string& key) const {
  for (const auto& p : args)
    if (p._key == key) return p._value;
  // An absent key reads as -1, the same as a stored -1.
  return -1;
}

void RecordingFlyAds::CloseFlyAds() {
  Journal().push_back("CloseFlyAds");
  FlyADSystem::CloseFlyAds();
}

void RecordingFlyAds::ResetCoolTime() {
  Journal().push_back("ResetCoolTime");
  FlyADSystem::ResetCoolTime();
}

TutorialTestBed::TutorialTestBed() {
  Journal().clear();
  gSwitch = false;
  Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(tables);
  RegisterTestScreens(h.catalog());
  uiRoot = engine::GameObject::CreateUI("UIRoot");
  uiRoot->AddComponent<engine::ui::Canvas>();
  hudRoot = engine::GameObject::CreateUI("HUDRoot");
  hudRoot->AddComponent<engine::ui::Canvas>();
  worldRoot = engine::GameObject::CreateUI("WorldCanvas");
  auto& world = worldRoot->AddComponent<engine::ui::Canvas>();
  world.renderMode(engine::ui::RenderMode::WorldSpace);
  root.UISystem().SetMainUI(&uiRoot->transform());
  root.UISystem().SetHudUI(&hudRoot->transform());
  root.UISystem().SetWorldCanvas(&world);
  root.Replace<FlyADSystem>(std::make_unique<RecordingFlyAds>());
  auto firebase = std::make_unique<RecordingSender>();
  // The bed shares the event list, so it can still read it once the sender has moved into the
  // root.
  analytics = firebase->sent;
  auto appsflyer = std::make_unique<RecordingSender>();
  attribution = appsflyer->sent;
  // The recording senders take the places of the analytics and attribution senders.
  auto& senders = root.PluginSystem().AnalyticsProp().analyticsList;
  senders.clear();
  senders.push_back(std::move(firebase));
  senders.push_back(std::move(appsflyer));
  user().ChangeDataMode(DataState::Main);
}

TutorialTestBed::~TutorialTestBed() {
  // Runs before the members are destroyed, so `root` and `h` go down with no tables instance set.
  Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(nullptr);
  Journal().clear();
}

void TutorialTestBed::Map(const std::string& address, int tutoNum,
                          std::function<void(Kestovar::TutorialMapBuilder&)> steps) {
  Kestovar::TutorialMapBuilder::Register(h.catalog(), address, tutoNum, std::move(steps));
}

engine::GameObject* TutorialTestBed::MapObject(const std::string& address) const {
  return h.Find("UIRoot/" + address);
}

std::vector<int64_t> TutorialTestBed::Sequences() const {
  std::vector<int64_t> out;
  for (const auto& e : *analytics)
    if (e.name == "m_tutorial") out.push_back(e.Int("sequence"));
  return out;
}

int TutorialTestBed::Count(const std::vector<RecordingSender::Sent>& sent, const std::string& name) const {
  int n = 0;
  for (const auto& e : sent) n += e.name == name ? 1 : 0;
  return n;
}

}  // namespace tuttest
