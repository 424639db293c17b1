#pragma once
#include <deque>

#include "sdk/AdUnitState.h"
#include "sdk/IAds.h"
#include "sdk/testing/ScriptedBackend.h"

namespace sdk::testing {

struct AdLoad {
  bool loaded = true;
  int errorCode = 0;
  static AdLoad Loaded() { return {}; }
  static AdLoad LoadFailed(int code) { return {false, code}; }
};

// How a show ends (AdEnding gives the events of each ending).
struct AdShow {
  AdEnding kind = AdEnding::Watched;
  int errorCode = -1;  // DisplayFailed
  double revenue = 0;  // sent with "revenue paid"
  static AdShow Watch(double revenue = 0) { return {AdEnding::Watched, -1, revenue}; }
  static AdShow CloseWithoutReward() { return {AdEnding::ClosedWithoutReward, -1, 0}; }
  static AdShow CloseThenReward(double revenue = 0) { return {AdEnding::ClosedThenRewarded, -1, revenue}; }
  static AdShow FailToDisplay(int code) { return {AdEnding::DisplayFailed, code, 0}; }
};

// Advertisements whose outcomes the test writes. Without a scripted show outcome a ready unit is
// watched and one that is not ready fails to display (code -1), as locally.
class ScriptedAds final : public IAds, public ScriptedBackend {
 public:
  void Initialize(const std::string& sdkKey) override;
  void LoadRewarded(const std::string& unit) override;
  bool IsRewardedReady(const std::string& unit) const override;
  void ShowRewarded(const std::string& unit, const std::string& placement = {}) override;
  void LoadInterstitial(const std::string& unit) override;
  bool IsInterstitialReady(const std::string& unit) const override;
  void ShowInterstitial(const std::string& unit) override;

  // PushNever / SetDefaultNever: the client never reports itself initialised.
  Script<bool> initialize{true};
  Script<AdLoad> rewardedLoads, interstitialLoads;
  std::deque<AdShow> rewardedShows, interstitialShows;
  std::string networkName = "scripted";

  void SetRewardedReady(const std::string& unit, bool ready);
  void SetInterstitialReady(const std::string& unit, bool ready);

 private:
  void Load(AdFormat format, const std::string& unit);
  void Show(AdFormat format, const std::string& unit, const std::string& placement);
  AdUnitState units_{*this};
};

}  // namespace sdk::testing
