/*
 * Runs the rewarded and interstitial advertisements over the shared ad client. A rewarded request
 * stores its callback in OnRewardResult, raises the loading overlay and waits until the client is
 * set up; it then shows a ready advertisement or loads one and continues from the load event.
 * Reward, load failure, display failure and closing all lead to onRewardResult, which answers the
 * request and clears it. requestCount_ and shownRequest_ tie an advertisement to its request.
 * Interstitials keep no callback and are skipped when not ready.
 */
#include "platform/KvMaxProp.h"

#include <utility>
#include <vector>

#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "core/ProjectUtility.h"
#include "core/RewardScreens.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/ShopData.h"
#include "data/tables/Localize.h"
#include "data/tables/LocalizeExtention.h"
#include "heroes_shop/ShopSystem.h"
#include "platform/KvAnalyticsProp.h"
#include "platform/PluginSystem.h"
#include "progression/QuestSystem.h"
#include "screens/Loading.h"
#include "sdk/IAds.h"
#include "sdk/Services.h"
#include "ui/popups/PopupToastmessage.h"
#include "ui/UISystem.h"

namespace {

using Life = std::weak_ptr<KvMaxProp*>;

// Gives the object back while it exists and null afterwards; delayed work and listeners go through
// this instead of keeping a plain pointer.
KvMaxProp* Alive(const Life& life) {
  auto held = life.lock();
  return held ? *held : nullptr;
}

std::string Localized(const std::string& key) {
  auto table = Kestovar::PlayerContext::Table<Kestovar::Localize>();
  // Without a loaded table the key itself is shown, so the toast still has a text.
  return table ? Kestovar::LocalizeExtention::GetString(*table, key) : key;
}

bool IsAdsFree() {
  // Without a root the player counts as not free of advertisements.
  auto* root = GameRoot::Instance();
  return root && root->ShopSystem().IsAdsFree.Value();
}

}  // namespace

KvMaxProp::KvMaxProp(PluginSystem& owner) : owner_(owner), life_(std::make_shared<KvMaxProp*>(this)) {}

KvMaxProp::~KvMaxProp() = default;

void KvMaxProp::TakeSettings(const sdk::Settings& settings) {
  // The listeners compare unit ids with these members when an event arrives, so they follow a
  // later change without being registered again.
  adRewardUnitId = settings.adRewardedUnitId;
  adInterstitialUnitId = settings.adInterstitialUnitId;
}

// ---- Rewarded

void KvMaxProp::ShowRewardAD(AdRewardType type, std::function<void(bool)> onResult) {
  // A new request would take the place of one still waiting, whose caller would then never hear
  // back and stay stuck: that caller learns first that its advertisement did not come (no toast, the
  // new request goes on). A callback that asks again in turn is answered the same way.
  while (OnRewardResult) {
    // The member is emptied before the call, so a callback that makes a new request finds the
    // place free and cannot be answered twice.
    auto earlier = std::move(OnRewardResult);
    OnRewardResult = nullptr;
    earlier(false);
  }
  // Each request gets its own number; onRewardResult and ShowReadyRewarded compare it to tell a
  // new request from the one they were handling.
  ++requestCount_;
  auto* root = GameRoot::Instance();
  if (auto* loading = root ? root->Loading.get() : nullptr) loading->Show(false);
  // An empty callback still makes a request that completes, so the overlay comes down again.
  OnRewardResult = onResult ? std::move(onResult) : [](bool) {};
  adType = type;
  if (auto* mode = Kestovar::PlayerContext::Mode()) {
    // Counts requests, not views: it goes up even if no advertisement can be shown afterwards.
    if (const auto& shop = mode->ShopData()) shop->Adcountproperty.Value(shop->Adcountproperty.Value() + 1);
  }
  // A player free of advertisements gets the reward at once, with the same shop and quest counting
  // as a watched one. The "m_ads_reward" event is not sent on this path, because only
  // OnRewardReceived sends it.
  if (IsAdsFree()) {
    onRewardResult(true);
    return;
  }
  Life life = life_;
  // The rest runs when the owner reports the client set up, which may be after this object is
  // gone, hence the weak token in place of this.
  owner_.InitMax([life] {
    if (auto* self = Alive(life)) self->ShowReadyRewarded();
  });
}

void KvMaxProp::ShowReadyRewarded() {
  // One show per request: a second one (two set-ups waiting on the ad client, or a load arriving
  // while the advertisement is up) would fail to display and fail the request with it.
  if (!OnRewardResult || shownRequest_ == requestCount_) return;
  auto& ads = sdk::Services::Ads();
  if (ads.IsRewardedReady(adRewardUnitId)) {
    // Marked before the show call, so an event raised from within that call already finds the
    // request marked as shown.
    shownRequest_ = requestCount_;
    ads.ShowRewarded(adRewardUnitId);
    return;
  }
  // The request stays open meanwhile: OnRewardedLoaded comes back here once the advertisement
  // arrives, and a failed load answers it with false.
  LoadRewardedAd();
}

void KvMaxProp::onRewardResult(bool success) {
  // The first result settles the request and later ones find no callback, so a reward followed by
  // the closing event neither counts twice nor shows the failure toast.
  if (!OnRewardResult) return;
  auto* root = GameRoot::Instance();
  if (success) {
    if (root) {
      root->ShopSystem().AddADCount();
      root->QuestSystem().AddRewardAdsCount();
      root->QuestSystem().AddDailyQuestValue(DailyQuestType::SP_RewardAds, 1);
    }
  } else if (root) {
    root->UISystem().OpenUI<Kestovar::PopupToastmessage>(
        [](Kestovar::PopupToastmessage& toast) { toast.ShowToast(Localized("str_toast_no_ads")); });
  }
  // Taken out before it runs, because the callback may call ShowRewardAD again and store a new one
  // in the same member.
  auto callback = std::move(OnRewardResult);
  OnRewardResult = nullptr;
  // Suppose request 7 is being answered: if its callback starts request 8, the numbers differ
  // below and the overlay and adType are left to request 8.
  const unsigned request = requestCount_;
  callback(success);
  // A callback that asked for the next advertisement keeps the overlay up and its kind in place.
  if (requestCount_ != request) return;
  // Fetched again because the callback may have changed or removed the root since the start of
  // this method.
  root = GameRoot::Instance();
  if (auto* loading = root ? root->Loading.get() : nullptr) loading->Hide(true, 0);
  adType = AdRewardType::None;
}

void KvMaxProp::OnRewardedLoaded() {
  // A load with nobody waiting shows nothing; the advertisement simply stays ready for the next
  // request.
  if (OnRewardResult) ShowReadyRewarded();
}

void KvMaxProp::OnRewardReceived() {
  if (!ShownForThisRequest()) return;
  // The event must go out before onRewardResult, which resets adType or lets the callback's next
  // request replace it.
  if (adType != AdRewardType::None) {
    int stage = Kestovar::PlayerContext::LastPlayMainStageNum();
    auto& screens = Kestovar::RewardScreens::Current();
    // The page check is optional, so it is tested for being set first; on the subjugation page a
    // fixed stage number is logged in place of the last main stage.
    if (screens.IsSubjugationPage && screens.IsSubjugationPage())
      stage = ProjectUtility::SUBJUGATION_LOG_STAGE;
    std::vector<KvParameter> args;
    args.emplace_back("stage", stage);
    args.emplace_back("idx", static_cast<int>(adType));
    owner_.AnalyticsProp().AllEvent(IngameEventType::None, "m_ads_reward", args);
  }
  onRewardResult(true);
}

void KvMaxProp::InitializeRewardedAds() {
  auto& ads = sdk::Services::Ads();
  // Listeners are added once, since a second set would handle each event twice. A repeated call
  // only asks for another load.
  if (!rewardedListening_) {
    rewardedListening_ = true;
    Life life = life_;
    // Only this wrapper's unit, and only while the wrapper is there.
    auto mine = [life](const std::string& unit) -> KvMaxProp* {
      auto* self = Alive(life);
      return self && unit == self->adRewardUnitId ? self : nullptr;
    };
    ads.onRewardedLoaded.AddListener([mine](const std::string& unit, const sdk::AdInfo&) {
      if (auto* self = mine(unit)) self->OnRewardedLoaded();
    });
    // A failed load answers the waiting request at once, without waiting for the retry; with no
    // request open that step does nothing. The retry looks the object up again because it may
    // vanish during the delay.
    ads.onRewardedLoadFailed.AddListener([mine, life](const std::string& unit, int) {
      auto* self = mine(unit);
      if (!self) return;
      self->onRewardResult(false);
      AfterReloadDelay([life] {
        if (auto* again = Alive(life)) again->LoadRewardedAd();
      });
    });
    // The unit is loaded again whether or not a request was answered, so that the next one can
    // find an advertisement ready.
    ads.onRewardedDisplayFailed.AddListener([mine](const std::string& unit, int, const sdk::AdInfo&) {
      auto* self = mine(unit);
      if (!self) return;
      if (self->ShownForThisRequest()) self->onRewardResult(false);
      self->LoadRewardedAd();
    });
    // Closing without a reward counts as failure. After a reward the callback is already gone, so
    // this only loads the next advertisement.
    ads.onRewardedHidden.AddListener([mine](const std::string& unit, const sdk::AdInfo&) {
      auto* self = mine(unit);
      if (!self) return;
      if (self->ShownForThisRequest()) self->onRewardResult(false);
      self->LoadRewardedAd();
    });
    ads.onRewardReceived.AddListener([mine](const std::string& unit, const sdk::AdInfo&) {
      if (auto* self = mine(unit)) self->OnRewardReceived();
    });
    ads.onRewardedRevenuePaid.AddListener([mine](const std::string& unit, const sdk::AdInfo& info) {
      if (auto* self = mine(unit)) self->SendImpression(info);
    });
  }
  LoadRewardedAd();
}

void KvMaxProp::LoadRewardedAd() {
  sdk::Services::Ads().LoadRewarded(adRewardUnitId);
}

// ---- Interstitial

void KvMaxProp::InitializeInterstitialAds() {
  auto& ads = sdk::Services::Ads();
  // Same single registration as for the rewarded unit, but no load or display failure is reported
  // to a caller: both just lead to another load.
  if (!interstitialListening_) {
    interstitialListening_ = true;
    Life life = life_;
    auto mine = [life](const std::string& unit) -> KvMaxProp* {
      auto* self = Alive(life);
      return self && unit == self->adInterstitialUnitId ? self : nullptr;
    };
    ads.onInterstitialLoadFailed.AddListener([mine, life](const std::string& unit, int) {
      if (!mine(unit)) return;
      // Waiting before the retry keeps a lasting failure, such as no connection, from turning into
      // an unbroken run of load calls.
      AfterReloadDelay([life] {
        if (auto* again = Alive(life)) again->LoadInterstitial();
      });
    });
    ads.onInterstitialDisplayFailed.AddListener([mine](const std::string& unit, int, const sdk::AdInfo&) {
      if (auto* self = mine(unit)) self->LoadInterstitial();
    });
    ads.onInterstitialHidden.AddListener([mine](const std::string& unit, const sdk::AdInfo&) {
      if (auto* self = mine(unit)) self->LoadInterstitial();
    });
    ads.onInterstitialRevenuePaid.AddListener([mine](const std::string& unit, const sdk::AdInfo& info) {
      if (auto* self = mine(unit)) self->SendImpression(info);
    });
  }
  LoadInterstitial();
}

void KvMaxProp::LoadInterstitial() {
  sdk::Services::Ads().LoadInterstitial(adInterstitialUnitId);
}

void KvMaxProp::ShowInterstitialAD(int) {
  if (IsAdsFree()) return;
  Life life = life_;
  // The ready check must wait for the client's set-up. If nothing is ready the call ends without
  // loading or counting; otherwise the view is counted as soon as the show call has been made.
  owner_.InitMax([life] {
    auto* self = Alive(life);
    if (!self) return;
    auto& ads = sdk::Services::Ads();
    if (!ads.IsInterstitialReady(self->adInterstitialUnitId)) return;
    ads.ShowInterstitial(self->adInterstitialUnitId);
    if (auto* root = GameRoot::Instance()) root->ShopSystem().AddADCount();
  });
}

// ---- Both formats

void KvMaxProp::SendImpression(const sdk::AdInfo& info) const {
  // Both formats report paid impressions here, to all analytics senders; the revenue goes out as
  // the client gave it, labelled as US dollars.
  std::vector<KvParameter> args;
  args.emplace_back("ad_format", info.format);
  args.emplace_back("ad_source", info.networkName);
  args.emplace_back("ad_platform", sdk::Services::settings().adPlatformName);
  args.emplace_back("ad_unit_name", info.unitId);
  args.emplace_back("value", info.revenue);
  args.emplace_back("currency", std::string("USD"));
  owner_.AnalyticsProp().AllEvent(IngameEventType::None, "ad_impression", args);
}

void KvMaxProp::AfterReloadDelay(std::function<void()> fn) {
  auto* root = GameRoot::Instance();
  // The delay runs on the root, so without one fn is dropped and that retry does not happen.
  if (!root) {
    KvLog::LogWarning("KvMaxProp: no root to wait on; the advertisement is not loaded again");
    return;
  }
  root->WaitTimeAndCallback(ReloadDelaySeconds, std::move(fn));
}
