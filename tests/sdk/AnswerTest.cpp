/*
 * Checks the timing rule that the local service clients share: an answer must not arrive inside
 * the call that asked for it, comes once in the next frame, and is dropped if the engine is torn
 * down or the client goes away first. Two tests send a table of requests through Services, each
 * with its own engine and newly installed clients. The others drive Answer directly, noting the
 * frame in which each callback runs. Time moves only when a test steps SdkFrames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "SdkFrames.h"
#include "sdk/Answer.h"
#include "sdk/IAds.h"
#include "sdk/IAnalytics.h"
#include "sdk/IAuth.h"
#include "sdk/ICloudStore.h"
#include "sdk/IRemoteConfig.h"
#include "sdk/IReview.h"
#include "sdk/IStore.h"
#include "sdk/Services.h"

using namespace sdk;

namespace {

// One request of each kind the local clients answer; `answered` counts every answer it gets.
struct Request {
  const char* name;
  std::function<void(int& answered)> send;
};

// Refused requests are in the table on purpose, such as an empty document path or a show that
// isn't ready, because a failure has to keep the same timing as a success.
std::vector<Request> Requests() {
  return {
      {"ads initialise",
       [](int& n) {
         Services::Ads().onInitialized.AddListener([&n] { ++n; });
         Services::Ads().Initialize("");
       }},
      {"rewarded load",
       [](int& n) {
         // Success and failure feed one counter, so either outcome counts as the answer and
         // getting both would make two.
         Services::Ads().onRewardedLoaded.AddListener([&n](auto&, auto&) { ++n; });
         Services::Ads().onRewardedLoadFailed.AddListener([&n](auto&, int) { ++n; });
         Services::Ads().LoadRewarded("unit");
       }},
      {"rewarded show, not ready",
       [](int& n) {
         // Only the events that end a show are counted. A successful show also reports display,
         // revenue and reward, which would push the count past one.
         Services::Ads().onRewardedHidden.AddListener([&n](auto&, auto&) { ++n; });
         Services::Ads().onRewardedDisplayFailed.AddListener([&n](auto&, int, auto&) { ++n; });
         Services::Ads().ShowRewarded("unit");
       }},
      {"analytics dependencies",
       [](int& n) { Services::Analytics().CheckAndFixDependencies([&n](int) { ++n; }); }},
      {"cloud set",
       [](int& n) { Services::Cloud().SetDocument("USERDATA/a", {}, [&n](bool, auto&) { ++n; }); }},
      {"cloud get",
       [](int& n) { Services::Cloud().GetDocument("USERDATA/a", [&n](CloudStatus, auto&) { ++n; }); }},
      {"cloud set refused",
       [](int& n) { Services::Cloud().SetDocument("", {}, [&n](bool, auto&) { ++n; }); }},
      {"remote dependencies", [](int& n) { Services::RemoteConfig().CheckDependencies([&n](int) { ++n; }); }},
      {"remote fetch", [](int& n) { Services::RemoteConfig().Fetch(0, [&n](FetchStatus) { ++n; }); }},
      {"remote activate", [](int& n) { Services::RemoteConfig().Activate([&n](bool) { ++n; }); }},
      {"review request",
       [](int& n) { Services::Review().RequestReviewFlow([&n](bool, ReviewInfo) { ++n; }); }},
      {"review launch", [](int& n) { Services::Review().LaunchReviewFlow({1}, [&n](bool) { ++n; }); }},
      {"android sign-in", [](int& n) { Services::Accounts().AndroidSignIn([&n](AccountResult) { ++n; }); }},
      {"silent android sign-in",
       [](int& n) { Services::Accounts().AndroidSignInSilently([&n](AccountResult) { ++n; }); }},
      {"iphone credential state",
       [](int& n) { Services::Accounts().IPhoneCredentialState("u", [&n](CredentialState) { ++n; }); }},
      {"social log-in before init",
       [](int& n) { Services::Accounts().SocialLogIn({"email"}, [&n](bool) { ++n; }); }},
      {"auth sign-in",
       [](int& n) {
         Services::Auth().SignInWithCredential({AccountProvider::AndroidAccount, "t", "", "", ""},
                                               [&n](AccountStatus, std::optional<AuthUser>) { ++n; });
       }},
      {"auth sign-in without token",
       [](int& n) {
         Services::Auth().SignInWithCredential({}, [&n](AccountStatus, std::optional<AuthUser>) { ++n; });
       }},
      {"purchase", [](int& n) { Services::Store().Purchase("gem_pack", [&n](PurchaseStatus) { ++n; }); }},
      {"purchase refused", [](int& n) { Services::Store().Purchase("", [&n](PurchaseStatus) { ++n; }); }},
  };
}

TEST(AnswerTest, EveryLocalRequestIsAnsweredOnceInTheNextFrame) {
  for (const Request& r : Requests()) {
    SCOPED_TRACE(r.name);
    SdkFrames frames;
    Services::InstallLocal({});
    int answered = 0;
    r.send(answered);
    EXPECT_EQ(answered, 0) << "answered inside the call";
    frames.Step();
    EXPECT_EQ(answered, 1);
    // The extra frames would reveal an answer that is repeated later.
    frames.Step(5);
    EXPECT_EQ(answered, 1);
  }
}

TEST(AnswerTest, PendingAnswersAreDroppedWhenTheEngineIsTornDown) {
  for (const Request& r : Requests()) {
    SCOPED_TRACE(r.name);
    SdkFrames frames;
    Services::InstallLocal({});
    int answered = 0;
    r.send(answered);
    // The restart comes while the answer is still waiting, so the frames stepped afterwards belong
    // to a new engine.
    frames.Restart();
    frames.Step(3);
    EXPECT_EQ(answered, 0);
  }
}

TEST(AnswerTest, DroppedWhenItsClientIsGone) {
  SdkFrames frames;
  int answered = 0;
  {
    // The owner is destroyed before any frame runs, so its destruction alone has to cancel the
    // callback, which would otherwise run for a client that no longer exists.
    Answer owner;
    owner.Later([&] { ++answered; });
  }
  frames.Step(2);
  EXPECT_EQ(answered, 0);
}

TEST(AnswerTest, LaterWaitsTheGivenFramesAndNeverLessThanOne) {
  SdkFrames frames;
  Answer owner;
  std::vector<int> at;
  owner.Later([&] { at.push_back(frames.frame()); }, 3);
  // A wait of 0 is raised to one frame. It therefore runs in frame 1, ahead of the callback queued
  // earlier with a wait of 3, and the list reads {1, 3}.
  owner.Later([&] { at.push_back(frames.frame()); }, 0);
  frames.Step(4);
  EXPECT_EQ(at, (std::vector<int>{1, 3}));
}

TEST(AnswerTest, AnAnswerGivenWhileAnswersRunWaitsForTheNextFrame) {
  SdkFrames frames;
  Answer owner;
  std::vector<int> at;
  owner.Later([&] {
    at.push_back(frames.frame());
    // The inner callback is queued during frame 1 and must run in frame 2. Running it at once
    // would let an answer that renews itself hold up the frame forever.
    owner.Later([&] { at.push_back(frames.frame()); });
  });
  frames.Step(3);
  EXPECT_EQ(at, (std::vector<int>{1, 2}));
}

TEST(AnswerTest, HeldAnswerOfAnEarlierEngineIsDropped) {
  SdkFrames frames;
  Answer owner;
  uint64_t generation = Answer::Generation();
  frames.Restart();
  int answered = 0;
  // This answer carries the generation read before the restart and is dropped, while the plain
  // Later below uses the current engine, so the count is 1 and not 2. The owner itself lives
  // through the restart.
  owner.LaterFor(generation, [&] { ++answered; });
  owner.Later([&] { ++answered; });
  frames.Step(2);
  EXPECT_EQ(answered, 1);
}

}  // namespace
