/*
 * Creates one scripted client for each service and hands the whole set to sdk::Services. The
 * header only declares the client classes, so the work that needs their full types is done here.
 * Nothing reaches the locator until Install is called; before that the clients can already be
 * scripted through the accessors.
 */
#include "sdk/testing/ScriptedSdk.h"

#include "sdk/Services.h"
#include "sdk/testing/ScriptedAccounts.h"
#include "sdk/testing/ScriptedAds.h"
#include "sdk/testing/ScriptedAnalytics.h"
#include "sdk/testing/ScriptedAttribution.h"
#include "sdk/testing/ScriptedAuth.h"
#include "sdk/testing/ScriptedCloudStore.h"
#include "sdk/testing/ScriptedNativeBridge.h"
#include "sdk/testing/ScriptedNotifications.h"
#include "sdk/testing/ScriptedPerformance.h"
#include "sdk/testing/ScriptedPush.h"
#include "sdk/testing/ScriptedRemoteConfig.h"
#include "sdk/testing/ScriptedReview.h"
#include "sdk/testing/ScriptedStore.h"

namespace sdk::testing {

// make_shared needs the complete client types, hence the includes above. The members are
// initialised in the order the header declares them, and this list keeps to it.
ScriptedSdk::ScriptedSdk()
    : ads_(std::make_shared<ScriptedAds>()),
      analytics_(std::make_shared<ScriptedAnalytics>()),
      attribution_(std::make_shared<ScriptedAttribution>()),
      accounts_(std::make_shared<ScriptedAccounts>()),
      auth_(std::make_shared<ScriptedAuth>()),
      cloud_(std::make_shared<ScriptedCloudStore>()),
      remoteConfig_(std::make_shared<ScriptedRemoteConfig>()),
      push_(std::make_shared<ScriptedPush>()),
      review_(std::make_shared<ScriptedReview>()),
      notifications_(std::make_shared<ScriptedNotifications>()),
      performance_(std::make_shared<ScriptedPerformance>()),
      native_(std::make_shared<ScriptedNativeBridge>()),
      store_(std::make_shared<ScriptedStore>()) {}

ScriptedSdk::~ScriptedSdk() = default;

void ScriptedSdk::Install(Settings settings) const {
  // The braced list is matched by position, so a new client has to go in the place
  // Services::Install expects.
  Services::Install({ads_, analytics_, attribution_, accounts_, auth_, cloud_, remoteConfig_, push_, review_,
                     notifications_, performance_, native_, store_},
                    std::move(settings));
}

}  // namespace sdk::testing
