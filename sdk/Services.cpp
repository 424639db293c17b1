/*
 * Holds the one process-wide set of clients and settings and hands out references into it. Each
 * accessor goes through Ready, which installs the local clients with empty settings when nothing
 * is installed yet, so the pointers it dereferences have been filled by Install. Install replaces
 * the whole set at once. Reset empties it again, after which the next accessor starts over with
 * local clients.
 */
#include "sdk/Services.h"

#include "engine/core/Engine.h"
#include "engine/platform/Debug.h"
#include "sdk/Answer.h"
#include "sdk/LocalAds.h"
#include "sdk/LocalAnalytics.h"
#include "sdk/LocalAttribution.h"
#include "sdk/LocalAuth.h"
#include "sdk/LocalCloudStore.h"
#include "sdk/LocalNativeBridge.h"
#include "sdk/LocalNotifications.h"
#include "sdk/LocalPerformance.h"
#include "sdk/LocalPlatformAccounts.h"
#include "sdk/LocalPush.h"
#include "sdk/LocalRemoteConfig.h"
#include "sdk/LocalReview.h"
#include "sdk/LocalStore.h"

namespace sdk {

namespace {

struct State {
  Backends backends;
  Settings settings;
  bool installed = false;
};

// Both statics are built on the first call, so the reset hook is registered once however often the
// state is read or replaced.
State& Current() {
  static State s;
  // Each engine's teardown forgets the clients and their pending answers.
  static const bool registered = (engine::Engine::OnReset(&Services::Reset), true);
  (void)registered;
  return s;
}

template <class T, class Local>
void Fill(std::shared_ptr<T>& slot) {
  if (!slot) slot = std::make_shared<Local>();
}

State& Ready() {
  State& s = Current();
  // InstallLocal writes into the same static object that s refers to, so s already shows the new
  // set when it is returned.
  if (!s.installed) {
    engine::Debug::Log("Services: no clients installed; using the local ones");
    Services::InstallLocal({});
  }
  return s;
}

}  // namespace

// Nothing is merged with the earlier set: given only an ads client, this installs that one and
// twelve new local ones, even where another client was installed before.
void Services::Install(Backends b, Settings settings) {
  Fill<IAds, LocalAds>(b.ads);
  Fill<IAnalytics, LocalAnalytics>(b.analytics);
  Fill<IAttribution, LocalAttribution>(b.attribution);
  Fill<IPlatformAccounts, LocalPlatformAccounts>(b.accounts);
  Fill<IAuth, LocalAuth>(b.auth);
  Fill<ICloudStore, LocalCloudStore>(b.cloud);
  Fill<IRemoteConfig, LocalRemoteConfig>(b.remoteConfig);
  Fill<IPush, LocalPush>(b.push);
  Fill<IReview, LocalReview>(b.review);
  Fill<ILocalNotifications, LocalNotifications>(b.notifications);
  Fill<IPerformance, LocalPerformance>(b.performance);
  Fill<INativeBridge, LocalNativeBridge>(b.native);
  Fill<IStore, LocalStore>(b.store);
  State& s = Current();
  // This releases the set's hold on the former clients. A reference obtained earlier from an
  // accessor does not keep its client alive.
  s.backends = std::move(b);
  s.settings = std::move(settings);
  s.installed = true;
}

void Services::InstallLocal(Settings settings) {
  Install({}, std::move(settings));
}

void Services::Reset() {
  // Pending answers go first, while the clients their callbacks may refer to are still held by the
  // set.
  Answer::DropPending();
  Current() = State{};
}

// Reads Current rather than Ready, so that asking does not itself install the local clients.
bool Services::installed() {
  return Current().installed;
}

IAds& Services::Ads() {
  return *Ready().backends.ads;
}
IAnalytics& Services::Analytics() {
  return *Ready().backends.analytics;
}
IAttribution& Services::Attribution() {
  return *Ready().backends.attribution;
}
IPlatformAccounts& Services::Accounts() {
  return *Ready().backends.accounts;
}
IAuth& Services::Auth() {
  return *Ready().backends.auth;
}
ICloudStore& Services::Cloud() {
  return *Ready().backends.cloud;
}
IRemoteConfig& Services::RemoteConfig() {
  return *Ready().backends.remoteConfig;
}
IPush& Services::Push() {
  return *Ready().backends.push;
}
IReview& Services::Review() {
  return *Ready().backends.review;
}
ILocalNotifications& Services::Notifications() {
  return *Ready().backends.notifications;
}
IPerformance& Services::Performance() {
  return *Ready().backends.performance;
}
INativeBridge& Services::Native() {
  return *Ready().backends.native;
}
IStore& Services::Store() {
  return *Ready().backends.store;
}
// Refers to the stored object itself, so a later Install or Reset changes what the caller sees
// through it.
const Settings& Services::settings() {
  return Ready().settings;
}

}  // namespace sdk
