#include "sdk/LocalAds.h"

namespace sdk {

namespace {
AdInfo Info(const std::string& unit, const char* format, const std::string& placement = {}) {
  return AdInfo{unit, format, "local", placement, 0};
}
}  // namespace

void LocalAds::Initialize(const std::string&) {
  answer_.Later([this] { onInitialized.Invoke(); });
}

void LocalAds::LoadRewarded(const std::string& unit) {
  answer_.Later([this, unit] {
    rewardedReady_.insert(unit);
    onRewardedLoaded.Invoke(unit, Info(unit, "REWARDED"));
  });
}

bool LocalAds::IsRewardedReady(const std::string& unit) const {
  return rewardedReady_.count(unit) > 0;
}

void LocalAds::ShowRewarded(const std::string& unit, const std::string& placement) {
  AdInfo info = Info(unit, "REWARDED", placement);
  // A shown advertisement is used up at once, so a second show in the same frame fails.
  if (rewardedReady_.erase(unit) == 0) {
    answer_.Later([this, unit, info] { onRewardedDisplayFailed.Invoke(unit, NotReadyError, info); });
    return;
  }
  // The reward comes before the close, so the close finds the request already answered.
  answer_.Later([this, unit, info] {
    onRewardedDisplayed.Invoke(unit, info);
    onRewardedRevenuePaid.Invoke(unit, info);
    onRewardReceived.Invoke(unit, info);
    onRewardedHidden.Invoke(unit, info);
  });
}

void LocalAds::LoadInterstitial(const std::string& unit) {
  answer_.Later([this, unit] {
    interstitialReady_.insert(unit);
    onInterstitialLoaded.Invoke(unit, Info(unit, "INTER"));
  });
}

bool LocalAds::IsInterstitialReady(const std::string& unit) const {
  return interstitialReady_.count(unit) > 0;
}

void LocalAds::ShowInterstitial(const std::string& unit) {
  AdInfo info = Info(unit, "INTER");
  if (interstitialReady_.erase(unit) == 0) {
    answer_.Later([this, unit, info] { onInterstitialDisplayFailed.Invoke(unit, NotReadyError, info); });
    return;
  }
  answer_.Later([this, unit, info] {
    onInterstitialDisplayed.Invoke(unit, info);
    onInterstitialRevenuePaid.Invoke(unit, info);
    onInterstitialHidden.Invoke(unit, info);
  });
}

}  // namespace sdk
