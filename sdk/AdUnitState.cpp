/*
 * Keeps which ad units are loaded, one set per format, and raises the client's events for loads
 * and shows. Loaded marks a unit ready, TakeReady uses it up, and Shown reports the ending. Shown
 * does not touch the sets, so the caller has to take the unit itself.
 */
#include "sdk/AdUnitState.h"

#include <utility>

namespace sdk {

std::set<std::string>& AdUnitState::Ready(AdFormat format) {
  return format == AdFormat::Rewarded ? rewardedReady_ : interstitialReady_;
}

bool AdUnitState::IsReady(AdFormat format, const std::string& unit) const {
  // The choice of set is repeated here because Ready is not const.
  return (format == AdFormat::Rewarded ? rewardedReady_ : interstitialReady_).count(unit) > 0;
}

void AdUnitState::SetReady(AdFormat format, const std::string& unit, bool ready) {
  if (ready)
    Ready(format).insert(unit);
  else
    Ready(format).erase(unit);
}

bool AdUnitState::TakeReady(AdFormat format, const std::string& unit) {
  // Erase returns how many entries it removed, so the test and the taking are one step: the first
  // call for a loaded unit gives true, a second gives false.
  return Ready(format).erase(unit) > 0;
}

void AdUnitState::Loaded(AdFormat format, const std::string& unit, const AdInfo& info) {
  // Marked before the event, so a listener that asks IsReady or shows the ad at once finds it
  // loaded.
  Ready(format).insert(unit);
  (format == AdFormat::Rewarded ? client_.onRewardedLoaded : client_.onInterstitialLoaded).Invoke(unit, info);
}

// The ready set is left alone, so a unit that was already loaded stays ready after a failed load.
void AdUnitState::LoadFailed(AdFormat format, const std::string& unit, int errorCode) {
  (format == AdFormat::Rewarded ? client_.onRewardedLoadFailed : client_.onInterstitialLoadFailed)
      .Invoke(unit, errorCode);
}

void AdUnitState::Shown(AdFormat format, const std::string& unit, const AdInfo& info, AdEnding ending,
                        int errorCode) {
  bool rewarded = format == AdFormat::Rewarded;
  auto& displayed = rewarded ? client_.onRewardedDisplayed : client_.onInterstitialDisplayed;
  auto& revenue = rewarded ? client_.onRewardedRevenuePaid : client_.onInterstitialRevenuePaid;
  auto& hidden = rewarded ? client_.onRewardedHidden : client_.onInterstitialHidden;
  // Does nothing for interstitials, which lets both formats share the switch below.
  auto reward = [&] {
    if (rewarded) client_.onRewardReceived.Invoke(unit, info);
  };
  switch (ending) {
    case AdEnding::Watched:
      displayed.Invoke(unit, info);
      revenue.Invoke(unit, info);
      reward();
      hidden.Invoke(unit, info);
      break;
    case AdEnding::ClosedWithoutReward:
      displayed.Invoke(unit, info);
      hidden.Invoke(unit, info);
      break;
    // The reward comes after hidden here, so a listener must not take hidden as proof that no
    // reward will follow.
    case AdEnding::ClosedThenRewarded:
      displayed.Invoke(unit, info);
      revenue.Invoke(unit, info);
      hidden.Invoke(unit, info);
      reward();
      break;
    // No hidden event follows a failed display, so code waiting for the end of a show must listen
    // for this one too.
    case AdEnding::DisplayFailed:
      (rewarded ? client_.onRewardedDisplayFailed : client_.onInterstitialDisplayFailed)
          .Invoke(unit, errorCode, info);
      break;
  }
}

const char* AdUnitState::FormatName(AdFormat format) {
  return format == AdFormat::Rewarded ? "REWARDED" : "INTER";
}

AdInfo AdUnitState::Info(AdFormat format, const std::string& unit, std::string networkName,
                         std::string placement, double revenue) {
  return AdInfo{unit, FormatName(format), std::move(networkName), std::move(placement), revenue};
}

}  // namespace sdk
