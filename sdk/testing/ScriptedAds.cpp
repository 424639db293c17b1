/*
 * Plays the advertisement client for tests. The rewarded and interstitial methods funnel into Load
 * and Show, which choose the script by format, and the result reaches units_ as a delayed answer.
 * Readiness is kept in units_, per format and unit.
 */
#include "sdk/testing/ScriptedAds.h"

namespace sdk::testing {

void ScriptedAds::Initialize(const std::string& sdkKey) {
  Record("Initialize", {sdkKey});
  // Only the presence of an outcome counts, not its value: an empty one means onInitialized is not
  // raised.
  if (initialize.Next()) Reply([this] { onInitialized.Invoke(); });
}

void ScriptedAds::Load(AdFormat format, const std::string& unit) {
  bool rewarded = format == AdFormat::Rewarded;
  Record(rewarded ? "LoadRewarded" : "LoadInterstitial", {unit});
  // The choice yields a reference to the member script, so Next really removes the outcome from
  // it.
  auto outcome = (rewarded ? rewardedLoads : interstitialLoads).Next();
  if (!outcome) return;
  Reply([this, format, unit, o = *outcome] {
    if (o.loaded)
      units_.Loaded(format, unit, AdUnitState::Info(format, unit, networkName));
    else
      units_.LoadFailed(format, unit, o.errorCode);
  });
}

void ScriptedAds::Show(AdFormat format, const std::string& unit, const std::string& placement) {
  bool rewarded = format == AdFormat::Rewarded;
  if (rewarded)
    Record("ShowRewarded", {unit, placement});
  else
    Record("ShowInterstitial", {unit});
  auto& shows = rewarded ? rewardedShows : interstitialShows;
  // TakeReady runs on every show, even when a scripted ending then replaces the result. With no
  // script, a unit that is not ready ends in FailToDisplay(-1); with Watch(0.5) queued, the same
  // unit is watched and pays 0.5.
  AdShow o = units_.TakeReady(format, unit) ? AdShow::Watch() : AdShow::FailToDisplay(-1);
  if (!shows.empty()) {
    o = shows.front();
    shows.pop_front();
  }
  Reply([this, format, unit, placement, o] {
    units_.Shown(format, unit, AdUnitState::Info(format, unit, networkName, placement, o.revenue), o.kind,
                 o.errorCode);
  });
}

void ScriptedAds::LoadRewarded(const std::string& unit) {
  Load(AdFormat::Rewarded, unit);
}
void ScriptedAds::LoadInterstitial(const std::string& unit) {
  Load(AdFormat::Interstitial, unit);
}
void ScriptedAds::ShowRewarded(const std::string& unit, const std::string& placement) {
  Show(AdFormat::Rewarded, unit, placement);
}
void ScriptedAds::ShowInterstitial(const std::string& unit) {
  Show(AdFormat::Interstitial, unit, {});
}
bool ScriptedAds::IsRewardedReady(const std::string& unit) const {
  return units_.IsReady(AdFormat::Rewarded, unit);
}
bool ScriptedAds::IsInterstitialReady(const std::string& unit) const {
  return units_.IsReady(AdFormat::Interstitial, unit);
}

// Takes effect at once and leaves no entry in the call record.
void ScriptedAds::SetRewardedReady(const std::string& unit, bool ready) {
  units_.SetReady(AdFormat::Rewarded, unit, ready);
}

void ScriptedAds::SetInterstitialReady(const std::string& unit, bool ready) {
  units_.SetReady(AdFormat::Interstitial, unit, ready);
}

}  // namespace sdk::testing
