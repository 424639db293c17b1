/*
 * Runs HTTP requests against a backend that answers from a script. A test registers an answer, a
 * failure or silence for a URL prefix, issues a request and steps frames until the request reports
 * that it is done. Delays and timeouts are therefore checked as exact frame counts.
 */
#include <gtest/gtest.h>

#include "HttpFrames.h"
#include "engine/platform/Debug.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/ScriptedHttp.h"

using engine::HttpRequest;
using engine::testing::ScriptedHttp;

namespace {

class ScriptedHttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to happen before the test body issues its first request, which is expected to be
    // answered from this fixture's script.
    engine::detail::SetHttpBackend(http);
  }
  // Frames stepped until the request completed, or -1.
  int FramesUntilDone(const HttpRequest& req, int max = 2000) {
    for (int i = 1; i <= max; ++i) {
      // Stepping before checking means the smallest possible result is 1, even for a request that
      // needs no delay.
      frames.Step();
      if (req.isDone()) return i;
    }
    return -1;
  }
  HttpFrames frames;
  std::shared_ptr<ScriptedHttp> http = std::make_shared<ScriptedHttp>();
  engine::testing::LogCapture log;
};

TEST_F(ScriptedHttpTest, AnswersAfterTheScriptedNumberOfFrames) {
  for (int k : {0, 1, 3}) {
    SCOPED_TRACE(k);
    http->RespondTo("https://time.example/", {200, {{"Date", "Tue, 05 Mar 2024 01:02:03 GMT"}}, "body"}, k);
    HttpRequest req = HttpRequest::Get("https://time.example/now");
    EXPECT_FALSE(req.isDone());
    // A delay of 0 still takes one frame, so 0 and 1 both give 1, while 3 gives 3.
    EXPECT_EQ(FramesUntilDone(req), std::max(k, 1));
    EXPECT_TRUE(req.succeeded());
    EXPECT_EQ(req.responseCode(), 200);
    EXPECT_EQ(req.GetResponseHeader("date"), "Tue, 05 Mar 2024 01:02:03 GMT");
    EXPECT_EQ(req.text(), "body");
  }
}

TEST_F(ScriptedHttpTest, UnscriptedAndFailingRequestsFailInTheNextFrame) {
  http->FailWith("https://down.example", "Could not resolve host");
  HttpRequest unscripted = HttpRequest::Get("https://other.example/");
  HttpRequest failing = HttpRequest::Get("https://down.example/x");
  frames.Step();
  ASSERT_TRUE(unscripted.isDone());
  ASSERT_TRUE(failing.isDone());
  EXPECT_FALSE(unscripted.succeeded());
  // One warning covers both failures together; a scripted failure and an unscripted URL do not
  // warn alike.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  EXPECT_FALSE(failing.succeeded());
  EXPECT_EQ(failing.error(), "Could not resolve host");
  EXPECT_EQ(failing.responseCode(), 0);
}

TEST_F(ScriptedHttpTest, NeverAnsweredRequestTimesOutOnTheRealClock) {
  http->NeverRespond("https://time.example/");
  HttpRequest req = HttpRequest::Get("https://time.example/", 10);
  EXPECT_EQ(FramesUntilDone(req), 600);  // 10 s of 1/60 s frames
  EXPECT_EQ(req.error(), "timeout");
  EXPECT_FALSE(req.succeeded());
}

TEST_F(ScriptedHttpTest, AnswerAfterTheTimeoutIsDropped) {
  http->RespondTo("https://slow.example/", {200, {{"date", "x"}}, "late"}, 10);
  HttpRequest req = HttpRequest::Get("https://slow.example/", 0.05);
  // 0.05 s is 3 frames of 1/60 s, well before the answer scripted for frame 10.
  EXPECT_EQ(FramesUntilDone(req), 3);
  // Goes on to frame 13, past the scripted answer, to show that it no longer changes the finished
  // request.
  for (int i = 0; i < 10; ++i) frames.Step();
  EXPECT_EQ(req.error(), "timeout");
  EXPECT_EQ(req.responseCode(), 0);
  EXPECT_EQ(req.GetResponseHeader("date"), std::nullopt);
}

TEST_F(ScriptedHttpTest, LongestPrefixWinsAndRequestsAreListed) {
  http->RespondTo("https://a.example/", {200, {}, "short"});
  http->RespondTo("https://a.example/deep/", {500, {}, "long"});
  // The same prefix again: this answer takes the place of "short", while the longer prefix keeps
  // its own.
  http->RespondTo("https://a.example/", {204, {}, "replaced"});
  HttpRequest shallow = HttpRequest::Get("https://a.example/x");
  HttpRequest deep = HttpRequest::Get("https://a.example/deep/y");
  frames.Step();
  EXPECT_EQ(shallow.text(), "replaced");
  EXPECT_EQ(shallow.responseCode(), 204);
  EXPECT_TRUE(shallow.succeeded());
  EXPECT_EQ(deep.text(), "long");
  EXPECT_FALSE(deep.succeeded());
  EXPECT_EQ(http->requests(), (std::vector<std::string>{"https://a.example/x", "https://a.example/deep/y"}));
}

TEST_F(ScriptedHttpTest, RemovingTheBackendLetsQueuedAnswersArrive) {
  http->RespondTo("https://a.example/", {200, {}, "ok"}, 2);
  HttpRequest req = HttpRequest::Get("https://a.example/");
  engine::detail::SetHttpBackend(nullptr);
  // The fixture drops its own pointer too, so the pending answer cannot rely on the test holding
  // the backend.
  http.reset();
  EXPECT_EQ(FramesUntilDone(req), 2);
  EXPECT_EQ(req.text(), "ok");
}

}  // namespace
