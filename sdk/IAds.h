#pragma once
#include <string>

#include "engine/core/Event.h"

namespace sdk {

struct AdInfo {
  std::string unitId, format, networkName, placement;
  double revenue = 0;
};

// The ad-mediation client. Every load ends in exactly one "loaded" or "load failed" event; every show
// in a "display failed" event or a sequence that ends with "hidden".
class IAds {
 public:
  virtual ~IAds() = default;
  virtual void Initialize(const std::string& sdkKey) = 0;  // -> onInitialized
  virtual void LoadRewarded(const std::string& unit) = 0;
  virtual bool IsRewardedReady(const std::string& unit) const = 0;
  virtual void ShowRewarded(const std::string& unit, const std::string& placement = {}) = 0;
  virtual void LoadInterstitial(const std::string& unit) = 0;
  virtual bool IsInterstitialReady(const std::string& unit) const = 0;
  virtual void ShowInterstitial(const std::string& unit) = 0;

  engine::Event<> onInitialized;

  engine::Event<const std::string&, const AdInfo&> onRewardedLoaded, onRewardedDisplayed, onRewardedClicked,
      onRewardedHidden, onRewardReceived, onRewardedRevenuePaid;
  engine::Event<const std::string&, int /*errorCode*/> onRewardedLoadFailed;
  engine::Event<const std::string&, int /*errorCode*/, const AdInfo&> onRewardedDisplayFailed;

  engine::Event<const std::string&, const AdInfo&> onInterstitialLoaded, onInterstitialDisplayed,
      onInterstitialClicked, onInterstitialHidden, onInterstitialRevenuePaid;
  engine::Event<const std::string&, int /*errorCode*/> onInterstitialLoadFailed;
  engine::Event<const std::string&, int /*errorCode*/, const AdInfo&> onInterstitialDisplayFailed;
};

}  // namespace sdk
