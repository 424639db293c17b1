#include "sdk/LocalAds.h"

namespace sdk {

void LocalAds::Initialize(const std::string&) {
  answer_.Later([this] { onInitialized.Invoke(); });
}

void LocalAds::Load(AdFormat format, const std::string& unit) {
  answer_.Later(
      [this, format, unit] { units_.Loaded(format, unit, AdUnitState::Info(format, unit, NetworkName)); });
}

void LocalAds::Show(AdFormat format, const std::string& unit, const std::string& placement) {
  AdInfo info = AdUnitState::Info(format, unit, NetworkName, placement);
  // A shown advertisement is used up at once, so a second show in the same frame fails. A watched one
  // brings its reward before the close, so the close finds the request already answered.
  AdEnding ending = units_.TakeReady(format, unit) ? AdEnding::Watched : AdEnding::DisplayFailed;
  answer_.Later(
      [this, format, unit, info, ending] { units_.Shown(format, unit, info, ending, NotReadyError); });
}

void LocalAds::LoadRewarded(const std::string& unit) {
  Load(AdFormat::Rewarded, unit);
}

bool LocalAds::IsRewardedReady(const std::string& unit) const {
  return units_.IsReady(AdFormat::Rewarded, unit);
}

void LocalAds::ShowRewarded(const std::string& unit, const std::string& placement) {
  Show(AdFormat::Rewarded, unit, placement);
}

void LocalAds::LoadInterstitial(const std::string& unit) {
  Load(AdFormat::Interstitial, unit);
}

bool LocalAds::IsInterstitialReady(const std::string& unit) const {
  return units_.IsReady(AdFormat::Interstitial, unit);
}

void LocalAds::ShowInterstitial(const std::string& unit) {
  Show(AdFormat::Interstitial, unit, {});
}

}  // namespace sdk
