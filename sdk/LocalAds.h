#pragma once
#include <string>

#include "sdk/AdUnitState.h"
#include "sdk/Answer.h"
#include "sdk/IAds.h"

namespace sdk {

// Advertisements on the desktop: every load succeeds and every show of a loaded unit is watched to the
// end, as for a player who never sees advertisements.
class LocalAds final : public IAds {
 public:
  void Initialize(const std::string& sdkKey) override;
  void LoadRewarded(const std::string& unit) override;
  bool IsRewardedReady(const std::string& unit) const override;
  void ShowRewarded(const std::string& unit, const std::string& placement = {}) override;
  void LoadInterstitial(const std::string& unit) override;
  bool IsInterstitialReady(const std::string& unit) const override;
  void ShowInterstitial(const std::string& unit) override;

  static constexpr int NotReadyError = -1;
  static constexpr const char* NetworkName = "local";

 private:
  void Load(AdFormat format, const std::string& unit);
  void Show(AdFormat format, const std::string& unit, const std::string& placement);
  AdUnitState units_{*this};
  Answer answer_;
};

}  // namespace sdk
