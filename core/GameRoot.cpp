#include "core/GameRoot.h"

#include <charconv>
#include <cstdint>
#include <map>

#include "core/Animations.h"
#include "core/BuffSystem.h"
#include "core/ClickEffect02.h"
#include "core/Config.h"
#include "core/EffectSystem.h"
#include "core/ExceptionManager.h"
#include "core/KvLog.h"
#include "core/Materials.h"
#include "core/ProjectUtility.h"
#include "core/RewardScreens.h"
#include "core/SceneSystem.h"
#include "core/SoundPlayer.h"
#include "core/TimeSystem.h"
#include "core/TimerSystem.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSaver.h"
#include "data/player/UserDataSystem.h"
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
#include "heroes_shop/BoostSystem.h"
#include "heroes_shop/FeverSystem.h"
#include "heroes_shop/FlyADSystem.h"
#include "heroes_shop/ShopSystem.h"
#include "platform/KestovarNative.h"
#include "platform/KvAnalyticsProp.h"
#include "platform/KvPlatformLoginProp.h"
#include "platform/KvRemoteProp.h"
#include "platform/LocalNotification.h"
#include "platform/PluginSystem.h"
#include "progression/AchievementSystem.h"
#include "progression/DailyContentsSystem.h"
#include "progression/GameNotificationSystem.h"
#include "progression/NavigatorSystem.h"
#include "progression/QuestGuideSystem.h"
#include "progression/QuestSystem.h"
#include "screens/Loading.h"
#include "screens/PageIntroFirst.h"
#include "screens/PopupDimFadeInOut.h"
#include "sdk/Services.h"
#include "tutorial/TutorialSystem.h"
#include "ui/SharedPopups.h"
#include "ui/UISystem.h"
#include "village/InGameSystem.h"
#include "village/MiniGameSystem.h"

#if __has_include("ui/PopupMessage.h")
#include "ui/PopupMessage.h"
#define YUVANTRA_HAS_POPUP_MESSAGE 1
#endif
#if __has_include("ui/PopupOfflineReward.h")
#include "ui/PopupOfflineReward.h"
#define YUVANTRA_HAS_POPUP_OFFLINE_REWARD 1
#endif

bool GameRoot::LoadComplete = false;
bool GameRoot::InitTry = false;

namespace {

const bool staticsReset = [] {
  engine::Engine::OnReset([] {
    GameRoot::LoadComplete = false;
    GameRoot::InitTry = false;
    GameRoot::StepListener() = {};
  });
  return true;
}();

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

std::string Localized(const std::string& key) {
  auto table = PlayerContext::Table<Kestovar::Localize>();
  return table ? Kestovar::LocalizeExtention::GetString(*table, key) : key;
}

}  // namespace

namespace Kestovar {
namespace {

// Looked up from here so that the dialog's class is found in either namespace once it exists.
void OpenPopupMessage([[maybe_unused]] UISystem& ui,
                      [[maybe_unused]] const GameRoot::MessageRequest& request) {
#ifdef YUVANTRA_HAS_POPUP_MESSAGE
  ui.OpenUI<PopupMessage>([request](PopupMessage& popup) {
    popup.Show(request.title, request.message,
               request.twoButtons ? PopupMessage::Type::TWO_BTN : PopupMessage::Type::ONE_BTN, request.onYes,
               request.onNo, request.yesKey, request.noKey, request.clickHide);
    if (request.customOrder >= 0) popup.SetCustomOrder(request.customOrder);
  });
#else
  KvLog::LogWarning("no message dialog in this build: \"" + request.title + "\" is not shown");
#endif
}

// An offline popup already showing gets the time added instead of a second popup opening.
void OfferOfflineReward([[maybe_unused]] UISystem& ui, [[maybe_unused]] double secondsAway) {
#ifdef YUVANTRA_HAS_POPUP_OFFLINE_REWARD
  if (!PopupOfflineReward::IsValidateOfflineReward()) return;
  if (auto* open = ui.GetUI<PopupOfflineReward>(); open && open->gameObject().activeInHierarchy()) {
    open->AddTime(secondsAway);
    return;
  }
  ui.OpenUI<PopupOfflineReward>([secondsAway](PopupOfflineReward& popup) { popup.Init(secondsAway); });
#endif
}

}  // namespace
}  // namespace Kestovar

std::function<void(const std::string&)>& GameRoot::StepListener() {
  static std::function<void(const std::string&)> listener;
  return listener;
}

GameRoot::GameRoot() {
  // The systems in the order they depend on each other; none reads a table or starts work here.
  mUISystem = std::make_unique<Kestovar::UISystem>(this);
  Step("new UISystem");
  mUserData = std::make_unique<::UserDataSystem>();
  Step("new UserDataSystem");
  mInGameSystem = std::make_unique<::InGameSystem>();
  Step("new InGameSystem");
  mMiniGameSystem = std::make_unique<::MiniGameSystem>();
  Step("new MiniGameSystem");
  mEffectSystem = std::make_unique<::EffectSystem>();
  Step("new EffectSystem");
  mTimeSystem = std::make_unique<::TimeSystem>();
  Step("new TimeSystem");
  mTimerSystem = std::make_unique<::TimerSystem>();
  Step("new TimerSystem");
  mBuffSystem = std::make_unique<::BuffSystem>();
  Step("new BuffSystem");
  mQuestSystem = std::make_unique<::QuestSystem>();
  Step("new QuestSystem");
  mFlyADSystem = std::make_unique<::FlyADSystem>();
  Step("new FlyADSystem");
  mShopSystem = std::make_unique<::ShopSystem>();
  Step("new ShopSystem");
  mBoostSystem = std::make_unique<::BoostSystem>();
  Step("new BoostSystem");
  mNavigatorSystem = std::make_unique<::NavigatorSystem>();
  Step("new NavigatorSystem");
  mGameNotification = std::make_unique<::GameNotificationSystem>();
  Step("new GameNotificationSystem");
  mPluginSystem = std::make_unique<::PluginSystem>();
  Step("new PluginSystem");
  mTutorialSystem = std::make_unique<::TutorialSystem>();
  Step("new TutorialSystem");
  mFeverSystem = std::make_unique<::FeverSystem>();
  Step("new FeverSystem");
  mGuideSystem = std::make_unique<::QuestGuideSystem>();
  Step("new QuestGuideSystem");
  mAchievementSystem = std::make_unique<::AchievementSystem>();
  Step("new AchievementSystem");
  mDailyContentsSystem = std::make_unique<::DailyContentsSystem>();
  Step("new DailyContentsSystem");
  mSceneSystem = std::make_unique<::SceneSystem>();
  Step("new SceneSystem");
  CurGameType = GameType::None;

  // A load empties the effect pools half a second after it completes.
  mSceneSystem->effectSystem = mEffectSystem.get();
  mEffectSystem->uiSystem = mUISystem.get();
  if (!HasInstance()) Register(this);
}

GameRoot::~GameRoot() = default;

GameRoot* GameRoot::Instance() {
  return HasInstance() ? Kestovar::Singleton<GameRoot>::Instance() : nullptr;
}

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

bool GameRoot::IsInit() {
  if (!HasInstance() && !InitTry) Load();
  return HasInstance();
}

std::shared_ptr<BarracksData> GameRoot::FacilityData(int Facility_idx) {
  auto* stage = PlayerContext::Stage();
  return stage ? stage->GetBarracks(Facility_idx) : nullptr;
}

namespace {
// Test doubles replace a system; an empty one leaves the running system in place.
template <class T>
void ReplaceIfGiven(std::unique_ptr<T>& slot, std::unique_ptr<T> system) {
  if (system) slot = std::move(system);
}
}  // namespace

void GameRoot::Step(const std::string& step) const {
  if (auto& listener = StepListener()) listener(step);
}

engine::ui::RectTransform* GameRoot::GetMainCanvasTR() const {
  auto* canvas = MainCanvas.get();
  return canvas ? canvas->gameObject().rectTransform() : nullptr;
}

void GameRoot::QuestSystem(std::unique_ptr<::QuestSystem> system) {
  ReplaceIfGiven(mQuestSystem, std::move(system));
}
void GameRoot::GameNotification(std::unique_ptr<::GameNotificationSystem> system) {
  ReplaceIfGiven(mGameNotification, std::move(system));
}
void GameRoot::TutorialSystem(std::unique_ptr<::TutorialSystem> system) {
  ReplaceIfGiven(mTutorialSystem, std::move(system));
}
void GameRoot::PluginSystem(std::unique_ptr<::PluginSystem> system) {
  ReplaceIfGiven(mPluginSystem, std::move(system));
}
void GameRoot::Replace(std::unique_ptr<::BoostSystem> system) {
  ReplaceIfGiven(mBoostSystem, std::move(system));
}
void GameRoot::Replace(std::unique_ptr<::AchievementSystem> system) {
  ReplaceIfGiven(mAchievementSystem, std::move(system));
}
void GameRoot::Replace(std::unique_ptr<::DailyContentsSystem> system) {
  ReplaceIfGiven(mDailyContentsSystem, std::move(system));
}
void GameRoot::Replace(std::unique_ptr<::FlyADSystem> system) {
  ReplaceIfGiven(mFlyADSystem, std::move(system));
}
void GameRoot::Replace(std::unique_ptr<::QuestGuideSystem> system) {
  ReplaceIfGiven(mGuideSystem, std::move(system));
}
void GameRoot::Replace(std::unique_ptr<::InGameSystem> system) {
  ReplaceIfGiven(mInGameSystem, std::move(system));
}
void GameRoot::Replace(std::unique_ptr<::ShopSystem> system) {
  ReplaceIfGiven(mShopSystem, std::move(system));
}

bool GameRoot::IsTutorialActive(std::string_view key) const {
  return mTutorialSystem->IsActive(std::string(key));
}

// The village camera comes with the village mode.
Kestovar::IUIFocusCamera* GameRoot::FocusCamera() const {
  return nullptr;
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
  PluginSystem().Init();
  Step("PluginSystem.Init");
  auto snapshot = engine::GameObject::Create("Snapshot Camera", &transform());
  snapshot->layer(engine::LayerMask::NameToLayer("SnapShot"));
  snapshot->transform().localPosition(engine::Vector3{0, 0, -1});
  SnapshotCam = engine::Ref<engine::Camera>(&snapshot->AddComponent<engine::Camera>());
  Step("Snapshot Camera");
  co_await ::TimeSystem::GetGoogleTime();
  Step("GetGoogleTime");

  UISystem().SetMainUI(MainUITrans.get());
  UISystem().SetHudUI(HUDUITrans.get());
  UISystem().SetWorldCanvas(WorldCanvas.get());
  UISystem().LockScreen = UILock;
  // The reward helpers open the shared reward list through this manager.
  Kestovar::SharedPopups::InstallHooks(UISystem());
  Step("UI roots");
  co_await LoadGameData();
  IsShowEditorBtn = false;
}

template <class T>
engine::Routine GameRoot::CreateRegistry(std::string name) {
  while (true) {
    co_await T::Create();
    if (T::IsCreate()) break;
    co_await AskRetryOrQuit(name);
  }
  Step(name);
}

engine::Routine GameRoot::AskRetryOrQuit(std::string what) {
  // A registry that does not load leaves nothing to play with: say so instead of waiting forever.
  KvLog::LogWarning("start-up could not load " + what + "; asking the player to retry or quit");
  Step("load failed: " + what);
  loadFailed_ = true;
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
    KestovarNative::Exit();
    // The quit ends the run at the end of this frame; nothing more loads.
    co_await engine::WaitWhile{[] { return true; }};
  }
  loadFailed_ = false;
}

bool GameRoot::ForceUpdateByAppVersion(std::string_view version, int forceUpdateVersion) {
  const auto dot = version.rfind('.');
  const std::string_view last = dot == std::string_view::npos ? version : version.substr(dot + 1);
  int32_t number = 0;
  const auto parsed = std::from_chars(last.data(), last.data() + last.size(), number);
  if (last.empty() || parsed.ec != std::errc() || parsed.ptr != last.data() + last.size()) return false;
  return number < forceUpdateVersion;
}

engine::Routine GameRoot::LoadGameData() {
  co_await CreateRegistry<Kestovar::Animations>("Animations");
  co_await CreateRegistry<Kestovar::Materials>("Materials");
  co_await CreateRegistry<Kestovar::SoundPlayer>("SoundPlayer");
  Kestovar::SoundPlayer::Instance()->SetRoot(&transform());
  co_await CreateRegistry<Kestovar::Config>("Config");
  co_await CreateRegistry<Kestovar::Tables>("Tables");
  // Broken content shows in the log at start-up instead of as a misbehaving screen.
  const std::string& assets = engine::Engine::Current().config().assetsFolder;
  if (!assets.empty())
    Kestovar::ContentValidator::Log(
        Kestovar::ContentValidator::Validate(*Kestovar::Tables::Instance(), assets + "/registries"));
  co_await KvRemoteProp::FetchRemote();
  Step("FetchRemote");

  if (ForceUpdateByAppVersion(engine::Application::version(),
                              PlayerContext::Define("force_update_version"))) {
    Step("force update");
    OpenUpdateDialog();
    co_return;
  }
  PluginSystem().LoginProp().InitPlatformLogin();
  Step("InitPlatformLogin");
  // The save keeps its backup only while no error was logged in this run.
  UserData().Saver().errorCount = [root = engine::Ref<GameRoot>(this)] {
    auto* counter = root ? root->ExceptionManager.get() : nullptr;
    return counter ? counter->ErrorCount() : 0;
  };
  UserData().Load();
  Step("UserDataSystem.Load");
  if (auto* cheat = CheatWindow.get()) engine::Destroy(cheat);
  CheatWindow = nullptr;
  Step("CheatWindow destroyed");

  auto* stage = PlayerContext::Stage();
  if (!stage || stage->BarracksState.empty())
    NewPlayer();
  else
    ReturningPlayer();

  DailyContentsSystem().Init();
  Step("DailyContentsSystem.Init");
  if (auto* sound = Kestovar::SoundPlayer::Instance()) {
    sound->Init();
    sound->BgmSwitch(UserData().Bgm);
    sound->soundon = UserData().Effect;
  }
  Step("SoundPlayer.Init, BgmSwitch, soundon");
  ProjectUtility::SlowGraphic(UserData().SlowGraphic);
  Step("SlowGraphic");
  PluginSystem().AnalyticsProp().AllEvent(IngameEventType::None, "launch", {});
  Step("launch");
  LoadComplete = true;
  Step("LoadComplete");
}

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

void GameRoot::NewPlayer() {
  Step("new-player path");
  InGameSystem().NextGameStage(1);
  Step("InGameSystem.NextGameStage");
  SetNativeLanguage();
  Step("SetNativeLanguage");
  PluginSystem().InitMax();
  Step("PluginSystem.InitMax");
  FlyADSystem().Init();
  Step("FlyADSystem.Init");
  BoostSystem().Init();
  Step("BoostSystem.Init");
  ShopSystem().CreateData();
  Step("ShopSystem.CreateData");
  ShopSystem().Init();
  Step("ShopSystem.Init");
  QuestSystem().Init();
  Step("QuestSystem.Init");
  FeverSystem().Create();
  Step("FeverSystem.Create");
  AchievementSystem().Init();
  Step("AchievementSystem.Init");
  engine::Ref<GameRoot> self(this);
  UISystem().OpenUI<PageIntroFirst>(
      [self](PageIntroFirst& page) {
        if (self) self->Step("PageIntroFirst");
        page.onCloseEvent = [self] {
          if (!self) return;
          self->UISystem().OpenUI<PopupDimFadeInOut>([self](PopupDimFadeInOut& fade) {
            fade.Init(
                [self] {
                  if (self) self->ChangeGameType(GameType::Tutorial, false);
                },
                false);
          });
        };
      },
      {}, false);
}

void GameRoot::ReturningPlayer() {
  Step("returning-player path");
  BuffSystem().Create();
  Step("BuffSystem.Create");
  QuestSystem().Create();
  Step("QuestSystem.Create");
  PluginSystem().InitMax();
  Step("PluginSystem.InitMax");
  FlyADSystem().Init();
  Step("FlyADSystem.Init");
  BoostSystem().Init();
  Step("BoostSystem.Init");
  ShopSystem().Init();
  Step("ShopSystem.Init");
  QuestSystem().Init();
  Step("QuestSystem.Init");
  FeverSystem().Create();
  Step("FeverSystem.Create");
  GameNotification().Create();
  Step("GameNotificationSystem.Create");
  engine::Ref<GameRoot> self(this);
  ChangeGameType(GameType::Main, false, [self] {
    if (!self) return;
    self->AchievementSystem().Init();
    self->Step("AchievementSystem.Init");
  });
}

void GameRoot::SetNativeLanguage() {
  const std::string code = KestovarNative::getLocaleCode();
  UserData().Language =
      static_cast<Kestovar::Config::Language>(Kestovar::LocalizeExtention::NativeLanguage(code));
}

void GameRoot::SetCheatWindow(bool value) {
  if (auto* cheat = CheatWindow.get()) cheat->SetActive(value);
}

// ---- Game type and wait helpers

void GameRoot::ChangeGameType(GameType type, bool changeData, std::function<void()> callBackAction) {
  if (type == CurGameType) return;
  TutorialSystem().ClearRegisiter();
  CurGameType = type;
  Step(std::string("game type ") + GameTypeName(type));
  InGameSystem().ChangeMode(type, std::move(callBackAction));
  if (type == GameType::Main) UserData().AddInGameCnt();
  if (changeData) UserData().ChangeDataMode(DataState::Main);
}

void GameRoot::InitGameType() {
  CurGameType = GameType::None;
  UserData().InitDataState();
}

engine::Routine GameRoot::waitTimeAndCallback(float time, std::function<void()> callback) {
  co_await engine::WaitForSeconds{time};
  if (callback) callback();
}

void GameRoot::WaitTimeAndCallback(float time, std::function<void()> callback) {
  StartCoroutine(waitTimeAndCallback(time, std::move(callback)));
}

void GameRoot::WaitFrameAndCallback(int frame, std::function<void()> callback) {
  if (frame <= 0) {
    if (callback) callback();
    return;
  }
  engine::Delay::AfterFrames(*this, frame, std::move(callback));
}

// ---- Flying rewards

engine::Vector3 GameRoot::GetRewardEndPos(int rewardType, int rewardIdx, bool) const {
  using RewardType = Kestovar::Config::RewardType;
  using ItemID = Kestovar::Config::ItemID;
  auto at = [](const std::function<engine::Vector3()>& point) {
    return point ? point() : engine::Vector3{0, 0, 0};
  };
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

void GameRoot::PlayMultiGoodsEffect(float delay, const std::vector<int>& typeList,
                                    const std::vector<int>& idxList, const std::vector<int>& valueList,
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
  for (size_t i = 0; i < n; ++i) {
    UserData().SetReward(typeList[i], idxList[i], engine::BigInteger(valueList[i]));
    if (typeList[i] == currency) (*held)[idxList[i]] += engine::BigInteger(valueList[i]);
  }
  auto& screens = RewardScreens::Current();
  for (auto it = held->begin(); it != held->end();) {
    if (screens.HoldBackCurrency && screens.HoldBackCurrency(it->first, -it->second))
      ++it;
    else
      it = held->erase(it);
  }

  const float spacing = static_cast<float>(engine::Screen::width() / static_cast<int>(n + 1));
  engine::Camera* camera = engine::Camera::main();
  const int height = camera ? camera->pixelHeight() : engine::Screen::height();
  for (size_t i = 0; i < n; ++i) {
    GoodsFlight flight;
    flight.start = engine::Vector3{spacing * static_cast<float>(i + 1), static_cast<float>(height / 2), 0};
    flight.type = typeList[i];
    flight.idx = idxList[i];
    flight.value = engine::BigInteger(valueList[i]);
    if (useCustomEnd && customEndGoods && i < useCustomEnd->size() && i < customEndGoods->size() &&
        (*useCustomEnd)[i])
      flight.customEnd = (*customEndGoods)[i];
    const int idx = idxList[i];
    const engine::BigInteger value(valueList[i]);
    const bool isCurrency = typeList[i] == currency;
    flight.landing = [held, idx, value, isCurrency, end] {
      if (isCurrency) {
        auto it = held->find(idx);
        if (it != held->end()) {
          it->second -= value;
          auto& current = RewardScreens::Current();
          if (current.HoldBackCurrency) current.HoldBackCurrency(idx, -it->second);
          if (it->second <= engine::BigInteger(0)) held->erase(it);
        }
      }
      if (end) end();
    };
    engine::Ref<GameRoot> self(this);
    WaitTimeAndCallback(static_cast<float>(i) * delay, [self, flight] {
      if (!self) return;
      if (self->goodsFlightLauncher) {
        self->goodsFlightLauncher(flight);
        return;
      }
      if (flight.customEnd) {
        ProjectUtility::GoodsGetEffect(flight.start, flight.start, flight.customEnd->transform().position(),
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
  Kestovar::OpenPopupMessage(UISystem(), request);
}

// ---- Frame work

void GameRoot::Update() {
  if (!LoadComplete) return;
  UserData().Update();
  PluginSystem().Update();
  // The test sees only the time of earlier frames: at most one tick per frame, the rest carries over.
  if (deltaTime >= 1.0f) {
    OneSecondTick();
    deltaTime -= 1.0f;
  }
  deltaTime += engine::Time::deltaTime();
  if (CurGameType == GameType::Main) {
    FlyADSystem().Update();
    GuideSystem().Update();
  }
  if (engine::Input::GetMouseButtonUp(0)) PlayClickEffect();
  if (engine::Input::GetKeyUp(engine::KeyCode::Escape) && !TutorialSystem().IsActive("")) OnBackKey();
}

void GameRoot::OneSecondTick() {
  BoostSystem().UpdateOneSeconds();
  BuffSystem().UpdateOneSeconds();
  TimerSystem().UpdateOneSeconds();
  AchievementSystem().UpdateOneSecouds();
  DailyContentsSystem().UpdateOneSecouds();
  if (auto* stage = PlayerContext::Stage()) stage->UpdateHeroHp();
}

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

void GameRoot::OnBackKey() {
  if (UISystem().GetOpenPopupLastUI()) {
    UISystem().ClosePopupBackBtn();
    return;
  }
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
    if (auto* mode = PlayerContext::Mode()) mode->LastLoginTime(::TimeSystem::GetCurTime());
    self->UserData().Save(true);
    // Real time: a game standing still at time scale 0 still quits.
    engine::Delay::AfterRealtime(*self, 1.0f, [] { KestovarNative::Exit(); });
  };
  ShowMessage(request);
}

// ---- Pause and resume

void GameRoot::OnApplicationPause(bool pause) {
  if (!LoadComplete) return;
  if (pause) {
    PluginSystem().OnApplicationPause(true);
    return;
  }
  OnResume();
}

void GameRoot::OnResume() {
  LocalNotification::AllClearNotification();
  if (TutorialSystem().IsActive("")) return;
  auto* mode = PlayerContext::Mode();
  if (!mode || mode->LastLoginTime().Ticks() == 0) return;
  const engine::DateTime now = ::TimeSystem::GetCurTime();
  Kestovar::OfferOfflineReward(UISystem(), (now - mode->LastLoginTime()).TotalSeconds());
  mode->LastLoginTime(::TimeSystem::GetCurTime());
}

// ---- Template

void GameRoot::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate("GameRoot", "GameRoot", [](engine::GameObject& root) {
    auto& counter = root.AddComponent<::ExceptionManager>();
    auto& game = root.AddComponent<GameRoot>();
    game.ExceptionManager = engine::Ref<::ExceptionManager>(&counter);

    auto canvasObject = engine::GameObject::CreateUI("MainCanvas", &root.transform());
    auto& canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    game.MainCanvas = engine::Ref<engine::ui::Canvas>(&canvas);
    auto mainUI = engine::GameObject::CreateUI("MainUI", &canvasObject->transform());
    game.MainUITrans = engine::Ref<engine::Transform>(&mainUI->transform());
    auto hudUI = engine::GameObject::CreateUI("HUDUI", &canvasObject->transform());
    game.HUDUITrans = engine::Ref<engine::Transform>(&hudUI->transform());
    auto lock = engine::GameObject::CreateUI("UILock", &canvasObject->transform());
    lock->SetActive(false);
    game.UILock = lock;

    auto worldObject = engine::GameObject::CreateUI("WorldCanvas", &root.transform());
    game.WorldCanvas = engine::Ref<engine::ui::Canvas>(&worldObject->AddComponent<engine::ui::Canvas>());

    auto loadingObject = engine::GameObject::CreateUI("Loading", &canvasObject->transform());
    game.Loading = engine::Ref<::Loading>(&loadingObject->AddComponent<::Loading>());
    loadingObject->SetActive(false);

    auto cheat = engine::GameObject::Create("CheatWindow", &root.transform());
    cheat->SetActive(false);
    game.CheatWindow = cheat;
  });
}
