#include "sdk/testing/ScriptedAds.h"

namespace sdk::testing {

void ScriptedAds::Initialize(const std::string& sdkKey) {
  Record("Initialize", {sdkKey});
  if (initialize.Next()) Reply([this] { onInitialized.Invoke(); });
}

void ScriptedAds::Load(const std::string& unit, bool rewarded) {
  Record(rewarded ? "LoadRewarded" : "LoadInterstitial", {unit});
  auto outcome = (rewarded ? rewardedLoads : interstitialLoads).Next();
  if (!outcome) return;
  Reply([this, unit, rewarded, o = *outcome] {
    AdInfo info{unit, rewarded ? "REWARDED" : "INTER", networkName, {}, 0};
    if (o.loaded) {
      (rewarded ? rewardedReady_ : interstitialReady_).insert(unit);
      (rewarded ? onRewardedLoaded : onInterstitialLoaded).Invoke(unit, info);
    } else {
      (rewarded ? onRewardedLoadFailed : onInterstitialLoadFailed).Invoke(unit, o.errorCode);
    }
  });
}

void ScriptedAds::Show(const std::string& unit, const std::string& placement, bool rewarded) {
  if (rewarded)
    Record("ShowRewarded", {unit, placement});
  else
    Record("ShowInterstitial", {unit});
  auto& ready = rewarded ? rewardedReady_ : interstitialReady_;
  auto& shows = rewarded ? rewardedShows : interstitialShows;
  bool wasReady = ready.erase(unit) > 0;
  AdShow o = wasReady ? AdShow::Watch() : AdShow::FailToDisplay(-1);
  if (!shows.empty()) {
    o = shows.front();
    shows.pop_front();
  }
  Reply([this, unit, placement, rewarded, o] {
    AdInfo info{unit, rewarded ? "REWARDED" : "INTER", networkName, placement, o.revenue};
    auto& displayed = rewarded ? onRewardedDisplayed : onInterstitialDisplayed;
    auto& revenue = rewarded ? onRewardedRevenuePaid : onInterstitialRevenuePaid;
    auto& hidden = rewarded ? onRewardedHidden : onInterstitialHidden;
    auto reward = [&] {
      if (rewarded) onRewardReceived.Invoke(unit, info);
    };
    switch (o.kind) {
      case AdShow::Watched:
        displayed.Invoke(unit, info);
        revenue.Invoke(unit, info);
        reward();
        hidden.Invoke(unit, info);
        break;
      case AdShow::ClosedWithoutReward:
        displayed.Invoke(unit, info);
        hidden.Invoke(unit, info);
        break;
      case AdShow::ClosedThenRewarded:
        displayed.Invoke(unit, info);
        revenue.Invoke(unit, info);
        hidden.Invoke(unit, info);
        reward();
        break;
      case AdShow::DisplayFailed:
        (rewarded ? onRewardedDisplayFailed : onInterstitialDisplayFailed).Invoke(unit, o.errorCode, info);
        break;
    }
  });
}

void ScriptedAds::LoadRewarded(const std::string& unit) {
  Load(unit, true);
}
void ScriptedAds::LoadInterstitial(const std::string& unit) {
  Load(unit, false);
}
void ScriptedAds::ShowRewarded(const std::string& unit, const std::string& placement) {
  Show(unit, placement, true);
}
void ScriptedAds::ShowInterstitial(const std::string& unit) {
  Show(unit, {}, false);
}
bool ScriptedAds::IsRewardedReady(const std::string& unit) const {
  return rewardedReady_.count(unit) > 0;
}
bool ScriptedAds::IsInterstitialReady(const std::string& unit) const {
  return interstitialReady_.count(unit) > 0;
}

void ScriptedAds::SetRewardedReady(const std::string& unit, bool ready) {
  if (ready)
    rewardedReady_.insert(unit);
  else
    rewardedReady_.erase(unit);
}

void ScriptedAds::SetInterstitialReady(const std::string& unit, bool ready) {
  if (ready)
    interstitialReady_.insert(unit);
  else
    interstitialReady_.erase(unit);
}

}  // namespace sdk::testing
