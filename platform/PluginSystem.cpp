#include "platform/PluginSystem.h"

#include <utility>

#include "battle/InGameBattle.h"
#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "data/player/IUserDataMode.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/time/Time.h"
#include "platform/KvAnalyticsProp.h"
#include "platform/KvFirebaseDataProp.h"
#include "platform/KvMaxProp.h"
#include "platform/KvPlatformLoginProp.h"
#include "platform/LocalNotification.h"
#include "platform/LocalPushScheduler.h"
#include "sdk/IAds.h"
#include "sdk/IAnalytics.h"
#include "sdk/IAttribution.h"
#include "sdk/IPerformance.h"
#include "sdk/IPlatformAccounts.h"
#include "sdk/IPush.h"
#include "sdk/Services.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"

std::string PluginSystem::googleStoreURL;

namespace {

using Life = std::weak_ptr<PluginSystem*>;

PluginSystem* Alive(const Life& life) {
  auto held = life.lock();
  return held ? *held : nullptr;
}

const bool staticsReset = [] {
  engine::Engine::OnReset([] { PluginSystem::googleStoreURL.clear(); });
  return true;
}();

}  // namespace

PluginSystem::PluginSystem()
    : adProp_(std::make_unique<KvMaxProp>(*this)),
      analyticsProp_(std::make_unique<KvAnalyticsProp>()),
      loginProp_(std::make_unique<KvPlatformLoginProp>(*this)),
      dataProp_(std::make_unique<KvFirebaseDataProp>()),
      life_(std::make_shared<PluginSystem*>(this)) {}

PluginSystem::~PluginSystem() = default;

// ---- Start-up

void PluginSystem::Init() {
  googleStoreURL = sdk::Services::settings().storePageUrl;
  InitMax();

  _reviewManager = &sdk::Services::Review();
  if (auto* root = GameRoot::Instance())
    root->StartCoroutine(ReviewInProgressBefore());
  else
    KvLog::LogWarning("PluginSystem: no root to run the review request on");

  // The performance client's result code tells the game nothing it acts on.
  tuner = &sdk::Services::Performance();
  tuner->Start();
  tuner->SetUploadLogHandler([] {});

  LocalNotification::Init();

  Life life = life_;
  sdk::Services::Push().SetHandlers(
      [life](const std::string& token) {
        if (auto* self = Alive(life)) self->OnTokenReceived(token);
      },
      [life](const std::string& data) {
        if (auto* self = Alive(life)) self->OnMessageReceived(data);
      });

  // Available: the platform's default app is taken, which starts it; nothing of the game waits on
  // this (remote configuration makes its own check).
  sdk::Services::Analytics().CheckAndFixDependencies([](int status) {
    if (status != 0)
      KvLog::LogError("PluginSystem: the analytics dependencies are not available (status " +
                      std::to_string(status) + ")");
  });

  auto& accounts = sdk::Services::Accounts();
  if (accounts.SocialIsInitialized()) {
    accounts.SocialActivateApp();
    return;
  }
  accounts.SocialInit(
      [life](bool) {
        if (auto* self = Alive(life)) self->InitCallback();
      },
      [life](bool shown) {
        if (auto* self = Alive(life)) self->OnGameShown(shown);
      });
}

void PluginSystem::InitMax(std::function<void()> onReady) {
  if (initMax) {
    // Also while the first call still waits on the client: the rewarded path loads an
    // advertisement itself when none is ready.
    if (onReady) onReady();
    return;
  }
  auto& ads = sdk::Services::Ads();
  const sdk::Settings& settings = sdk::Services::settings();
  adProp_->TakeSettings(settings);
  Life life = life_;
  auto listener = std::make_shared<engine::ListenerId>(0);
  *listener = ads.onInitialized.AddListener([life, listener, &ads, onReady = std::move(onReady)] {
    // Set up once: a second "initialised" would double every advertisement handler.
    ads.onInitialized.RemoveListener(*listener);
    auto* self = Alive(life);
    if (!self) return;
    self->ADProp().InitializeInterstitialAds();
    self->ADProp().InitializeRewardedAds();
    const sdk::Settings& keys = sdk::Services::settings();
    auto& attribution = sdk::Services::Attribution();
    attribution.Init(keys.attributionDevKey, keys.storeAppId);
    attribution.Start();
    if (onReady) onReady();
  });
  ads.Initialize(settings.adSdkKey);
  initMax = true;
}

void PluginSystem::InitCallback() {
  auto& accounts = sdk::Services::Accounts();
  if (!accounts.SocialIsInitialized()) {
    KvLog::Log("PluginSystem: the social client did not initialise");
    return;
  }
  accounts.SocialActivateApp();
  IsInitFacebook = true;
}

void PluginSystem::OnGameShown(bool isGameShown) {
  // What the game had when it was hidden comes back: a battle speed, the stop of an open
  // confirmation, a tutorial's pace. A "shown" with no "hidden" before it changes nothing.
  if (!isGameShown) {
    if (!hiddenTimeScale_) hiddenTimeScale_ = engine::Time::timeScale();
    engine::Time::timeScale(0);
    return;
  }
  if (!hiddenTimeScale_) return;
  engine::Time::timeScale(*hiddenTimeScale_);
  hiddenTimeScale_.reset();
}

void PluginSystem::Update() {
  loginProp_->Update();
}

// ---- Review

engine::Routine PluginSystem::ReviewInProgressBefore() {
  Life life = life_;
  sdk::IReview* review = _reviewManager;
  co_await engine::NextFrame{};
  if (!review || !Alive(life)) co_return;
  struct Answer {
    bool done = false;
    bool ok = false;
    sdk::ReviewInfo info;
  };
  auto answer = std::make_shared<Answer>();
  review->RequestReviewFlow([answer](bool ok, sdk::ReviewInfo info) {
    answer->done = true;
    answer->ok = ok;
    answer->info = info;
  });
  auto answered = [answer] { return answer->done; };
  co_await engine::WaitUntil{answered};
  auto* self = Alive(life);
  if (self && answer->ok) self->_playReviewInfo = answer->info;
}

void PluginSystem::StartReview() {
  auto* root = GameRoot::Instance();
  if (!_playReviewInfo || !root) {
    OpenStorePage();
    return;
  }
  root->StartCoroutine(ReviewInProgressAfter());
}

engine::Routine PluginSystem::ReviewInProgressAfter() {
  if (!_playReviewInfo) {
    OpenStorePage();
    co_return;
  }
  // Used up as the launch starts, so that a second request during this launch opens the store page
  // rather than launching again with the same info.
  const sdk::ReviewInfo info = *_playReviewInfo;
  _playReviewInfo.reset();
  sdk::IReview* review = _reviewManager ? _reviewManager : &sdk::Services::Review();
  Life life = life_;
  co_await engine::NextFrame{};
  if (!Alive(life)) co_return;
  struct Answer {
    bool done = false;
    bool ok = false;
  };
  auto answer = std::make_shared<Answer>();
  review->LaunchReviewFlow(info, [answer](bool ok) {
    answer->done = true;
    answer->ok = ok;
  });
  auto answered = [answer] { return answer->done; };
  co_await engine::WaitUntil{answered};
  if (!answer->ok) OpenStorePage();
}

void PluginSystem::OpenStorePage() {
  const std::string& url = googleStoreURL.empty() ? sdk::Services::settings().storePageUrl : googleStoreURL;
  if (url.empty()) {
    KvLog::LogWarning("PluginSystem: no store page in the build settings");
    return;
  }
  engine::Application::OpenURL(url);
}

// ---- Pause

void PluginSystem::OnApplicationPause(bool pause) {
  if (!pause) return;
  // Every step below needs all three; a pause without them leaves the save file as it is.
  auto* root = GameRoot::Instance();
  if (!root) {
    KvLog::LogError("GameRoot is Null");
    return;
  }
  UserDataSystem* user = &root->UserData();
  IUserDataMode* mode = user->CurMode.get();
  if (!mode) {
    KvLog::LogError("CurMode is Null");
    return;
  }
  mode->LastLoginTime(TimeSystem::GetCurTime());
  if (auto village = root->InGameSystem().GetInGame<InGameTycoon>()) {
    if (village->curInGameStage) {
      if (auto* battle = village->curInGameStage->ingameBattle.get()) battle->SaveBattle(true);
    }
  }
  user->Save(true);
  Kestovar::LocalPushScheduler::ScheduleAll();
}
