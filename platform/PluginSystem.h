#pragma once
#include <functional>
#include <memory>

class KvAnalyticsProp;
class KvPlatformLoginProp;

// The facade of the platform services: it starts the outside clients, pumps the sign-in results
// each frame and saves when the application is paused.
class PluginSystem {
 public:
  PluginSystem();
  virtual ~PluginSystem();

  KvAnalyticsProp& AnalyticsProp() const { return *analyticsProp_; }
  KvPlatformLoginProp& LoginProp() const { return *loginProp_; }

  // Starts advertisements, review, performance annotation, local notifications, push messages and
  // the social platform.
  virtual void Init();
  // The first call starts the advertisement service; later calls run InitAction at once.
  virtual void InitMax(std::function<void()> InitAction = {});
  // Each frame once loading is complete.
  virtual void Update();
  // On pause: the last-login time, an immediate save, and the local notifications.
  virtual void OnApplicationPause(bool pause);

  bool maxInitialised = false;

 private:
  std::unique_ptr<KvAnalyticsProp> analyticsProp_;
  std::unique_ptr<KvPlatformLoginProp> loginProp_;
};
