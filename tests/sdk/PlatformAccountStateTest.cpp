/*
 * Runs the same check of the social client's state against the local and the scripted accounts,
 * then lets a scripted login fail. Callbacks query the accounts object itself instead of trusting
 * their argument, since that is how a caller would notice state set too late.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "SdkFrames.h"
#include "sdk/LocalPlatformAccounts.h"
#include "sdk/testing/ScriptedAccounts.h"

using namespace sdk;

namespace {

// Both account backends keep the social client's state through the same class; the game reads that
// state from inside its callbacks, so each answer must have set the state before the caller hears.
struct Backend {
  // Becomes part of the test's name, where GoogleTest allows only letters, digits and underscores.
  const char* name;
  // A factory and not a finished object, because the accounts are to be created inside the test,
  // after SdkFrames has started the engine.
  std::function<std::unique_ptr<IPlatformAccounts>()> make;
};

class PlatformAccountStateTest : public ::testing::TestWithParam<Backend> {};

TEST_P(PlatformAccountStateTest, TheCallerOfAnAnswerAlreadySeesTheNewState) {
  SdkFrames frames;
  auto accounts = GetParam().make();
  bool initialisedInCallback = false, loggedInInCallback = false;
  std::string tokenInCallback;
  accounts->SocialInit([&](bool) { initialisedInCallback = accounts->SocialIsInitialized(); }, {});
  frames.Step();
  accounts->SocialLogIn({"public_profile"}, [&](bool) {
    loggedInInCallback = accounts->SocialIsLoggedIn();
    tokenInCallback = accounts->SocialAccessToken();
  });
  // Until the frame is stepped the login must have no effect, so state and answer change together.
  EXPECT_FALSE(accounts->SocialIsLoggedIn()) << "logged in inside the call";
  frames.Step();
  EXPECT_TRUE(initialisedInCallback);
  EXPECT_TRUE(loggedInInCallback);
  EXPECT_FALSE(tokenInCallback.empty());
  EXPECT_EQ(tokenInCallback, accounts->SocialAccessToken());
}

INSTANTIATE_TEST_SUITE_P(
    Backends, PlatformAccountStateTest,
    ::testing::Values(Backend{"Local", [] { return std::make_unique<LocalPlatformAccounts>(); }},
                      Backend{"Scripted", [] { return std::make_unique<sdk::testing::ScriptedAccounts>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlatformAccountStateTest, AFailedLogInLeavesTheClientLoggedOut) {
  SdkFrames frames;
  sdk::testing::ScriptedAccounts accounts;
  // Scripted answers are used in the order pushed: the first login succeeds, the second fails.
  accounts.socialLogIn.Push(true).Push(false);
  accounts.SocialInit({}, {});
  accounts.SocialLogIn({}, {});
  // One frame delivers both the initialisation and the login, in the order they were requested.
  frames.Step();
  // Without a successful login first, the checks for a logged-out client below would prove
  // nothing.
  ASSERT_EQ(accounts.SocialAccessToken(), "social-token");
  accounts.SocialLogIn({}, {});
  frames.Step();
  EXPECT_FALSE(accounts.SocialIsLoggedIn());
  EXPECT_EQ(accounts.SocialAccessToken(), "");
}

}  // namespace
