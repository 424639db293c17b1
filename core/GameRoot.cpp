/*
 * Carries the game from start-up to quit: it owns the systems its entries make, loads registries
 * and save, then drives frame work, rewards, messages, pause and resume. RegisterAssets describes
 * the root template; building it constructs the root, and Start launches StartUp, which leads
 * through LoadGameData into the new or returning player path. Other folders are reached through
 * named actions (Provide, Run) and hooks such as messageOpener. Systems are made in list order and
 * destroyed in reverse. LoadComplete is the gate: Update and the pause and quit handlers do
 * nothing before it is set.
 */
#include "core/GameRoot.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <map>

#include "core/Animations.h"
#include "core/BuffSystem.h"
#include "core/Config.h"
#include "core/ExceptionManager.h"
#include "core/GameEntry.h"
#include "core/IGoodsCounter.h"
#include "core/KvLog.h"
#include "core/Materials.h"
#include "core/ProjectUtility.h"
#include "core/RoutineHost.h"
#include "core/RewardScreens.h"
#include "core/SnapshotCamera.h"
#include "core/SoundPlayer.h"
#include "core/TimerSystem.h"
#include "core/effects/ClickEffect02.h"
#include "core/effects/EffectSystem.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataSaver.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/Define.h"
#include "data/tables/Localize.h"
#include "data/tables/LocalizeExtention.h"
#include "data/tables/Tables.h"
#include "data/tables/validation/ContentValidator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/routine/Delay.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "sdk/Services.h"

using Kestovar::GameEntries;
using Kestovar::PlayerContext;

// These are static, so they outlast a single root; the reset callback below puts them back.
bool GameRoot::LoadComplete = false;
bool GameRoot::InitTry = false;
bool GameRoot::KeepCheatWindow = false;

namespace {

// The bool exists only so that its initializer runs during static initialization and registers the
// callback. Without it the flags and the step listener would carry over into the next run in the
// same process.
const bool staticsReset = [] {
  engine::Engine::OnReset([] {
    GameRoot::LoadComplete = false;
    GameRoot::InitTry = false;
    GameRoot::KeepCheatWindow = false;
    GameRoot::StepListener() = {};
  });
  return true;
}();

// A table that is missing, has no rows or holds only null rows gives false.
template <class T>
bool HasRows() {
  auto table = PlayerContext::Table<T>();
  if (!table) return false;
  for (const auto& row : table->DataList())
    if (row) return true;
  return false;
}

// The first table the start-up cannot do without, by name; empty when all have rows. The barracks
// table decides between the new and the returning player, and the save reader keeps only the
// barracks it lists: read without it, a returning player looks new and the new-game reset would
// save over everything they had.
std::string MissingPlayerTable() {
  if (!HasRows<Kestovar::BarracksBasic>()) return "BarracksBasic";
  return {};
}

// Only for step names. There is no default case, so a compiler can warn when GameType gains a
// value; a value outside the enum ends at "?".
const char* GameTypeName(GameType type) {
  switch (type) {
    case GameType::Main:
      return "Main";
    case GameType::Event:
      return "Event";
    case GameType::Tutorial:
      return "Tutorial";
    case GameType::None:
      return "None";
  }
  return "?";
}

// Falls back to the key itself while there is no Localize table, so a dialog still has some text.
std::string Localized(const std::string& key) {
  auto table = PlayerContext::Table<Kestovar::Localize>();
  return table ? Kestovar::LocalizeExtention::GetString(*table, key) : key;
}

}  // namespace

// The function-local static is made on first use, so it is ready whichever file asks first.
// Callers get a reference: assign a function to listen, an empty one to stop.
std::function<void(const std::string&)>& GameRoot::StepListener() {
  static std::function<void(const std::string&)> listener;
  return listener;
}

// The first root constructed becomes the instance; a later one stays unregistered and is removed
// by StartUp.
GameRoot::GameRoot() {
  if (!HasInstance()) Register(this);
}

// Hooks go in only after every system is made, because they may look up any of them. Registration
// comes last, so the first root becomes visible through Instance() only when it is fully wired;
// until then the makers must use the reference they are given.
GameRoot::GameRoot(const GameEntries& entries) {
  // The systems in the order they depend on each other; none reads a table or starts work here.
  for (const Kestovar::SystemEntry& system : entries.systems) {
    if (system.make) system.make(*this);
    Step(std::string("new ") + system.name);
  }
  CurGameType = GameType::None;
  for (const Kestovar::GameEntry& entry : entries.folders)
    if (entry.installHooks) entry.installHooks(*this);
  if (!HasInstance()) Register(this);
}

GameRoot::~GameRoot() {
  // The systems go before the hooks and actions that may name them, the last made first.
  for (auto it = owned_.rbegin(); it != owned_.rend(); ++it) {
    it->destroy(it->system);
    // Emptied at once, so the systems destroyed after this one find null here and not a dangling
    // pointer.
    systems_[it->id] = nullptr;
  }
  owned_.clear();
  // The host object is not part of the root and is kept across scene loads, so it has to be
  // removed by hand.
  if (waitHost_) engine::DestroyImmediate(&waitHost_->gameObject());
}

// Gives null while no root is registered, so callers can test for one.
GameRoot* GameRoot::Instance() {
  return HasInstance() ? Kestovar::Singleton<GameRoot>::Instance() : nullptr;
}

// Asks for the template asynchronously. InitTry is set before the request, so that IsInit, polled
// while the load is under way, does not ask again. With a root already registered nothing happens,
// and onInit is not called either.
void GameRoot::Load(std::function<void()> onInit) {
  if (HasInstance()) return;
  InitTry = true;
  auto handle = engine::Assets::InstantiateAsync("GameRoot");
  handle.Completed([onInit = std::move(onInit)](engine::AsyncHandle<engine::Ref<engine::GameObject>> done) {
    engine::GameObject* obj = done.Result().get();
    GameRoot* root = obj ? obj->GetComponent<GameRoot>() : nullptr;
    if (!root) {
      KvLog::LogWarning("the root template \"GameRoot\" did not load");
      return;
    }
    Register(root);
    if (onInit) onInit();
  });
}

// Polling this is enough to bring up the root: the first call without one starts Load, later calls
// only report.
bool GameRoot::IsInit() {
  if (!HasInstance() && !InitTry) Load();
  return HasInstance();
}

// Null while the player has no stage data.
std::shared_ptr<BarracksData> GameRoot::FacilityData(int Facility_idx) {
  auto* stage = PlayerContext::Stage();
  return stage ? stage->GetBarracks(Facility_idx) : nullptr;
}

// Each call gives a new number, counting from 0, so a caller must keep the one it gets. The
// counter belongs to the process and not to a root, which keeps ids distinct across roots.
std::size_t GameRoot::NextSystemId() {
  static std::size_t next = 0;
  return next++;
}

// Takes ownership: destroy is called with system when the root goes or when another system is put
// under the same id. The table grows with nulls for skipped ids, so id 5 put into an empty table
// makes six slots, five of them null.
void GameRoot::Put(std::size_t id, void* system, void (*destroy)(void*)) {
  if (id >= systems_.size()) systems_.resize(id + 1, nullptr);
  systems_[id] = system;
  for (Owned& owned : owned_) {
    if (owned.id != id) continue;
    // The replacement takes the old one's place in the order of destruction.
    Owned old = owned;
    // The entry is overwritten before the old system is destroyed, so a lookup from its destructor
    // already finds the new one.
    owned = Owned{id, system, destroy};
    old.destroy(old.system);
    return;
  }
  owned_.push_back(Owned{id, system, destroy});
}

// Ends the process, because an accessor hands out a reference and here has nothing to refer to.
void GameRoot::Missing(const char* accessor) {
  KvLog::LogError(std::string("GameRoot: no entry made the system of ") + accessor);
  std::abort();
}

// Providing a name again replaces its action, so the last one provided wins.
void GameRoot::Provide(std::string name, std::function<void()> action) {
  actions_.insert_or_assign(std::move(name), std::move(action));
}

// A name without an action is skipped with a single warning. Update runs several names every
// frame, and without warnedActions_ a missing one would fill the log.
void GameRoot::Run(std::string_view name) {
  auto it = actions_.find(name);
  if (it != actions_.end() && it->second) {
    it->second();
    return;
  }
  if (std::find(warnedActions_.begin(), warnedActions_.end(), name) != warnedActions_.end()) return;
  warnedActions_.emplace_back(name);
  KvLog::LogWarning("GameRoot: nothing in this build performs \"" + std::string(name) + "\"");
}

// The step is reported after the action returns, so a listener sees it as done; it is reported
// even when nothing performs the action.
void GameRoot::RunStep(const std::string& name) {
  Run(name);
  Step(name);
}

void GameRoot::Step(const std::string& step) const {
  if (auto& listener = StepListener()) listener(step);
}

engine::ui::RectTransform* GameRoot::GetMainCanvasTR() const {
  auto* canvas = MainCanvas.get();
  return canvas ? canvas->gameObject().rectTransform() : nullptr;
}

// Without the hook no tutorial counts as active. Update and OnResume pass an empty key and leave
// its meaning to the hook.
bool GameRoot::IsTutorialActive(std::string_view key) const {
  return tutorialActive && tutorialActive(key);
}

Kestovar::IUIFocusCamera* GameRoot::FocusCamera() const {
  return focusCamera ? focusCamera() : nullptr;
}

// ---- Start-up

void GameRoot::Start() {
  StartCoroutine(StartUp());
}

engine::Routine GameRoot::StartUp() {
  if (Instance() != this) {
    // A root that is not the registered one steps aside: with none registered the template takes
    // over, and a second root never runs the start-up twice.
    if (!HasInstance()) Load();
    engine::Destroy(&gameObject());
    co_return;
  }
  engine::Screen::sleepTimeout(engine::Screen::NeverSleep);
  engine::Input::multiTouchEnabled(true);
  Step("keep awake, multi-touch");
  RunStep("PluginSystem.Init");
  auto snapshot = engine::GameObject::Create("Snapshot Camera", &transform());
  snapshot->layer(engine::LayerMask::NameToLayer("SnapShot"));
  snapshot->transform().localPosition(engine::Vector3{0, 0, -1});
  auto& snapshotCamera = snapshot->AddComponent<engine::Camera>();
  // Limits this camera to the SnapShot layer, so the rest of the scene stays out of its pictures.
  snapshotCamera.cullingMask = engine::LayerMask::GetMask({"SnapShot"});
  SnapshotCam = engine::Ref<Kestovar::SnapshotCamera>(&snapshot->AddComponent<Kestovar::SnapshotCamera>());
  Step("Snapshot Camera");
  co_await ::TimeSystem::GetGoogleTime();
  Step("GetGoogleTime");

  // The screen manager takes the template's roots; the reward helpers show through it from here on.
  RunStep("UI roots");
  // Has to follow the UI roots step, since a failed load puts its question to the player in a
  // dialog.
  co_await LoadGameData();
  IsShowEditorBtn = false;
}

// T needs a static Create routine and a static IsCreate. Each failed try waits for the player's
// answer before the next, and the step is reported once, after success. The name is taken by value
// so that the coroutine owns it across its suspensions.
template <class T>
engine::Routine GameRoot::CreateRegistry(std::string name) {
  while (true) {
    co_await T::Create();
    if (T::IsCreate()) break;
    co_await AskRetryOrQuit(name);
  }
  Step(name);
}

// Returns to the caller only on retry. On quit it performs the exit and then stays suspended, so
// the caller's loop never starts another try.
engine::Routine GameRoot::AskRetryOrQuit(std::string what) {
  // A registry that does not load leaves nothing to play with: say so instead of waiting forever.
  KvLog::LogWarning("start-up could not load " + what + "; asking the player to retry or quit");
  Step("load failed: " + what);
  // Stays true while the question is open and after a quit; only a retry clears it.
  loadFailed_ = true;
  // Shared between the two callbacks and the wait: 0 is unanswered, 1 is retry, 2 is quit.
  auto decided = std::make_shared<int>(0);
  MessageRequest request;
  request.title = "Loading failed";
  request.message = "The game data (" + what + ") could not be loaded.";
  request.twoButtons = true;
  request.yesKey = "str_retry";
  request.noKey = "str_exit";
  request.clickHide = true;
  request.onYes = [decided] { *decided = 1; };
  request.onNo = [decided] { *decided = 2; };
  ShowMessage(request);
  auto answered = [decided] { return *decided != 0; };
  co_await engine::WaitUntil{answered};
  if (*decided == 2) {
    Run("KestovarNative.Exit");
    // The quit ends the run at the end of this frame; nothing more loads.
    co_await engine::WaitWhile{[] { return true; }};
  }
  loadFailed_ = false;
}

// Compares only the part after the last dot: "2.1.35" against 40 gives true, against 35 false. A
// last part that is empty, not a number or too large for int32_t gives false, so an unreadable
// version does not lock the player out.
bool GameRoot::ForceUpdateByAppVersion(std::string_view version, int forceUpdateVersion) {
  const auto dot = version.rfind('.');
  const std::string_view last = dot == std::string_view::npos ? version : version.substr(dot + 1);
  int32_t number = 0;
  const auto parsed = std::from_chars(last.data(), last.data() + last.size(), number);
  // from_chars stops at the first character that is no digit and still reports success, so the end
  // pointer is tested too; otherwise "35b" would pass as 35.
  if (last.empty() || parsed.ec != std::errc() || parsed.ptr != last.data() + last.size()) return false;
  return number < forceUpdateVersion;
}

// The order carries the dependencies: the version check and the save both read the tables, the
// choice of player path reads the save, and LoadComplete comes after all of them. A registry that
// fails holds the routine at that point until the player retries.
engine::Routine GameRoot::LoadGameData() {
  co_await CreateRegistry<Kestovar::Animations>("Animations");
  co_await CreateRegistry<Kestovar::Materials>("Materials");
  co_await CreateRegistry<Kestovar::SoundPlayer>("SoundPlayer");
  Kestovar::SoundPlayer::Instance()->SetRoot(&transform());
  co_await CreateRegistry<Kestovar::Config>("Config");
  co_await CreateRegistry<Kestovar::Tables>("Tables");
  // Broken content shows in the log at start-up instead of as a misbehaving screen.
  const std::string& assets = engine::Engine::Current().config().assetsFolder;
  // Without an assets folder there is no registries path to check against, so both checks are
  // skipped.
  if (!assets.empty()) {
    Kestovar::ContentValidator::Log(
        Kestovar::ContentValidator::Validate(*Kestovar::Tables::Instance(), assets + "/registries"));
    Kestovar::ContentValidator::Log(Kestovar::ContentValidator::CheckModelAddresses(
        *Kestovar::Tables::Instance(), engine::Engine::Current().catalog()));
  }
  if (remoteFetcher) co_await remoteFetcher();
  Step("FetchRemote");

  if (ForceUpdateByAppVersion(engine::Application::version(),
                              PlayerContext::Define("force_update_version"))) {
    // Leaves before the save is read and before LoadComplete is set, so frame work, pause and quit
    // stay idle behind the dialog.
    Step("force update");
    OpenUpdateDialog();
    co_return;
  }
  // Nothing is read or written before the tables the save depends on are there.
  for (std::string missing = MissingPlayerTable(); !missing.empty(); missing = MissingPlayerTable()) {
    KvLog::LogError("the table " + missing + " is missing or has no rows; the save is not read");
    co_await AskRetryOrQuit("table " + missing);
    // Drops the incomplete tables, so that the retry makes a new set instead of keeping this one.
    Kestovar::Tables::SetInstance(nullptr);
    co_await CreateRegistry<Kestovar::Tables>("Tables");
  }
  RunStep("InitPlatformLogin");
  // The save keeps its backup only while no error was logged in this run.
  UserData().Saver().errorCount = [root = engine::Ref<GameRoot>(this)] {
    auto* counter = root ? root->ExceptionManager.get() : nullptr;
    return counter ? counter->ErrorCount() : 0;
  };
  UserData().Load();
  Step("UserDataSystem.Load");
  if (UserData().Saver().saveUnreadable) TellSaveUnreadable();
  // KeepCheatWindow has to be set before this point; afterwards the window is already gone.
  if (KeepCheatWindow && CheatWindow) {
    Step("CheatWindow kept");
  } else {
    if (auto* cheat = CheatWindow.get()) engine::Destroy(cheat);
    CheatWindow = nullptr;
    Step("CheatWindow destroyed");
  }

  // Rests on what Load has just filled in, so it cannot move above it.
  auto* stage = PlayerContext::Stage();
  if (!stage || stage->BarracksState.empty())
    NewPlayer();
  else
    ReturningPlayer();

  RunStep("DailyContentsSystem.Init");
  // The sound settings come from the save, so they are applied only now.
  if (auto* sound = Kestovar::SoundPlayer::Instance()) {
    sound->Init();
    sound->BgmSwitch(UserData().Bgm);
    sound->soundon = UserData().Effect;
  }
  Step("SoundPlayer.Init, BgmSwitch, soundon");
  ProjectUtility::SlowGraphic(UserData().SlowGraphic);
  Step("SlowGraphic");
  RunStep("launch");
  // Set after the calls above, because Update and the pause and quit handlers act on the systems
  // as soon as it is true.
  LoadComplete = true;
  Step("LoadComplete");
}

// One button and no clickHide: the request offers the player nothing but the way to the store
// page.
void GameRoot::OpenUpdateDialog() {
  MessageRequest request;
  request.title = Localized("str_title_update");
  request.message = Localized("str_context_update");
  request.twoButtons = false;
  request.yesKey = "str_button_update";
  request.noKey = "";
  request.clickHide = false;
  request.customOrder = 30001;
  request.onYes = [] { engine::Application::OpenURL(sdk::Services::settings().storePageUrl); };
  ShowMessage(request);
}

void GameRoot::TellSaveUnreadable() {
  // The game goes on as a new player; the player is told why and where the old save is.
  const std::string& kept = UserData().Saver().unreadableKeptAs;
  // Names the kept copy if the saver made one, otherwise the save path itself.
  const std::string name = kept.empty() ? UserData().GetSaveFilePath() : kept;
  std::string text = Localized("str_context_save_unreadable");
  // Only the file name is shown: "saves/old.bak" becomes "old.bak". With no slash find_last_of
  // gives npos, and npos + 1 wraps to 0, so the whole name stays. A text without "{0}" is shown
  // unchanged.
  if (auto at = text.find("{0}"); at != std::string::npos)
    text.replace(at, 3, name.substr(name.find_last_of("/\\") + 1));
  Step("save unreadable told");
  MessageRequest request;
  request.title = Localized("str_title_save_unreadable");
  request.message = text;
  request.twoButtons = false;
  request.yesKey = "str_confirm";
  request.noKey = "";
  request.clickHide = true;
  ShowMessage(request);
}

// The names run in the order listed. Unlike the returning path, this one creates the shop data,
// sets the language and starts the achievements at once instead of from the mode-change callback.
void GameRoot::NewPlayer() {
  Step("new-player path");
  RunStep("InGameSystem.NextGameStage");
  SetNativeLanguage();
  Step("SetNativeLanguage");
  for (const char* step :
       {"PluginSystem.InitMax", "FlyADSystem.Init", "BoostSystem.Init", "ShopSystem.CreateData",
        "ShopSystem.Init", "QuestSystem.Init", "FeverSystem.Create", "AchievementSystem.Init"})
    RunStep(step);
  if (!introOpener) return;
  // The intro may call back long after this method has returned, so both callbacks test whether
  // the root still exists.
  engine::Ref<GameRoot> self(this);
  introOpener(
      [self] {
        if (self) self->Step("PageIntroFirst");
      },
      [self] {
        if (self) self->ChangeGameType(GameType::Tutorial, false);
      });
}

void GameRoot::ReturningPlayer() {
  Step("returning-player path");
  BuffSystem().Create();
  Step("BuffSystem.Create");
  for (const char* step :
       {"QuestSystem.Create", "PluginSystem.InitMax", "FlyADSystem.Init", "BoostSystem.Init",
        "ShopSystem.Init", "QuestSystem.Init", "FeverSystem.Create", "GameNotificationSystem.Create"})
    RunStep(step);
  engine::Ref<GameRoot> self(this);
  // The callback is handed on to modeChanger, which decides when the achievements start.
  ChangeGameType(GameType::Main, false, [self] {
    if (self) self->RunStep("AchievementSystem.Init");
  });
}

// Without the localeCode hook the code is empty, and NativeLanguage chooses for that. The
// returning path does not call this, so the language in a save stays.
void GameRoot::SetNativeLanguage() {
  const std::string code = localeCode ? localeCode() : std::string();
  UserData().Language =
      static_cast<Kestovar::Config::Language>(Kestovar::LocalizeExtention::NativeLanguage(code));
}

// Does nothing once the start-up has destroyed the window.
void GameRoot::SetCheatWindow(bool value) {
  if (auto* cheat = CheatWindow.get()) cheat->SetActive(value);
}

// ---- Game type and wait helpers

void GameRoot::ChangeGameType(GameType type, bool changeData, std::function<void()> callBackAction) {
  // A repeat of the current type is ignored, callBackAction included.
  if (type == CurGameType) return;
  Run("TutorialSystem.ClearRegisiter");
  // Set before modeChanger runs, so that objects waking during the change, such as those with
  // EnableByGameMode, already read the new type.
  CurGameType = type;
  Step(std::string("game type ") + GameTypeName(type));
  if (modeChanger) modeChanger(type, std::move(callBackAction));
  if (type == GameType::Main) UserData().AddInGameCnt();
  if (changeData) UserData().ChangeDataMode(DataState::Main);
}

// Sets the type directly, without the tutorial clean-up, the step or modeChanger. Afterwards a
// change to the type that was current before counts as a change again.
void GameRoot::InitGameType() {
  CurGameType = GameType::None;
  UserData().InitDataState();
}

engine::Routine GameRoot::waitTimeAndCallback(float time, std::function<void()> callback) {
  co_await engine::WaitForSeconds{time};
  if (callback) callback();
}

// A coroutine needs a component to run on. A root that is not attached to an object makes a host
// object on first need and reuses it; the destructor removes it.
engine::Component& GameRoot::WaitHost() {
  if (attached()) return *this;
  if (!waitHost_) {
    auto go = engine::GameObject::Create("GameRootWaits");
    engine::DontDestroyOnLoad(*go);
    waitHost_ = engine::Ref<engine::Component>(&go->AddComponent<Kestovar::RoutineHost>());
  }
  return *waitHost_;
}

void GameRoot::WaitTimeAndCallback(float time, std::function<void()> callback) {
  WaitHost().StartCoroutine(waitTimeAndCallback(time, std::move(callback)));
}

// Zero or fewer frames call back inside this call, so the caller must be ready for that before it
// returns.
void GameRoot::WaitFrameAndCallback(int frame, std::function<void()> callback) {
  if (frame <= 0) {
    if (callback) callback();
    return;
  }
  engine::Delay::AfterFrames(WaitHost(), frame, std::move(callback));
}

// ---- Flying rewards

engine::Vector3 GameRoot::GetRewardEndPos(int rewardType, int rewardIdx, bool) const {
  using RewardType = Kestovar::Config::RewardType;
  using ItemID = Kestovar::Config::ItemID;
  // A landing point that nobody filled in gives the origin, as does a reward without a case below.
  auto at = [](const std::function<engine::Vector3()>& point) {
    return point ? point() : engine::Vector3{0, 0, 0};
  };
  // Only currency passes its index on. Items that share a button share a landing point, so EraItem
  // and QuestCoin both end at the pass button.
  switch (static_cast<RewardType>(rewardType)) {
    case RewardType::Currency:
      return landingPoints.hudCurrency ? landingPoints.hudCurrency(rewardIdx) : engine::Vector3{0, 0, 0};
    case RewardType::Hero:
      return at(landingPoints.heroTab);
    case RewardType::Item:
      switch (static_cast<ItemID>(rewardIdx)) {
        case ItemID::EraItem:
        case ItemID::QuestCoin:
          return at(landingPoints.passButton);
        case ItemID::NormalTicket:
        case ItemID::SpecialTicket:
          return at(landingPoints.shopButton);
        case ItemID::RunPiece:
        case ItemID::PotionPiece:
        case ItemID::ScrollPiece:
          return at(landingPoints.dungeonButton);
        default:
          return engine::Vector3{0, 0, 0};
      }
  }
  return engine::Vector3{0, 0, 0};
}

// Widens the amounts to BigInteger and passes them on. The temporary list lasts until the call
// returns, which is enough because each flight keeps its own value.
void GameRoot::PlayMultiGoodsEffect(float delay, const std::vector<int>& typeList,
                                    const std::vector<int>& idxList, const std::vector<int>& valueList,
                                    std::function<void()> end, const std::vector<bool>* useCustomEnd,
                                    const std::vector<engine::Component*>* customEndGoods) {
  PlayMultiGoodsEffectBig(delay, typeList, idxList,
                          std::vector<engine::BigInteger>(valueList.begin(), valueList.end()), std::move(end),
                          useCustomEnd, customEndGoods);
}

// Grants at once and shows over time: it pauses custom counters, grants every reward, holds the
// top bar back by the granted sums, then schedules one flight per reward whose landing releases
// its share. The end callback runs at each landing, so three rewards call it three times. An empty
// type list, or index and amount lists shorter than it, return before any grant and without
// calling end.
void GameRoot::PlayMultiGoodsEffectBig(float delay, const std::vector<int>& typeList,
                                       const std::vector<int>& idxList,
                                       const std::vector<engine::BigInteger>& valueList,
                                       std::function<void()> end, const std::vector<bool>* useCustomEnd,
                                       const std::vector<engine::Component*>* customEndGoods) {
  if (typeList.empty()) return;
  const size_t n = typeList.size();
  if (idxList.size() < n || valueList.size() < n) {
    KvLog::LogWarning("PlayMultiGoodsEffect: the index and amount lists are shorter than the type list");
    return;
  }
  // Every reward is granted now, so that none is lost when the game ends while the icons wait or
  // while time stands still; the top bar holds the granted currency back until its icon lands.
  auto held = std::make_shared<std::map<int, engine::BigInteger>>();
  const int currency = static_cast<int>(Kestovar::Config::RewardType::Currency);
  // A counter a currency flies to instead of the top bar keeps its amount from before the grant until
  // that icon lands.
  std::vector<engine::Ref<engine::Component>> customEnds(n);
  std::vector<engine::Ref<engine::Component>> pausedCounters(n);
  for (size_t i = 0; i < n; ++i) {
    // The two optional lists may be null or shorter than the type list; a reward they do not reach
    // flies to its usual target.
    if (!useCustomEnd || !customEndGoods || i >= useCustomEnd->size() || i >= customEndGoods->size() ||
        !(*useCustomEnd)[i])
      continue;
    customEnds[i] = (*customEndGoods)[i];
    if (typeList[i] != currency) continue;
    if (auto* counter = dynamic_cast<Kestovar::IGoodsCounter*>(customEnds[i].get())) {
      counter->SetPause(true);
      pausedCounters[i] = customEnds[i];
    }
  }
  for (size_t i = 0; i < n; ++i) {
    UserData().SetReward(typeList[i], idxList[i], valueList[i]);
    // Sums per currency: 100 and 50 of the same one make a single entry of 150. The top bar is
    // then told -150, after the first landing -50, and after the second 0.
    if (typeList[i] == currency) (*held)[idxList[i]] += valueList[i];
  }
  auto& screens = Kestovar::RewardScreens::Current();
  // An entry the top bar does not take is dropped, so its landings find nothing to release. The
  // loop header has no increment because erase already gives the next entry.
  for (auto it = held->begin(); it != held->end();) {
    if (screens.HoldBackCurrency && screens.HoldBackCurrency(it->first, -it->second))
      ++it;
    else
      it = held->erase(it);
  }

  // Splitting the width into n + 1 parts spaces the icons evenly and keeps them off the edges:
  // three rewards on a width of 1080 start at 270, 540 and 810.
  const float spacing = static_cast<float>(engine::Screen::width() / static_cast<int>(n + 1));
  engine::Camera* camera = engine::Camera::main();
  const int height = camera ? camera->pixelHeight() : engine::Screen::height();
  for (size_t i = 0; i < n; ++i) {
    GoodsFlight flight;
    flight.start = engine::Vector3{spacing * static_cast<float>(i + 1), static_cast<float>(height / 2), 0};
    flight.type = typeList[i];
    flight.idx = idxList[i];
    flight.value = valueList[i];
    flight.customEnd = customEnds[i];
    const int idx = idxList[i];
    const engine::BigInteger value(valueList[i]);
    const bool isCurrency = typeList[i] == currency;
    engine::Ref<engine::Component> pausedCounter = pausedCounters[i];
    // Runs long after this call, so everything is captured by value; held is shared by all
    // landings of the call and goes with the last of them.
    flight.landing = [held, idx, value, isCurrency, end, pausedCounter] {
      if (auto* counter = dynamic_cast<Kestovar::IGoodsCounter*>(pausedCounter.get()))
        counter->SetPause(false);
      if (isCurrency) {
        auto it = held->find(idx);
        if (it != held->end()) {
          it->second -= value;
          auto& current = Kestovar::RewardScreens::Current();
          // Looked up again, because the current screens may have changed since the grant.
          if (current.HoldBackCurrency) current.HoldBackCurrency(idx, -it->second);
          if (it->second <= engine::BigInteger(0)) held->erase(it);
        }
      }
      if (end) end();
    };
    engine::Ref<GameRoot> self(this);
    // Staggers the departures: with a delay of 0.1 the third icon leaves after 0.2 seconds. If the
    // root is gone by then only the icon is lost, since the reward is already granted.
    WaitTimeAndCallback(static_cast<float>(i) * delay, [self, flight] {
      if (!self) return;
      // The hook takes precedence over the three ways below: a counter, another custom target, the
      // usual target.
      if (self->goodsFlightLauncher) {
        self->goodsFlightLauncher(flight);
        return;
      }
      if (auto* counter = dynamic_cast<Kestovar::IGoodsCounter*>(flight.customEnd.get())) {
        // Granted already: the flight only carries the icon (the counter was paused at the grant).
        ProjectUtility::PlayGoodsEffect(*counter, flight.start, flight.type, flight.idx, flight.value, false,
                                        flight.landing, 0, "", false, false, false, true);
        return;
      }
      // A custom end that is no counter only lends its position as the place to land.
      if (engine::Component* target = flight.customEnd.get()) {
        ProjectUtility::GoodsGetEffect(flight.start, flight.start, target->transform().position(),
                                       flight.type, flight.idx, flight.value, flight.landing, 0, "", false,
                                       false, true);
        return;
      }
      ProjectUtility::PlayGoodsEffect(flight.start, flight.type, flight.idx, flight.value, false,
                                      flight.landing, 0, "", false, false, false, true);
    });
  }
}

// ---- Messages

void GameRoot::ShowMessage(const MessageRequest& request) {
  if (messageOpener) {
    messageOpener(request);
    return;
  }
  KvLog::LogWarning("no message dialog in this build: \"" + request.title + "\" is not shown");
}

// ---- Frame work

void GameRoot::Update() {
  // Start-up spreads over many frames, and until it ends the systems called here may not be
  // initialised.
  if (!LoadComplete) return;
  UserData().Update();
  Run("PluginSystem.Update");
  // The test sees only the time of earlier frames: at most one tick per frame, the rest carries over.
  if (deltaTime >= 1.0f) {
    // If deltaTime has reached 3.5, each of the next three frames ticks once and 0.5 remains, plus
    // the time added meanwhile. Setting it to 0 instead of subtracting would lose those seconds.
    OneSecondTick();
    deltaTime -= 1.0f;
  }
  deltaTime += engine::Time::deltaTime();
  if (CurGameType == GameType::Main) {
    Run("FlyADSystem.Update");
    Run("QuestGuideSystem.Update");
  }
  if (engine::Input::GetMouseButtonUp(0)) PlayClickEffect();
  // The back key is ignored during a tutorial, so it can neither close a popup nor open the exit
  // dialog there.
  if (engine::Input::GetKeyUp(engine::KeyCode::Escape) && !IsTutorialActive("")) OnBackKey();
}

void GameRoot::OneSecondTick() {
  Run("BoostSystem.UpdateOneSeconds");
  BuffSystem().UpdateOneSeconds();
  TimerSystem().UpdateOneSeconds();
  Run("AchievementSystem.UpdateOneSecouds");
  Run("DailyContentsSystem.UpdateOneSecouds");
  if (auto* stage = PlayerContext::Stage()) stage->UpdateHeroHp();
}

// Takes the tap from screen to canvas-local to world coordinates, because MultiPlay is given a
// world position. Without a canvas, or when the conversion fails, there is no effect.
void GameRoot::PlayClickEffect() {
  auto* canvas = MainCanvas.get();
  auto* rect = GetMainCanvasTR();
  if (!canvas || !rect) return;
  const engine::Vector3 mouse = engine::Input::mousePosition();
  engine::Vector2 local;
  if (!engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
          *rect, engine::Vector2{mouse.x, mouse.y}, canvas->worldCamera(), local))
    return;
  const engine::Vector3 world = canvas->transform().TransformPoint(engine::Vector3{local.x, local.y, 0});
  EffectSystem().MultiPlay<ClickEffect02>(world, [](ClickEffect02* effect) {
    if (effect) effect->SetAutoRemove(true, 1.5f);
  });
}

// A popupCloser that returns true has used up the key; otherwise the player is asked whether to
// leave.
void GameRoot::OnBackKey() {
  if (popupCloser && popupCloser()) return;
  OpenExitDialog();
}

void GameRoot::OpenExitDialog() {
  MessageRequest request;
  request.title = Localized("str_exit_game_title");
  request.message = Localized("str_exit_game_desc");
  request.twoButtons = true;
  request.yesKey = "str_confirm";
  request.noKey = "str_button_cancel";
  request.clickHide = true;
  engine::Ref<GameRoot> self(this);
  request.onYes = [self] {
    if (!self) return;
    // Stamped before Save, so that the save holds this moment as the last login.
    if (auto* mode = PlayerContext::Mode()) mode->LastLoginTime(::TimeSystem::GetCurTime());
    self->UserData().Save(true);
    // Real time: a game standing still at time scale 0 still quits.
    engine::Delay::AfterRealtime(*self, 1.0f, [self] {
      // Tested again, because the root may go during that second.
      if (self) self->Run("KestovarNative.Exit");
    });
  };
  ShowMessage(request);
}

// ---- Pause and resume

void GameRoot::OnApplicationPause(bool pause) {
  // Before LoadComplete the save may not have been read, so there is nothing to store or to
  // resume.
  if (!LoadComplete) return;
  if (pause) {
    Run("PluginSystem.OnApplicationPause");
    return;
  }
  OnResume();
}

void GameRoot::OnApplicationQuit() {
  // The exit dialog saves at its yes, but the game runs on for a second before it exits, and a tap
  // in that second (a build, an upgrade) would otherwise be lost with the deferred save. A quit
  // leaves as a pause does: the battle, the login time, the save and the reminders.
  if (!LoadComplete) return;
  Run("PluginSystem.OnApplicationPause");
}

// Hands the time away to offlineRewardOpener: leaving at 12:00 and coming back at 13:00 passes
// 3600 seconds. Zero ticks stand for no recorded login and are skipped, as the span would
// otherwise count from the zero date. During a tutorial both the reward and the login time are
// left alone.
void GameRoot::OnResume() {
  Run("LocalNotification.AllClearNotification");
  if (IsTutorialActive("")) return;
  auto* mode = PlayerContext::Mode();
  if (!mode || mode->LastLoginTime().Ticks() == 0) return;
  const engine::DateTime now = ::TimeSystem::GetCurTime();
  if (offlineRewardOpener) offlineRewardOpener((now - mode->LastLoginTime()).TotalSeconds());
  // Moved forward so that the next resume does not count the same time again.
  mode->LastLoginTime(::TimeSystem::GetCurTime());
}

// ---- Template

void GameRoot::RegisterAssets(engine::AssetCatalog& catalog, const GameEntries& entries) {
  // The builder runs later, when the template is built, and the caller's list may be gone by then,
  // so it shares ownership of a copy.
  auto composition = std::make_shared<const GameEntries>(entries);
  catalog.RegisterTemplate("GameRoot", "GameRoot", [composition](engine::GameObject& root) {
    auto& counter = root.AddComponent<::ExceptionManager>();
    // The constructor runs inside this call, so systems are made and hooks installed before any
    // canvas below exists; an installHooks must not expect MainCanvas to be set.
    auto& game = root.AddComponent<GameRoot>(*composition);
    game.ExceptionManager = engine::Ref<::ExceptionManager>(&counter);

    auto canvasObject = engine::GameObject::CreateUI("MainCanvas", &root.transform());
    auto& canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    game.MainCanvas = engine::Ref<engine::ui::Canvas>(&canvas);
    // The screens' roots cover the canvas: a screen stretched over its root covers the screen.
    auto coverCanvas = [](engine::GameObject& go) {
      if (engine::ui::RectTransform* rt = go.rectTransform()) {
        // Anchors in opposite corners with no size difference make the rectangle follow its
        // parent's size.
        rt->anchorMin({0, 0});
        rt->anchorMax({1, 1});
        rt->sizeDelta({0, 0});
      }
    };
    auto mainUI = engine::GameObject::CreateUI("MainUI", &canvasObject->transform());
    coverCanvas(*mainUI);
    game.MainUITrans = engine::Ref<engine::Transform>(&mainUI->transform());
    auto hudUI = engine::GameObject::CreateUI("HUDUI", &canvasObject->transform());
    coverCanvas(*hudUI);
    game.HUDUITrans = engine::Ref<engine::Transform>(&hudUI->transform());
    auto lock = engine::GameObject::CreateUI("UILock", &canvasObject->transform());
    lock->SetActive(false);
    game.UILock = lock;

    auto worldObject = engine::GameObject::CreateUI("WorldCanvas", &root.transform());
    auto& worldCanvas = worldObject->AddComponent<engine::ui::Canvas>();
    // The widgets stand in the village's world, drawn over its buildings and walkers.
    worldCanvas.renderMode(engine::ui::RenderMode::WorldSpace);
    worldCanvas.sortingLayerName("InGame");
    worldCanvas.sortingOrder(WorldCanvasSortingOrder);
    game.WorldCanvas = engine::Ref<engine::ui::Canvas>(&worldCanvas);

    // Runs in list order, so a folder can build on objects that an earlier one has added.
    for (const Kestovar::GameEntry& entry : composition->folders)
      if (entry.buildRoot) entry.buildRoot(game);
  });
}
