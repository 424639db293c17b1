#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "sdk/IReview.h"

class KvMaxProp;
class KvAnalyticsProp;
class KvPlatformLoginProp;
class KvFirebaseDataProp;
class KvTapjoyProp;
namespace sdk {
class IPerformance;
}

// The facade of the platform services, the one way the game reaches the outside clients: it starts
// them, owns the advertisement, analytics, sign-in and cloud-save wrappers, pumps the sign-in each
// frame, asks for the in-app review and, when the application is paused, saves and leaves the
// reminders on the device.
class PluginSystem {
 public:
  PluginSystem();
  virtual ~PluginSystem();
  PluginSystem(const PluginSystem&) = delete;
  PluginSystem& operator=(const PluginSystem&) = delete;

  // The game's store page (from the build settings; taken by Init).
  static std::string googleStoreURL;

  KvMaxProp& ADProp() const { return *adProp_; }
  KvAnalyticsProp& AnalyticsProp() const { return *analyticsProp_; }
  KvPlatformLoginProp& LoginProp() const { return *loginProp_; }
  KvFirebaseDataProp& DataProp() const { return *dataProp_; }
  // The offer wall is never assigned.
  engine::Ref<KvTapjoyProp> TapjoyProp;
  // The in-app review client, once Init has started the review request.
  sdk::IReview* _reviewManager = nullptr;
  // What the one review request of the run gave; a launch uses it up.
  std::optional<sdk::ReviewInfo> _playReviewInfo;
  // The performance-annotation client, once Init has started it.
  sdk::IPerformance* tuner = nullptr;
  // The social client reported its initialisation and the app was activated.
  bool IsInitFacebook = false;
  // The ad client's initialisation has been asked for.
  bool initMax = false;

  // Starts every client, in this order: advertisements, the review request (one frame later),
  // performance annotation, the notification channel, push messages, the analytics dependency check,
  // the social client.
  virtual void Init();
  // The first call starts the ad client; once it reports itself ready the interstitial and the
  // rewarded units are set up, attribution starts, and that call's onReady runs. Every later call runs
  // its onReady at once, even while the first is still waiting.
  virtual void InitMax(std::function<void()> onReady = {});
  // Each frame once loading is complete.
  virtual void Update();
  // The in-app review with the info of the run's review request, else the store page.
  virtual void StartReview();
  // On pause: the last-login time, a running battle's army, an immediate save, then the reminders.
  virtual void OnApplicationPause(bool pause);

  // The social client's answer to its initialisation.
  void InitCallback();
  // The social client tells whether the game is shown: hidden stops time, shown restores the time
  // scale the game had when it was hidden.
  void OnGameShown(bool isGameShown);
  // Push messages are not used.
  void OnTokenReceived(const std::string& token) { (void)token; }
  void OnMessageReceived(const std::string& data) { (void)data; }
  void InitTapjoyCallbackMgr() {}

  // The review request and the review launch, run on the root.
  engine::Routine ReviewInProgressBefore();
  engine::Routine ReviewInProgressAfter();

 private:
  static void OpenStorePage();

  std::unique_ptr<KvMaxProp> adProp_;
  std::unique_ptr<KvAnalyticsProp> analyticsProp_;
  std::unique_ptr<KvPlatformLoginProp> loginProp_;
  std::unique_ptr<KvFirebaseDataProp> dataProp_;
  // The time scale the game had when the social client last said it was hidden.
  std::optional<float> hiddenTimeScale_;
  // Client callbacks may come after this facade is gone; they check it is still here.
  std::shared_ptr<PluginSystem*> life_;
};
