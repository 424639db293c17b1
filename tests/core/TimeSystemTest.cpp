/*
 * Checks the game clock, which starts from the Date header of a web answer or, failing that, from
 * the device clock, and also the countdown and the parsing of US time texts. A coroutine fetches
 * the static reference once; GetCurTime then adds the real time that has passed since. The answer
 * must be scripted before the coroutine starts, and the harness stepped until it reports that it
 * is done.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CoreTestSupport.h"
#include "data/player/TimeSystem.h"
#include "engine/platform/Debug.h"
#include "engine/testing/ScriptedHttp.h"
#include "engine/time/Time.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::testing::Harness;
using engine::testing::HarnessOptions;
using engine::testing::ScriptedHttp;

namespace {

// Noon UTC is 21:00 at UTC+9 on the same day. The June date is far from the March dates in the
// headers, so a result shows which source was used.
HarnessOptions AtUtcPlus9() {
  HarnessOptions o;
  o.utcOffsetMinutes = 9 * 60;
  o.deviceUtcNow = DateTime(2024, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc);
  return o;
}

ScriptedHttp::Response WithDate(const std::string& date) {
  ScriptedHttp::Response r;
  r.headers.push_back({"Date", date});
  return r;
}

// Runs the reference routine to its end.
void FetchReference(Harness& h) {
  bool loaded = false;
  MakeHost().StartCoroutine(TimeSystem::GetGoogleTime([&] { loaded = true; }));
  // The 15 s limit is longer than the ten seconds after which a request is given up. A failed
  // ASSERT here leaves only this helper, not the calling test.
  ASSERT_TRUE(h.StepUntil([&] { return loaded; }, 15));
}

}  // namespace

TEST(TimeSystemTest, DateHeaderGivesLocalReferenceAndTheClockIgnoresTheDevice) {
  Harness h(AtUtcPlus9());
  h.http().RespondTo(TimeSystem::ReferenceUrl, WithDate("Tue, 05 Mar 2024 01:02:03 GMT"));
  FetchReference(h);
  // 01:02:03 GMT plus nine hours is 10:02:03 local time.
  EXPECT_EQ(TimeSystem::TimeUTC(), DateTime(2024, 3, 5, 10, 2, 3));
  EXPECT_EQ(TimeSystem::standardTime.Kind(), DateTimeKind::Local);

  // Moves the device a day ahead after the fetch. If the clock still read it, the day below would
  // be 6 and not 5.
  h.MoveDeviceClock(engine::TimeSpan::FromDays(1));
  h.StepSeconds(60);
  const DateTime now = TimeSystem::GetCurTime();
  EXPECT_EQ(now.Hour(), 10);
  EXPECT_EQ(now.Minute(), 3);
  EXPECT_EQ(now.Second(), 3);
  EXPECT_EQ(now.Day(), 5);
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}

TEST(TimeSystemTest, UnusableAnswersFallBackToTheDeviceClock) {
  struct Case {
    const char* name;
    std::function<void(ScriptedHttp&)> script;
  };
  const std::vector<Case> cases = {
      {"failed request", [](ScriptedHttp& http) { http.FailWith(TimeSystem::ReferenceUrl, "unreachable"); }},
      {"error status",
       [](ScriptedHttp& http) {
         // The date itself is valid, so only the status can cause the fallback.
         auto r = WithDate("Tue, 05 Mar 2024 01:02:03 GMT");
         r.status = 503;
         http.RespondTo(TimeSystem::ReferenceUrl, r);
       }},
      {"no date header", [](ScriptedHttp& http) { http.RespondTo(TimeSystem::ReferenceUrl, {}); }},
      {"malformed date",
       [](ScriptedHttp& http) { http.RespondTo(TimeSystem::ReferenceUrl, WithDate("2024-03-05 01:02:03")); }},
      {"wrong day name",
       [](ScriptedHttp& http) {
         // 5 March 2024 was a Tuesday, so the header is well formed but contradicts itself, and
         // the whole date is refused.
         http.RespondTo(TimeSystem::ReferenceUrl, WithDate("Mon, 05 Mar 2024 01:02:03 GMT"));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h(AtUtcPlus9());
    c.script(h.http());
    FetchReference(h);
    // The device's universal 12:00 read as local time at UTC+9, to the second.
    const DateTime ref = TimeSystem::TimeUTC();
    EXPECT_EQ(ref.Date(), DateTime(2024, 6, 1));
    EXPECT_EQ(ref.Hour(), 21);
    EXPECT_EQ(ref.Minute(), 0);
    // Falling back is an expected outcome and must not be logged as an error.
    EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
  }
}

TEST(TimeSystemTest, ASilentServerIsGivenUpAfterTenSecondsOfRealTime) {
  Harness h(AtUtcPlus9());
  h.http().NeverRespond(TimeSystem::ReferenceUrl);
  bool loaded = false;
  MakeHost().StartCoroutine(TimeSystem::GetGoogleTime([&] { loaded = true; }));
  // Still waiting at 9.5 s; the further second allowed below covers the limit at ten.
  h.StepSeconds(9.5);
  EXPECT_FALSE(loaded);
  EXPECT_TRUE(h.StepUntil([&] { return loaded; }, 1.0));
  EXPECT_EQ(TimeSystem::TimeUTC().Date(), DateTime(2024, 6, 1));
  EXPECT_EQ(TimeSystem::TimeUTC().Hour(), 21);
}

TEST(TimeSystemTest, GameClockCountsFromTheReferenceWithoutDrift) {
  Harness h(AtUtcPlus9());
  h.http().RespondTo(TimeSystem::ReferenceUrl, WithDate("Tue, 05 Mar 2024 01:02:03 GMT"));
  FetchReference(h);
  const DateTime ref = TimeSystem::TimeUTC();
  // Thirty days of play in hour-long frames: single-precision seconds would be off by a second here.
  const double start = engine::Time::realtimeSinceStartup();
  // 720 frames of 3600 s make 2,592,000 s, or thirty days.
  h.StepWith(3600.0, 24 * 30);
  // The engine's own elapsed time is the yardstick, so the check measures only what TimeSystem
  // adds, with one millisecond allowed either way.
  const double elapsed = engine::Time::realtimeSinceStartup() - start;
  const auto drift = (TimeSystem::GetCurTime() - ref.AddSeconds(elapsed)).TotalMilliseconds();
  EXPECT_LE(std::abs(drift), 1.0);
  EXPECT_EQ((TimeSystem::GetCurTime() - ref).Days(), 30);
}

TEST(TimeSystemTest, BeforeTheReferenceTheClockIsOnlyTheTimeSinceStart) {
  // Nothing is fetched here, so the reference must be the zero date in year 1, even if earlier
  // tests set the static value.
  Harness h;
  h.StepSeconds(2);
  const DateTime now = TimeSystem::GetCurTime();
  EXPECT_EQ(now.Year(), 1);
  EXPECT_NEAR((now - DateTime()).TotalSeconds(), engine::Time::realtimeSinceStartup(), 0.001);
}

TEST(TimeSystemTest, CountdownEmitsWholeSecondsAndCompletes) {
  struct Case {
    float count;
    std::vector<float> expected;
  };
  // Values go down by one for as long as they are above zero: 2.5 gives 2.5, 1.5 and 0.5. A count
  // of 0 completes without a value.
  for (const auto& c : std::vector<Case>{{3, {3, 2, 1}}, {1, {1}}, {0, {}}, {2.5f, {2.5f, 1.5f, 0.5f}}}) {
    SCOPED_TRACE(c.count);
    Harness h;
    TimeSystem clock;
    std::vector<float> got;
    std::vector<int> frames;
    bool completed = false;
    auto sub = clock.CreateCountDownObservable(c.count).Subscribe(
        [&](const float& v) {
          got.push_back(v);
          frames.push_back(engine::Time::frameCount());
        },
        [&] { completed = true; });
    h.StepSeconds(5);
    EXPECT_EQ(got, c.expected);
    EXPECT_TRUE(completed);
    // Sixty frames are one second at 60 frames per second, so the values are evenly spaced.
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 60);
  }
}

TEST(TimeSystemTest, UsTimeTextsParseOrGiveTheZeroDate) {
  // The month comes first, so 3/5 is 5 March, and 1 PM becomes hour 13.
  EXPECT_EQ(TimeSystem::GetConvertUSTimeFromString("3/5/2024 1:02:03 PM"), DateTime(2024, 3, 5, 13, 2, 3));
  EXPECT_EQ(TimeSystem::GetConvertUSTimeFromString("2024-03-05"), DateTime(2024, 3, 5));
  // A text in an unsupported form gives the zero date, as empty text does, so callers must compare
  // with DateTime() to notice it.
  EXPECT_EQ(TimeSystem::GetConvertUSTimeFromString("05.03.2024"), DateTime());
  EXPECT_EQ(TimeSystem::GetConvertUSTimeFromString(""), DateTime());
}
