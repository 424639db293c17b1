/*
 * Owns the scripted clients and gives a test typed access to them. The constructor creates them
 * all, Install shares them with the service locator, and the accessors return those same objects.
 * A test can therefore script a client or inspect its record before or after Install.
 */
#pragma once
#include <memory>

#include "sdk/Settings.h"

namespace sdk::testing {

// Declarations are enough for the pointers and references below; a test that uses a client
// includes that client's own header.
class ScriptedAds;
class ScriptedAnalytics;
class ScriptedAttribution;
class ScriptedAccounts;
class ScriptedAuth;
class ScriptedCloudStore;
class ScriptedRemoteConfig;
class ScriptedPush;
class ScriptedReview;
class ScriptedNotifications;
class ScriptedPerformance;
class ScriptedNativeBridge;
class ScriptedStore;

// The full set of scripted clients. Install() puts them behind sdk::Services; they stay alive as long
// as this object or the locator holds them.
class ScriptedSdk {
 public:
  ScriptedSdk();
  ~ScriptedSdk();
  // A copy would share its clients with the original through the pointers, so two sets would write
  // to one record.
  ScriptedSdk(const ScriptedSdk&) = delete;
  ScriptedSdk& operator=(const ScriptedSdk&) = delete;

  void Install(Settings settings = {}) const;

  // The constructor fills each pointer and nothing resets one, so these accessors do not meet
  // null. They are const because the pointer stays the same, though the client behind it can be
  // changed.
  ScriptedAds& ads() const { return *ads_; }
  ScriptedAnalytics& analytics() const { return *analytics_; }
  ScriptedAttribution& attribution() const { return *attribution_; }
  ScriptedAccounts& accounts() const { return *accounts_; }
  ScriptedAuth& auth() const { return *auth_; }
  ScriptedCloudStore& cloud() const { return *cloud_; }
  ScriptedRemoteConfig& remoteConfig() const { return *remoteConfig_; }
  ScriptedPush& push() const { return *push_; }
  ScriptedReview& review() const { return *review_; }
  ScriptedNotifications& notifications() const { return *notifications_; }
  ScriptedPerformance& performance() const { return *performance_; }
  ScriptedNativeBridge& native() const { return *native_; }
  ScriptedStore& store() const { return *store_; }

 private:
  std::shared_ptr<ScriptedAds> ads_;
  std::shared_ptr<ScriptedAnalytics> analytics_;
  std::shared_ptr<ScriptedAttribution> attribution_;
  std::shared_ptr<ScriptedAccounts> accounts_;
  std::shared_ptr<ScriptedAuth> auth_;
  std::shared_ptr<ScriptedCloudStore> cloud_;
  std::shared_ptr<ScriptedRemoteConfig> remoteConfig_;
  std::shared_ptr<ScriptedPush> push_;
  std::shared_ptr<ScriptedReview> review_;
  std::shared_ptr<ScriptedNotifications> notifications_;
  std::shared_ptr<ScriptedPerformance> performance_;
  std::shared_ptr<ScriptedNativeBridge> native_;
  std::shared_ptr<ScriptedStore> store_;
};

}  // namespace sdk::testing
