#include <gtest/gtest.h>

#include "SdkFrames.h"
#include "sdk/LocalPlatformAccounts.h"

using namespace sdk;

namespace {

// T is named by the caller and Call is deduced. The call receives a callback that accepts a T and
// must pass it on to the request under test. Without an answer the result is a default T, after a
// failed expectation.
template <class T, class Call>
T Answer(SdkFrames& frames, Call call) {
  std::optional<T> out;
  call([&](T r) { out = std::move(r); });
  EXPECT_FALSE(out.has_value()) << "answered inside the call";
  frames.Step();
  EXPECT_TRUE(out.has_value());
  return out.value_or(T{});
}

AccountResult SignIn(SdkFrames& f, LocalPlatformAccounts& a) {
  return Answer<AccountResult>(f, [&](auto cb) { a.AndroidSignIn(cb); });
}
AccountResult Silent(SdkFrames& f, LocalPlatformAccounts& a) {
  return Answer<AccountResult>(f, [&](auto cb) { a.AndroidSignInSilently(cb); });
}

TEST(LocalPlatformAccountsTest, SilentAndroidSignInNeedsAnEarlierInteractiveOne) {
  SdkFrames frames;
  std::string token;
  {
    LocalPlatformAccounts accounts;
    // On a new data folder there is no earlier sign-in to repeat, so the silent one must fail.
    EXPECT_EQ(Silent(frames, accounts).status, AccountStatus::Failed);
    AccountResult r = SignIn(frames, accounts);
    EXPECT_EQ(r.status, AccountStatus::Ok);
    token = r.idToken;
    EXPECT_EQ(token.rfind("local-android-", 0), 0u);
    // The prefix has 14 characters and the id after it 32, so the token is 46 long.
    EXPECT_EQ(token.size(), std::string("local-android-").size() + 32);
    EXPECT_EQ(Silent(frames, accounts).idToken, token);
  }
  frames.Restart();
  LocalPlatformAccounts accounts;
  AccountResult r = Silent(frames, accounts);
  EXPECT_EQ(r.status, AccountStatus::Ok);
  EXPECT_EQ(r.idToken, token);
}

TEST(LocalPlatformAccountsTest, IPhoneCredentialStateIsAuthorizedOnlyForTheKeptUser) {
  SdkFrames frames;
  LocalPlatformAccounts accounts;
  auto state = [&](std::string user) {
    return Answer<CredentialState>(frames, [&](auto cb) { accounts.IPhoneCredentialState(user, cb); });
  };
  // Asked before any login: an empty user must not match an identifier that has not been made yet.
  EXPECT_EQ(state(""), CredentialState::NotFound);
  AccountResult r =
      Answer<AccountResult>(frames, [&](auto cb) { accounts.IPhoneLogin(true, true, "hash", cb); });
  EXPECT_EQ(r.status, AccountStatus::Ok);
  EXPECT_TRUE(r.isIdCredential);
  EXPECT_EQ(r.idToken.rfind("local-iphone-", 0), 0u);
  EXPECT_FALSE(r.authorizationCode.empty());
  EXPECT_EQ(state(r.userIdentifier), CredentialState::Authorized);
  EXPECT_EQ(state("someone else"), CredentialState::NotFound);
  frames.Restart();
  // Built after the restart, so it can know the user only from the data folder.
  LocalPlatformAccounts again;
  EXPECT_EQ(
      Answer<CredentialState>(frames, [&](auto cb) { again.IPhoneCredentialState(r.userIdentifier, cb); }),
      CredentialState::Authorized);
}

TEST(LocalPlatformAccountsTest, SocialClientInitialisesNextFrameAndNeverRaisesVisibility) {
  SdkFrames frames;
  LocalPlatformAccounts accounts;
  // A login before SocialInit is answered with false and does not initialise the client.
  EXPECT_FALSE(Answer<bool>(frames, [&](auto cb) { accounts.SocialLogIn({"public_profile", "email"}, cb); }));
  int visibility = 0;
  // The second callback would report visibility changes. It only counts here, and the count is
  // checked at the end, after five more frames, so that a late call is caught too.
  bool initialised =
      Answer<bool>(frames, [&](auto cb) { accounts.SocialInit(cb, [&](bool) { ++visibility; }); });
  EXPECT_TRUE(initialised);
  EXPECT_TRUE(accounts.SocialIsInitialized());
  // Initialising alone logs nobody in, and the token stays empty until a login succeeds.
  EXPECT_FALSE(accounts.SocialIsLoggedIn());
  EXPECT_EQ(accounts.SocialAccessToken(), "");
  EXPECT_TRUE(Answer<bool>(frames, [&](auto cb) { accounts.SocialLogIn({"public_profile", "email"}, cb); }));
  EXPECT_TRUE(accounts.SocialIsLoggedIn());
  EXPECT_EQ(accounts.SocialAccessToken().rfind("local-social-", 0), 0u);
  frames.Step(5);
  EXPECT_EQ(visibility, 0);
}

TEST(LocalPlatformAccountsTest, ADamagedFileIsKeptAsideAndANewIdMade) {
  SdkFrames frames;
  // This is valid JSON, but an id with dots and slashes is not accepted. The file is set aside as
  // a damaged one would be, and the sign-in still succeeds.
  frames.Write("accounts.json", R"({"id": "../../x"})");
  LocalPlatformAccounts accounts;
  EXPECT_EQ(SignIn(frames, accounts).status, AccountStatus::Ok);
  EXPECT_EQ(frames.Read("accounts.json.bad"), R"({"id": "../../x"})");
}

}  // namespace
