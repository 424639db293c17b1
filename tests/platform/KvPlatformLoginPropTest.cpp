/*
 * Checks signing in with Google, Apple and Facebook, both at start-up and on request. An account
 * client supplies a token, the token goes to the authentication service as a credential, and the
 * service's answer decides whether the static fUser holds somebody. Preferences carry the platform
 * name and the Apple user id from one run to the next, so tests of start-up write them before
 * Boot. Outcomes are scripted in advance and arrive while frames are stepped, so a test has to
 * step before it looks at the result.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Preferences.h"
#include "engine/system/Encoding.h"
#include "platform/KvPlatformLoginProp.h"
#include "sdk/testing/ScriptedAccounts.h"
#include "sdk/testing/ScriptedAuth.h"
#include "sdk/testing/ScriptedSdk.h"
#include "tests/platform/PlatformGame.h"

namespace {

using platform_test::PlatformGame;
using Prefs = engine::Preferences;
using Type = KvPlatformLoginProp::LoginPlatformType;
using sdk::testing::ScriptedAccounts;

// The user whom the authentication service still holds at start-up. Users from a new sign-in get
// "uid-" and the token as their id, so the two can be told apart.
const sdk::AuthUser Remembered{"uid-remembered", "Earlier run"};

// The platform has to be chosen before the game is constructed. With the default options an Apple
// login is answered with no user.
engine::testing::HarnessOptions OnIPhone() {
  engine::testing::HarnessOptions options;
  options.platform = engine::Platform::IPhone;
  return options;
}

// The answers one sign-in request gave.
struct Answers {
  // An empty list means no answer yet, while an entry without a value means that the answer was
  // "no user". Keeping a list also reveals a callback that runs twice.
  std::vector<std::optional<sdk::AuthUser>> got;
  // The function captures this object, so the Answers must still exist when the sign-in completes.
  KvPlatformLoginProp::UserCallback Callback() {
    return [this](std::optional<sdk::AuthUser> user) { got.push_back(std::move(user)); };
  }
};

KvPlatformLoginProp& Login(PlatformGame& game) {
  return game.plugin().LoginProp();
}
sdk::testing::ScriptedAccounts& Accounts(PlatformGame& game) {
  return game.h.sdk().accounts();
}
sdk::testing::ScriptedAuth& Auth(PlatformGame& game) {
  return game.h.sdk().auth();
}

// The length is checked separately, because an empty text would pass the search for foreign
// characters.
bool IsNonce(const std::string& text) {
  const std::string alphabet = KvPlatformLoginProp::NonceAlphabet;
  return text.size() == 32 && text.find_first_not_of(alphabet) == std::string::npos;
}

TEST(KvPlatformLoginPropTest, StartUpWithGoogleConfiguresSignsInQuietlyAndTakesTheServicesUser) {
  PlatformGame game;
  // Stored before Boot, since start-up reads the key to decide which quiet sign-in to try.
  Prefs::SetString("LoginPlatform", "Google");
  Accounts(game).androidSilent.Push(ScriptedAccounts::Ok("google-id-token"));
  Auth(game).SetCurrentUser(Remembered);
  ASSERT_TRUE(game.Boot());
  game.h.Step(3);

  auto configure = Accounts(game).CallsNamed("ConfigureAndroid");
  ASSERT_EQ(configure.size(), 1u);
  EXPECT_EQ(configure[0].args, (std::vector<std::string>{game.settings.oauthClientId, "true", "true"}));
  EXPECT_EQ(Accounts(game).CountCalls("AndroidSignInSilently"), 1);
  ASSERT_EQ(Auth(game).credentials().size(), 1u);
  const sdk::Credential& credential = Auth(game).credentials()[0];
  EXPECT_EQ(credential.provider, sdk::AccountProvider::AndroidAccount);
  EXPECT_EQ(credential.token, "google-id-token");
  // Google supplies just the id token, so the access token stays empty; the Apple path fills both.
  EXPECT_EQ(credential.accessToken, "");
  // The quiet sign-in completed after start-up took the remembered user, and replaced it.
  ASSERT_TRUE(KvPlatformLoginProp::fUser);
  EXPECT_EQ(KvPlatformLoginProp::fUser->userId, "uid-google-id-token");
}

TEST(KvPlatformLoginPropTest, StartUpWithoutAKnownPlatformOnlyTakesTheRememberedUser) {
  // The name has to match exactly, including its case: "google" counts as unknown. For the empty
  // entry the key is not written at all.
  for (const char* stored : {"", "None", "Twitter", "google"}) {
    SCOPED_TRACE(stored);
    PlatformGame game;
    if (*stored) Prefs::SetString("LoginPlatform", stored);
    // The quiet sign-in is set up to succeed, so if start-up tried it after all, the remembered
    // user would be replaced and the test would notice.
    Accounts(game).androidSilent.Push(ScriptedAccounts::Ok("google-id-token"));
    Auth(game).SetCurrentUser(Remembered);
    ASSERT_TRUE(game.Boot());
    game.h.Step(3);
    EXPECT_EQ(Accounts(game).CountCalls("AndroidSignInSilently"), 0);
    EXPECT_EQ(Accounts(game).CountCalls("SocialLogIn"), 0);
    EXPECT_EQ(Auth(game).CountCalls("SignInWithCredential"), 0);
    EXPECT_EQ(KvPlatformLoginProp::fUser, Remembered);
  }
}

TEST(KvPlatformLoginPropTest, StartUpOnIPhoneChecksTheStoredAppleUsersCredentialState) {
  struct Case {
    sdk::CredentialState state;
    bool keyKept, signedIn;
  };
  // Revoked and NotFound say that the stored id is of no more use, so it is deleted. Transferred
  // and Error sign nobody in but keep the id, so that it can be asked about again later. Only
  // Authorized sets the Apple login state.
  for (const Case& c :
       {Case{sdk::CredentialState::Revoked, false, false}, Case{sdk::CredentialState::NotFound, false, false},
        Case{sdk::CredentialState::Authorized, true, true},
        Case{sdk::CredentialState::Transferred, true, false},
        Case{sdk::CredentialState::Error, true, false}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    PlatformGame game(OnIPhone());
    Prefs::SetString("LoginPlatform", "Apple");
    Prefs::SetString("AppleUserId", "apple-user-7");
    Accounts(game).credentialState.Push(c.state);
    ASSERT_TRUE(game.Boot());
    game.h.Step(3);
    auto asked = Accounts(game).CallsNamed("IPhoneCredentialState");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].args, std::vector<std::string>{"apple-user-7"});
    EXPECT_EQ(Prefs::HasKey("AppleUserId"), c.keyKept);
    EXPECT_EQ(Login(game).IsLogin, c.signedIn);
    EXPECT_EQ(Login(game).LoginPlatform, c.signedIn ? Type::Apple : Type::None);
    // A stored id is checked instead of using the quick login, and none of these answers falls
    // back to it within the same start-up.
    EXPECT_EQ(Accounts(game).CountCalls("IPhoneQuickLogin"), 0);
  }
}

TEST(KvPlatformLoginPropTest, StartUpOnIPhoneWithoutAStoredUserQuickLogsInWithTheHashedNonce) {
  for (bool serviceAccepts : {true, false}) {
    SCOPED_TRACE(serviceAccepts);
    PlatformGame game(OnIPhone());
    Prefs::SetString("LoginPlatform", "Apple");
    // Only the authentication service refuses here; the quick login before it still succeeds and
    // delivers its token.
    if (!serviceAccepts) Auth(game).signIns.push_back({sdk::AccountStatus::Failed, std::nullopt});
    ASSERT_TRUE(game.Boot());
    game.h.Step(3);
    auto quick = Accounts(game).CallsNamed("IPhoneQuickLogin");
    ASSERT_EQ(quick.size(), 1u);
    ASSERT_EQ(Auth(game).credentials().size(), 1u);
    const sdk::Credential& credential = Auth(game).credentials()[0];
    EXPECT_EQ(credential.provider, sdk::AccountProvider::IPhoneAccount);
    EXPECT_EQ(credential.providerId, game.settings.accountProviderId);
    EXPECT_EQ(credential.token, "iphone-token");
    EXPECT_EQ(credential.accessToken, "iphone-code");
    EXPECT_TRUE(IsNonce(credential.rawNonce)) << credential.rawNonce;
    // The account client receives the hash and the authentication service the raw nonce. The
    // service can then hash it again and match it with the token, so both must come from the same
    // nonce.
    EXPECT_EQ(quick[0].args[0], KvPlatformLoginProp::GenerateSHA256NonceFromRawNonce(credential.rawNonce));
    // Expected in both rounds: the id is stored once the quick login succeeds, even if the
    // authentication service then refuses.
    EXPECT_EQ(Prefs::GetString("AppleUserId"), "iphone-user");
    // The Apple state follows the authentication service's answer, not the credential alone.
    EXPECT_EQ(Login(game).IsLogin, serviceAccepts);
    EXPECT_EQ(Login(game).LoginPlatform, serviceAccepts ? Type::Apple : Type::None);
    EXPECT_EQ(KvPlatformLoginProp::fUser.has_value(), serviceAccepts);
  }
}

TEST(KvPlatformLoginPropTest, RevokedAppleCredentialsForgetTheStoredUser) {
  PlatformGame game(OnIPhone());
  ASSERT_TRUE(game.Boot());
  // Stored after the boot, so start-up has not looked at it and only the event below can remove
  // it.
  Prefs::SetString("AppleUserId", "apple-user-7");
  // No frame is stepped afterwards, so the key has to be deleted inside this call.
  Accounts(game).RaiseCredentialsRevoked();
  EXPECT_FALSE(Prefs::HasKey("AppleUserId"));
}

TEST(KvPlatformLoginPropTest, AFailedGoogleLoginCallsBackOnceAndChangesNothing) {
  // An error and a cancelled dialog have to look the same to the caller: one answer without a
  // user.
  for (auto failure : {ScriptedAccounts::Failed(12501), ScriptedAccounts::Cancelled()}) {
    PlatformGame game;
    Auth(game).SetCurrentUser(Remembered);
    ASSERT_TRUE(game.Boot());
    Accounts(game).androidSignIn.Push(failure);
    Answers answers;
    Login(game).Login(Type::Google, answers.Callback());
    EXPECT_TRUE(answers.got.empty()) << "answered inside the call";
    game.h.Step(3);
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_FALSE(answers.got[0]);
    // The remembered user stays because the attempt ended before the authentication service was
    // asked. A refusal by the service itself, in the next test, does sign that user out.
    EXPECT_EQ(KvPlatformLoginProp::fUser, Remembered);
    EXPECT_FALSE(Prefs::HasKey("LoginPlatform"));
    EXPECT_EQ(Auth(game).CountCalls("SignInWithCredential"), 0);
  }
}

TEST(KvPlatformLoginPropTest, AGoogleLoginRemembersThePlatformAndFollowsTheServicesAnswer) {
  for (bool serviceAccepts : {true, false}) {
    SCOPED_TRACE(serviceAccepts);
    PlatformGame game;
    Auth(game).SetCurrentUser(Remembered);
    ASSERT_TRUE(game.Boot());
    // Forgets what start-up called, so the single ConfigureAndroid call found below belongs to
    // this login.
    Accounts(game).ClearCalls();
    Accounts(game).androidSignIn.Push(ScriptedAccounts::Ok("id-token-9"));
    if (!serviceAccepts) Auth(game).signIns.push_back({sdk::AccountStatus::Failed, std::nullopt});
    Answers answers;
    Login(game).Login(Type::Google, answers.Callback());
    game.h.Step(4);
    auto configure = Accounts(game).CallsNamed("ConfigureAndroid");
    ASSERT_EQ(configure.size(), 1u);
    EXPECT_EQ(configure[0].args, (std::vector<std::string>{game.settings.oauthClientId, "true", "true"}));
    // The platform is stored as soon as Google has accepted, so the key is there even when the
    // authentication service refuses.
    EXPECT_EQ(Prefs::GetString("LoginPlatform"), "Google");
    ASSERT_EQ(answers.got.size(), 1u);
    if (serviceAccepts) {
      ASSERT_TRUE(answers.got[0]);
      EXPECT_EQ(answers.got[0]->userId, "uid-id-token-9");
      EXPECT_EQ(KvPlatformLoginProp::fUser, answers.got[0]);
    } else {
      EXPECT_FALSE(answers.got[0]);
      // A failed sign-in signs the remembered user out as well.
      EXPECT_FALSE(KvPlatformLoginProp::fUser);
    }
  }
}

TEST(KvPlatformLoginPropTest, LogoutKeepsThePlatformSoTheNextStartUpSignsInQuietlyAgain) {
  PlatformGame game;
  ASSERT_TRUE(game.Boot());
  Answers answers;
  // No outcome is pushed, so the scripted client gives its default answer, which is a success.
  Login(game).Login(Type::Google, answers.Callback());
  game.h.Step(4);
  ASSERT_TRUE(KvPlatformLoginProp::fUser);

  Login(game).Logout();
  EXPECT_FALSE(KvPlatformLoginProp::fUser);
  EXPECT_FALSE(Auth(game).CurrentUser());
  // Logout clears the user here and in the authentication service but leaves this key, on which
  // the quiet sign-in below depends.
  EXPECT_EQ(Prefs::GetString("LoginPlatform"), "Google");

  Accounts(game).androidSilent.Push(ScriptedAccounts::Ok("android-token"));
  // Runs the sign-in step of start-up again in the same game, in place of a second boot.
  Login(game).InitPlatformLogin();
  game.h.Step(4);
  ASSERT_TRUE(KvPlatformLoginProp::fUser);
  EXPECT_EQ(KvPlatformLoginProp::fUser->userId, "uid-android-token");
}

TEST(KvPlatformLoginPropTest, AnAppleLoginSendsTheHashedNonceAndGivesTheServiceTheRawOne) {
  PlatformGame game(OnIPhone());
  ASSERT_TRUE(game.Boot());
  Accounts(game).iphoneLogin.Push(ScriptedAccounts::Ok("identity-token", "apple-user", "auth-code"));
  Answers answers;
  Login(game).Login(Type::Apple, answers.Callback());
  game.h.Step(4);

  auto request = Accounts(game).CallsNamed("IPhoneLogin");
  ASSERT_EQ(request.size(), 1u);
  ASSERT_EQ(request[0].args.size(), 3u);
  EXPECT_EQ(request[0].args[0], "true");  // full name
  EXPECT_EQ(request[0].args[1], "true");  // e-mail
  ASSERT_EQ(Auth(game).credentials().size(), 1u);
  const sdk::Credential& credential = Auth(game).credentials()[0];
  EXPECT_TRUE(IsNonce(credential.rawNonce)) << credential.rawNonce;
  const std::string& hashed = request[0].args[2];
  // SHA-256 gives 32 bytes, and two hexadecimal digits for each make 64 characters.
  EXPECT_EQ(hashed.size(), 64u);
  // Works the hash out again without the plugin's own helper, which fixes the form as well:
  // lower-case digits over the raw nonce's characters.
  EXPECT_EQ(hashed, engine::ToHexLower(engine::Sha256(engine::AsBytes(credential.rawNonce))));
  EXPECT_EQ(credential.token, "identity-token");
  EXPECT_EQ(credential.accessToken, "auth-code");
  EXPECT_EQ(credential.providerId, game.settings.accountProviderId);

  ASSERT_EQ(answers.got.size(), 1u);
  ASSERT_TRUE(answers.got[0]);
  EXPECT_EQ(Prefs::GetString("AppleUserId"), "apple-user");
  EXPECT_EQ(Prefs::GetString("LoginPlatform"), "Apple");
  EXPECT_TRUE(Login(game).IsLogin);
  EXPECT_EQ(Login(game).LoginPlatform, Type::Apple);

  // The state in memory is cleared, while the stored platform name survives, just as it does after
  // a Google login.
  Login(game).Logout();
  EXPECT_FALSE(Login(game).IsLogin);
  EXPECT_EQ(Login(game).LoginPlatform, Type::None);
  EXPECT_EQ(Prefs::GetString("LoginPlatform"), "Apple");
}

TEST(KvPlatformLoginPropTest, AnAppleLoginThatGivesNoAppleIdSignsNobodyIn) {
  // This login succeeds and carries a token, but not an Apple id credential, so it has to end like
  // a failure and store nothing.
  auto notAnId = ScriptedAccounts::Ok("identity-token", "apple-user", "auth-code");
  notAnId.isIdCredential = false;
  for (const auto& outcome : {ScriptedAccounts::Failed(1001), notAnId}) {
    PlatformGame game(OnIPhone());
    ASSERT_TRUE(game.Boot());
    Accounts(game).iphoneLogin.Push(outcome);
    Answers answers;
    Login(game).Login(Type::Apple, answers.Callback());
    game.h.Step(4);
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_FALSE(answers.got[0]);
    EXPECT_FALSE(Prefs::HasKey("AppleUserId"));
    EXPECT_FALSE(Prefs::HasKey("LoginPlatform"));
    EXPECT_FALSE(Login(game).IsLogin);
    EXPECT_EQ(Auth(game).CountCalls("SignInWithCredential"), 0);
  }
}

TEST(KvPlatformLoginPropTest, AnAppleLoginOffTheIPhoneAnswersNoUser) {
  PlatformGame game;
  ASSERT_TRUE(game.Boot());
  Answers answers;
  Login(game).Login(Type::Apple, answers.Callback());
  game.h.Step(2);
  ASSERT_EQ(answers.got.size(), 1u);
  EXPECT_FALSE(answers.got[0]);
  // The Apple client is not called at all on another platform, yet the caller still gets its one
  // answer and is not left waiting.
  EXPECT_EQ(Accounts(game).CountCalls("IPhoneLogin"), 0);
}

TEST(KvPlatformLoginPropTest, TheFacebookPathAlwaysCallsBackAndNeverRemembersThePlatform) {
  struct Case {
    bool initialised, loggedIn;
  };
  // Without initialisation the log-in is not attempted and its scripted outcome goes unused, so
  // one such case is enough.
  for (const Case& c : {Case{false, true}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(std::to_string(c.initialised) + std::to_string(c.loggedIn));
    PlatformGame game;
    ASSERT_TRUE(game.Boot());
    // Set after the boot, so it replaces whatever start-up left in the flag.
    game.plugin().IsInitFacebook = c.initialised;
    Accounts(game).socialLogIn.Push(c.loggedIn);
    Answers answers;
    Login(game).Login(Type::Facebook, answers.Callback());
    game.h.Step(4);
    ASSERT_EQ(answers.got.size(), 1u);
    const bool signedIn = c.initialised && c.loggedIn;
    EXPECT_EQ(answers.got[0].has_value(), signedIn);
    EXPECT_EQ(Accounts(game).CountCalls("SocialLogIn"), c.initialised ? 1 : 0);
    if (signedIn) {
      ASSERT_EQ(Auth(game).credentials().size(), 1u);
      EXPECT_EQ(Auth(game).credentials()[0].provider, sdk::AccountProvider::Social);
      EXPECT_EQ(Auth(game).credentials()[0].token, "social-token");
    }
    // Not stored even after a success, so a later start-up finds no platform name from this path
    // and tries no quiet sign-in for it.
    EXPECT_FALSE(Prefs::HasKey("LoginPlatform"));
  }
}

TEST(KvPlatformLoginPropTest, UpdatePumpsTheAppleClientOnlyOnIPhone) {
  for (auto platform : {engine::Platform::IPhone, engine::Platform::Android}) {
    engine::testing::HarnessOptions options;
    options.platform = platform;
    PlatformGame game(options);
    ASSERT_TRUE(game.Boot());
    // The boot may already have pumped the client on the iPhone, so the difference is compared
    // there: one update for each of the 5 frames. On Android the total itself has to be 0.
    const int before = Accounts(game).updateCount();
    game.h.Step(5);
    if (platform == engine::Platform::IPhone)
      EXPECT_EQ(Accounts(game).updateCount() - before, 5);
    else
      EXPECT_EQ(Accounts(game).updateCount(), 0);
  }
}

TEST(KvPlatformLoginPropTest, RawNoncesAreThirtyTwoAlphabetCharactersAndNeedAPositiveLength) {
  const std::string alphabet = KvPlatformLoginProp::NonceAlphabet;
  // A set drops repeated characters, so 64 here together with the length of 64 below means that no
  // character occurs twice.
  EXPECT_EQ(std::set<char>(alphabet.begin(), alphabet.end()).size(), 64u);
  EXPECT_EQ(alphabet.size(), 64u);
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    std::string nonce = KvPlatformLoginProp::GenerateRandomString(32);
    EXPECT_TRUE(IsNonce(nonce)) << nonce;
    seen.insert(nonce);
  }
  // With 64 characters in 32 places there are 2 to the power of 192 possible texts, so a repeat
  // among 20 would point to a broken generator and not to chance.
  EXPECT_EQ(seen.size(), 20u);
  // One is the smallest length accepted; 0 and -1 below have to throw and not return an empty
  // text.
  EXPECT_EQ(KvPlatformLoginProp::GenerateRandomString(1).size(), 1u);
  for (int bad : {0, -1}) {
    try {
      KvPlatformLoginProp::GenerateRandomString(bad);
      ADD_FAILURE() << "no error for " << bad;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Expected nonce to have positive length");
    }
  }
  // The well-known SHA-256 test value for "abc", which checks the helper against the standard and
  // not just against the engine's own hash.
  EXPECT_EQ(KvPlatformLoginProp::GenerateSHA256NonceFromRawNonce("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
