#pragma once
#include <memory>

#include "sdk/Settings.h"

namespace sdk {

class IAds;
class IAnalytics;
class IAttribution;
class IPlatformAccounts;
class IAuth;
class ICloudStore;
class IRemoteConfig;
class IPush;
class IReview;
class ILocalNotifications;
class IPerformance;
class INativeBridge;
class IStore;

// One client of each kind. An empty entry gets the local backend.
struct Backends {
  std::shared_ptr<IAds> ads;
  std::shared_ptr<IAnalytics> analytics;
  std::shared_ptr<IAttribution> attribution;
  std::shared_ptr<IPlatformAccounts> accounts;
  std::shared_ptr<IAuth> auth;
  std::shared_ptr<ICloudStore> cloud;
  std::shared_ptr<IRemoteConfig> remoteConfig;
  std::shared_ptr<IPush> push;
  std::shared_ptr<IReview> review;
  std::shared_ptr<ILocalNotifications> notifications;
  std::shared_ptr<IPerformance> performance;
  std::shared_ptr<INativeBridge> native;
  std::shared_ptr<IStore> store;
};

// Where the game finds its outside clients. Until something is installed, the first use installs the
// local backends with empty settings. Tearing the engine down forgets the installed set and drops
// every answer still pending.
struct Services {
  static IAds& Ads();
  static IAnalytics& Analytics();
  static IAttribution& Attribution();
  static IPlatformAccounts& Accounts();
  static IAuth& Auth();
  static ICloudStore& Cloud();
  static IRemoteConfig& RemoteConfig();
  static IPush& Push();
  static IReview& Review();
  static ILocalNotifications& Notifications();
  static IPerformance& Performance();
  static INativeBridge& Native();
  static IStore& Store();
  static const Settings& settings();

  static void InstallLocal(Settings settings);
  static void Install(Backends backends, Settings settings = {});
  // Forgets the installed clients and drops pending answers.
  static void Reset();
  static bool installed();
};

}  // namespace sdk
