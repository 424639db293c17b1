/*
 * Checks the scripted clients as the game meets them, behind the Services locator, and then one by
 * one: sign-in, cloud store, remote config and social accounts. The locator tests install a
 * ScriptedSdk, or leave it out to see the local clients serve, and compare what was called with
 * what was recorded. The others build a single client, script its outcomes before the calls that
 * use them, step the frames and compare the collected answers. An SdkFrames comes first in each
 * test, as the answers arrive only through its frames.
 */
#include <gtest/gtest.h>

#include "../SdkFrames.h"
#include "sdk/IAds.h"
#include "sdk/IAnalytics.h"
#include "sdk/IAuth.h"
#include "sdk/ICloudStore.h"
#include "sdk/INativeBridge.h"
#include "sdk/IRemoteConfig.h"
#include "sdk/Services.h"
#include "sdk/testing/ScriptedAccounts.h"
#include "sdk/testing/ScriptedAds.h"
#include "sdk/testing/ScriptedAnalytics.h"
#include "sdk/testing/ScriptedAuth.h"
#include "sdk/testing/ScriptedCloudStore.h"
#include "sdk/testing/ScriptedNativeBridge.h"
#include "sdk/testing/ScriptedRemoteConfig.h"
#include "sdk/testing/ScriptedSdk.h"

using namespace sdk;
using namespace sdk::testing;

namespace {

TEST(ScriptedSdkTest, InstallPutsTheScriptedClientsBehindTheLocator) {
  SdkFrames frames;
  ScriptedSdk scripted;
  Settings settings;
  settings.storeAppId = "42";
  scripted.Install(settings);
  Services::Analytics().LogEvent("launch", {{"n", int64_t{1}}});
  // Changed after the install on purpose: the locator must reach this same object, not a copy
  // taken earlier.
  scripted.native().language = "KO";
  EXPECT_EQ(Services::Native().GetLanguage(), "KO");
  // The cast gives the address of the IAds part, so both sides compare as the same pointer type.
  EXPECT_EQ(&Services::Ads(), static_cast<IAds*>(&scripted.ads()));
  EXPECT_EQ(Services::settings().storeAppId, "42");
  ASSERT_EQ(scripted.analytics().events().size(), 1u);
  EXPECT_EQ(scripted.analytics().events()[0].name, "launch");
  EXPECT_EQ(scripted.analytics().events()[0].params, (std::vector<EventParam>{{"n", int64_t{1}}}));
}

TEST(ScriptedSdkTest, WithoutAnInstallTheLocalClientsServe) {
  SdkFrames frames;
  EXPECT_FALSE(Services::installed());
  // The first use of a service is what installs the local clients; nothing was installed before
  // it.
  Services::Analytics().LogEvent("launch", {});
  EXPECT_TRUE(Services::installed());
  EXPECT_NE(frames.Read("analytics.log").find("launch"), std::string::npos);
}

TEST(ScriptedSdkTest, TheSignInCarriesTheHashedNonceAndTheServiceGetsTheRawOne) {
  SdkFrames frames;
  ScriptedSdk scripted;
  scripted.Install();
  std::optional<AuthUser> user;
  // The second request is made inside the first one's answer, which is how the id token and the
  // code pass from the accounts client to the auth client.
  Services::Accounts().IPhoneLogin(true, true, "hashed-nonce", [&](AccountResult r) {
    Services::Auth().SignInWithCredential(
        {AccountProvider::IPhoneAccount, r.idToken, "raw-nonce", r.authorizationCode, ""},
        [&](AccountStatus, std::optional<AuthUser> u) { user = u; });
  });
  // One frame for the login's answer and one more for the sign-in that this answer starts.
  frames.Step(2);
  EXPECT_EQ(scripted.accounts().CallsNamed("IPhoneLogin")[0].args,
            (std::vector<std::string>{"true", "true", "hashed-nonce"}));
  // The provider is recorded as its number, 3. The nonce here is the raw one, while the login
  // above received the hashed one; swapping them would show in these two checks.
  EXPECT_EQ(scripted.auth().CallsNamed("SignInWithCredential")[0].args,
            (std::vector<std::string>{"3", "iphone-token", "raw-nonce", "iphone-code"}));
  ASSERT_TRUE(user);
  // With no sign-in scripted, the user id is made from the token: "uid-" and "iphone-token".
  EXPECT_EQ(user->userId, "uid-iphone-token");
  EXPECT_EQ(Services::Auth().CurrentUser(), user);
}

TEST(ScriptedSdkTest, ScriptedSignInOutcomes) {
  SdkFrames frames;
  ScriptedAuth auth;
  auth.SetCurrentUser(AuthUser{"remembered", ""});
  auth.signIns.push_back({AccountStatus::Cancelled, std::nullopt});
  auth.signIns.push_back({AccountStatus::Ok, AuthUser{"u7", "Seven"}});
  std::vector<std::string> got;
  auto note = [&](AccountStatus s, std::optional<AuthUser> u) {
    got.push_back(std::to_string(static_cast<int>(s)) + ":" + (u ? u->userId : "-"));
  };
  auth.SignInWithCredential({AccountProvider::AndroidAccount, "t", "", "", ""}, note);
  auth.SignInWithCredential({AccountProvider::AndroidAccount, "t", "", "", ""}, note);
  // The two scripted outcomes are spent by now, so the default rule decides, and an empty token
  // gives status 1 with no user.
  auth.SignInWithCredential({AccountProvider::AndroidAccount, "", "", "", ""}, note);
  frames.Step();
  EXPECT_EQ(got, (std::vector<std::string>{"2:-", "0:u7", "1:-"}));
  // The failed third sign-in leaves the user of the second in place; the remembered user was
  // replaced by that success.
  EXPECT_EQ(auth.CurrentUser()->userId, "u7");
}

TEST(ScriptedSdkTest, CloudFailuresAndAnswersThatNeverCome) {
  SdkFrames frames;
  ScriptedCloudStore cloud;
  Document doc;
  doc["saveDate"] = int64_t{5};
  std::vector<std::string> got;
  // Only the next set fails, so the second one stores the document that a later get reads.
  cloud.FailSets(1, "offline");
  cloud.SetDocument("USERDATA/u", doc,
                    [&](bool ok, const std::string& e) { got.push_back(ok ? "set" : "set " + e); });
  cloud.SetDocument("USERDATA/u", doc,
                    [&](bool ok, const std::string&) { got.push_back(ok ? "set" : "set failed"); });
  cloud.FailGets();
  cloud.GetDocument("USERDATA/u",
                    [&](CloudStatus s, const Document&) { got.push_back("get " + std::to_string(int(s))); });
  cloud.GetDocument("USERDATA/u", [&](CloudStatus s, const Document& d) {
    got.push_back("get " + std::to_string(int(s)) + " " +
                  std::to_string(std::get<int64_t>(d.at("saveDate"))));
  });
  // This path was never set, which gives status 1, distinct from the scripted failure's 2.
  cloud.GetDocument("USERDATA/x",
                    [&](CloudStatus s, const Document&) { got.push_back("get " + std::to_string(int(s))); });
  cloud.NeverAnswerNext();
  cloud.GetDocument("USERDATA/u", [&](CloudStatus, const Document&) { got.push_back("never"); });
  frames.Step(5);
  // The last get is missing even after five frames, and the failed set comes first with its
  // message.
  EXPECT_EQ(got, (std::vector<std::string>{"set offline", "set", "get 2", "get 0 5", "get 1"}));
}

TEST(ScriptedSdkTest, RemoteConfigFetchFailuresKeepTheDefaults) {
  SdkFrames frames;
  ScriptedRemoteConfig rc;
  rc.SetDefaults({{"a", 1}});
  rc.SetRemoteValues({{"a", "4294967297"}, {"b", "x"}});
  // The first fetch fails, the second never answers, and the third finds the queue empty and
  // succeeds.
  rc.fetches.Push(FetchStatus::Failure).PushNever();
  std::vector<int> statuses;
  auto fetch = [&] { rc.Fetch(0, [&](FetchStatus s) { statuses.push_back(int(s)); }); };
  fetch();
  frames.Step();
  // After a failed fetch there is nothing new to activate, so the default 1 for "a" must still be
  // read. The empty callback is accepted.
  rc.Activate({});
  frames.Step();
  EXPECT_EQ(rc.GetValue("a")->longValue, 1);
  fetch();
  frames.Step(5);
  // The unanswered fetch stays pending, yet it does not stop the next one from answering.
  EXPECT_EQ(rc.LastFetchStatus(), FetchStatus::Pending);
  fetch();
  frames.Step();
  bool changed = false;
  rc.Activate([&](bool c) { changed = c; });
  frames.Step();
  EXPECT_EQ(statuses, (std::vector<int>{int(FetchStatus::Failure), int(FetchStatus::Success)}));
  EXPECT_TRUE(changed);
  // 4294967297 is 2^32 + 1. Cut to 32 bits it would be 1, the same as the default, so this value
  // also shows that the full 64 bits are kept.
  EXPECT_EQ(rc.GetValue("a"), (RemoteValue{4294967297, "4294967297", true}));
  // Text that is no number reads as 0 in the long value and keeps its string.
  EXPECT_EQ(rc.GetValue("b"), (RemoteValue{0, "x", true}));
  EXPECT_EQ(rc.Keys(), (std::vector<std::string>{"a", "b"}));
}

TEST(ScriptedSdkTest, SocialVisibilityIsRaisedWhenScripted) {
  SdkFrames frames;
  ScriptedAccounts accounts;
  // The pair scripts both callbacks: true for the init answer, false for the visibility raised
  // right after it.
  accounts.socialInit.Push({true, false});
  std::vector<std::string> got;
  accounts.SocialInit([&](bool i) { got.push_back(i ? "init" : "no init"); },
                      [&](bool shown) { got.push_back(shown ? "shown" : "hidden"); });
  frames.Step();
  // Raised directly, with no frame stepped before the check.
  accounts.RaiseVisibility(true);
  EXPECT_EQ(got, (std::vector<std::string>{"init", "hidden", "shown"}));
}

}  // namespace
