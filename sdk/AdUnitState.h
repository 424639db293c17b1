#pragma once
#include <set>
#include <string>

#include "sdk/IAds.h"

namespace sdk {

enum class AdFormat { Rewarded, Interstitial };

// How a show ends, and the events that report it in order. Interstitials have no reward, so their
// Watched and ClosedThenRewarded both end in displayed, revenue paid, hidden.
enum class AdEnding {
  Watched,              // displayed, revenue paid, reward received, hidden
  ClosedWithoutReward,  // displayed, hidden
  ClosedThenRewarded,   // displayed, revenue paid, hidden, reward received
  DisplayFailed,        // display failed
};

// What an advertisement client keeps and how it reports, whoever decides the outcomes: the loaded
// units of each format (a show uses its unit up at once) and the events that close a load or a show.
// Shared by the local and the scripted backends, so the two keep the same rules.
class AdUnitState {
 public:
  explicit AdUnitState(IAds& client) : client_(client) {}
  AdUnitState(const AdUnitState&) = delete;
  AdUnitState& operator=(const AdUnitState&) = delete;

  bool IsReady(AdFormat format, const std::string& unit) const;
  void SetReady(AdFormat format, const std::string& unit, bool ready);
  // Uses a loaded unit up; false when it was not ready.
  bool TakeReady(AdFormat format, const std::string& unit);

  // A load answered: the unit becomes ready and "loaded" is raised.
  void Loaded(AdFormat format, const std::string& unit, const AdInfo& info);
  void LoadFailed(AdFormat format, const std::string& unit, int errorCode);
  // A show answered: the events of its ending (the error code goes with DisplayFailed).
  void Shown(AdFormat format, const std::string& unit, const AdInfo& info, AdEnding ending, int errorCode);

  // "REWARDED" or "INTER", as the mediation names the formats.
  static const char* FormatName(AdFormat format);
  static AdInfo Info(AdFormat format, const std::string& unit, std::string networkName,
                     std::string placement = {}, double revenue = 0);

 private:
  std::set<std::string>& Ready(AdFormat format);
  IAds& client_;
  std::set<std::string> rewardedReady_, interstitialReady_;
};

}  // namespace sdk
