/*
 * Uses the scripted store, and once the push client, to pin down what the scripted clients share:
 * the record of calls, queued outcomes, latency, held answers and answers that never come. Buy
 * makes a purchase and writes its answer down as product, frame and status, so one string shows
 * both what came and when. The tests then step the frames and compare those strings.
 */
#include <gtest/gtest.h>

#include "../SdkFrames.h"
#include "sdk/testing/ScriptedBackend.h"
#include "sdk/testing/ScriptedPush.h"
#include "sdk/testing/ScriptedStore.h"

using namespace sdk;
using namespace sdk::testing;

namespace {

class ScriptedBackendTest : public ::testing::Test {
 protected:
  // The text is built when the answer comes, so the frame in it is the frame of the answer:
  // "a@3:0" is product a, answered in frame 3 with status 0.
  void Buy(const std::string& product) {
    store.Purchase(product, [this, product](PurchaseStatus s) {
      answers.push_back(product + "@" + std::to_string(frames.frame()) + ":" +
                        std::to_string(static_cast<int>(s)));
    });
  }
  SdkFrames frames;
  ScriptedStore store;
  std::vector<std::string> answers;
};

TEST_F(ScriptedBackendTest, RecordsEveryCallWithItsArgumentsAndFrame) {
  Buy("a");
  frames.Step(2);
  Buy("b");
  ASSERT_EQ(store.calls().size(), 2u);
  EXPECT_EQ(store.calls()[0].name, "Purchase");
  EXPECT_EQ(store.calls()[0].args, std::vector<std::string>{"a"});
  EXPECT_EQ(store.calls()[0].frame, 0);
  EXPECT_EQ(store.calls()[1].frame, 2);
  EXPECT_EQ(store.CountCalls("Purchase"), 2);
  EXPECT_EQ(store.CallsNamed("Other").size(), 0u);
}

TEST_F(ScriptedBackendTest, TheOrderOfCallsHoldsAcrossClientsWithinOneFrame) {
  ScriptedPush push;
  Buy("a");
  push.SetHandlers({}, {});
  Buy("b");
  ASSERT_EQ(store.calls().size(), 2u);
  ASSERT_EQ(push.calls().size(), 1u);
  EXPECT_EQ(store.calls()[0].frame, push.calls()[0].frame);
  // Frame numbers tie here, so only the order number, which runs across both clients, can tell the
  // sequence.
  EXPECT_LT(store.calls()[0].order, push.calls()[0].order);
  EXPECT_LT(push.calls()[0].order, store.calls()[1].order);
}

TEST_F(ScriptedBackendTest, OutcomesAreTakenInOrderThenTheDefault) {
  store.purchases.Push(PurchaseStatus::Cancelled).Push(PurchaseStatus::Failed);
  Buy("a");
  Buy("b");
  Buy("c");
  frames.Step();
  // Cancelled is 1 and Failed is 2; the third purchase finds the queue empty and gets the default,
  // 0. All three come one frame after the call.
  EXPECT_EQ(answers, (std::vector<std::string>{"a@1:1", "b@1:2", "c@1:0"}));
}

TEST_F(ScriptedBackendTest, LatencyDelaysTheAnswer) {
  store.SetLatency(3);
  Buy("a");
  frames.Step(2);
  EXPECT_TRUE(answers.empty());
  frames.Step();
  EXPECT_EQ(answers, std::vector<std::string>{"a@3:0"});
}

TEST_F(ScriptedBackendTest, HeldAnswersWaitForTheReleaseAndStillComeInALaterFrame) {
  store.HoldAnswers();
  Buy("a");
  Buy("b");
  frames.Step(5);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(store.heldCount(), 2);
  EXPECT_TRUE(store.ReleaseNext());
  EXPECT_TRUE(answers.empty()) << "answered inside the release";
  frames.Step();
  // Five frames passed while held, so the release in frame 5 is answered in frame 6.
  EXPECT_EQ(answers, std::vector<std::string>{"a@6:0"});
  EXPECT_EQ(store.ReleaseAnswers(), 1);
  Buy("c");  // no longer held
  frames.Step();
  // The release and the new purchase both happen in frame 6, so b and c arrive together in frame
  // 7.
  EXPECT_EQ(answers, (std::vector<std::string>{"a@6:0", "b@7:0", "c@7:0"}));
}

TEST_F(ScriptedBackendTest, AHeldAnswerReleasedAfterTheEngineWentIsDropped) {
  store.HoldAnswers();
  Buy("a");
  frames.Restart();
  // The release still counts the held answer, though its callback no longer runs after the
  // restart.
  EXPECT_EQ(store.ReleaseAnswers(), 1);
  frames.Step(3);
  EXPECT_TRUE(answers.empty());
}

TEST_F(ScriptedBackendTest, ANeverOutcomeGivesNoAnswer) {
  store.purchases.PushNever();
  Buy("a");
  Buy("b");
  frames.Step(10);
  // The outcome that never answers is used up by a and does not block b behind it.
  EXPECT_EQ(answers, std::vector<std::string>{"b@1:0"});
}

}  // namespace
