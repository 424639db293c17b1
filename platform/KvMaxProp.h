#pragma once
#include <functional>
#include <memory>
#include <string>

class PluginSystem;
namespace sdk {
struct AdInfo;
struct Settings;
}  // namespace sdk

// The advertisement wrapper: one rewarded advertisement per request with a result callback (at once
// for an ads-free player), the interstitial set-up and its reloads, an empty banner part, and an
// "ad_impression" event for every revenue report. The loading overlay is up while a request waits.
class KvMaxProp {
 public:
  // The place asking for the advertisement; its value is the "idx" of "m_ads_reward".
  enum class AdRewardType : int {
    None = -1,
    Adfly = 0,
    FarmBooster = 1,
    HeroUpgradeOptionFix = 2,
    HeroGachaNormal = 3,
    HeroGachaSpecial = 4,
    OfflineRewardDouble = 5,
    Subjugation = 6,
    DailyShop = 7,
    FarmGemFarming = 8,
    DailyQuest = 9,
    SubjugationRevival = 10,
    DailyDungeon = 11,
    DailyDungeonResult = 12,
  };
  // Game seconds before a unit whose load failed asks again.
  static constexpr float ReloadDelaySeconds = 64;

  // `owner` is the facade that owns this wrapper; its InitMax starts the ad client.
  explicit KvMaxProp(PluginSystem& owner);
  ~KvMaxProp();
  KvMaxProp(const KvMaxProp&) = delete;
  KvMaxProp& operator=(const KvMaxProp&) = delete;

  std::string adInterstitialUnitId;
  std::string adRewardUnitId;
  std::string adBannerUnitId;
  // The callback of the request in progress; empty when none is.
  std::function<void(bool)> OnRewardResult;
  AdRewardType adType = AdRewardType::None;

  // The unit ids of the build settings.
  void TakeSettings(const sdk::Settings& settings);

  // One rewarded advertisement of that kind; onResult is called once, true when the reward was
  // earned (or the player is ads-free), false otherwise.
  void ShowRewardAD(AdRewardType type, std::function<void(bool)> onResult);
  // The one way a request completes; nothing when none is in progress.
  void onRewardResult(bool success);

  // Listen to each format's events and load a first advertisement (the facade calls these once the
  // ad client is ready, interstitials first).
  void InitializeRewardedAds();
  void InitializeInterstitialAds();
  void LoadRewardedAd();
  void LoadInterstitial();
  // Shows a ready interstitial unless the player is ads-free; idx is not read.
  void ShowInterstitialAD(int idx);

  // There is no banner.
  void InitializeBannerAds() {}
  void HideBannerAD() {}

 private:
  void ShowReadyRewarded();
  void OnRewardedLoaded();
  void OnRewardReceived();
  // The events of a show answer the request it was shown for; a request made after it (from a
  // callback, or in place of one still waiting) waits for its own advertisement.
  bool ShownForThisRequest() const { return shownRequest_ == requestCount_; }
  void SendImpression(const sdk::AdInfo& info) const;
  // Runs fn after the reload delay in game time, on the root.
  static void AfterReloadDelay(std::function<void()> fn);

  PluginSystem& owner_;
  // The client's events outlive this wrapper; the handlers check that it is still there.
  std::shared_ptr<KvMaxProp*> life_;
  // Counts requests, so that a completion can tell whether its callback started the next one.
  unsigned requestCount_ = 0;
  // The request whose advertisement was last shown: one request never shows two.
  unsigned shownRequest_ = 0;
  bool rewardedListening_ = false;
  bool interstitialListening_ = false;
};
