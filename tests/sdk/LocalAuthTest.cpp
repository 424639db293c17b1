/*
 * Signs users in and out through LocalAuth on a temporary data folder and checks what is answered,
 * remembered and stored. The SignIn helper turns the callback into a return value by stepping one
 * frame. SdkFrames is built first in the tests because it brings up the engine and its data
 * folder. Restart plays the part of a new program run, so a LocalAuth from the earlier run is
 * destroyed before it.
 */
#include <gtest/gtest.h>

#include "SdkFrames.h"
#include "sdk/LocalAuth.h"

using namespace sdk;

namespace {

struct Outcome {
  AccountStatus status;
  std::optional<AuthUser> user;
};

// The answer has to come with the next frame and not inside the call, hence the check before Step.
// Cancelled is the fallback because no test here expects it, so a lost answer also fails a
// caller's status check.
Outcome SignIn(SdkFrames& frames, LocalAuth& auth, std::string token) {
  std::optional<Outcome> out;
  auth.SignInWithCredential({AccountProvider::AndroidAccount, std::move(token), "", "", ""},
                            [&](AccountStatus s, std::optional<AuthUser> u) {
                              out = Outcome{s, std::move(u)};
                            });
  EXPECT_FALSE(out.has_value());
  frames.Step();
  EXPECT_TRUE(out.has_value());
  return out.value_or(Outcome{AccountStatus::Cancelled, std::nullopt});
}

TEST(LocalAuthTest, ATokenMapsToTheSameUserIdInEveryRun) {
  // Known digest: SHA-256("abc") starts with ba7816bf8f01cfea.
  EXPECT_EQ(LocalAuth::UserIdOf("abc"), "local-ba7816bf8f01cfea");
  SdkFrames frames;
  std::string first;
  {
    LocalAuth auth;
    first = SignIn(frames, auth, "local-android-0123").user->userId;
  }
  frames.Restart();
  LocalAuth auth;
  EXPECT_EQ(SignIn(frames, auth, "local-android-0123").user->userId, first);
  EXPECT_NE(SignIn(frames, auth, "local-android-0124").user->userId, first);
}

TEST(LocalAuthTest, TheSignedInUserIsRememberedAcrossRunsUntilSignOut) {
  SdkFrames frames;
  AuthUser user;
  {
    LocalAuth auth;
    EXPECT_EQ(auth.CurrentUser(), std::nullopt);
    Outcome o = SignIn(frames, auth, "token-1");
    EXPECT_EQ(o.status, AccountStatus::Ok);
    user = *o.user;
    EXPECT_EQ(auth.CurrentUser(), user);
  }
  frames.Restart();
  {
    LocalAuth auth;
    // This object has seen no sign-in, so the user can only come from the data folder.
    EXPECT_EQ(auth.CurrentUser(), user);
    auth.SignOut();
    EXPECT_EQ(auth.CurrentUser(), std::nullopt);
  }
  // A second restart shows that SignOut cleared the stored user and not only the one in memory.
  frames.Restart();
  LocalAuth auth;
  EXPECT_EQ(auth.CurrentUser(), std::nullopt);
}

TEST(LocalAuthTest, AnEmptyTokenFailsAndKeepsTheCurrentUser) {
  SdkFrames frames;
  LocalAuth auth;
  AuthUser user = *SignIn(frames, auth, "token-1").user;
  Outcome o = SignIn(frames, auth, "");
  EXPECT_EQ(o.status, AccountStatus::Failed);
  EXPECT_EQ(o.user, std::nullopt);
  EXPECT_EQ(auth.CurrentUser(), user);
}

TEST(LocalAuthTest, ADamagedFileMeansSignedOut) {
  SdkFrames frames;
  // JSON that breaks off, an id of the wrong type and an empty id.
  for (const char* text : {"{", R"({"userId": 5})", R"({"userId": ""})"}) {
    SCOPED_TRACE(text);
    frames.Write("auth.json", text);
    // A new object for each text, so that nothing held from the round before can answer.
    LocalAuth auth;
    EXPECT_EQ(auth.CurrentUser(), std::nullopt);
  }
  EXPECT_EQ(frames.Count(engine::LogType::Error), 0);
}

}  // namespace
