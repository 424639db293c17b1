/*
 * Checks what the local analytics and attribution clients write to their log files, and how
 * CappedLog keeps a file within its size limit. Events are logged through a client, then the file
 * is read back and parsed as one JSON object per line. Order and value types matter as much as
 * content, so some checks compare the dumped text. The later tests use CappedLog alone, with small
 * caps that make the trimming easy to follow.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "SdkFrames.h"
#include "sdk/LocalAnalytics.h"
#include "sdk/LocalAttribution.h"

using namespace sdk;
using Json = nlohmann::ordered_json;

namespace {

// Parsing throws on a damaged line, so every test that uses this also proves that the log holds
// only whole lines. The ordered JSON type keeps keys in the order they were written.
std::vector<Json> Lines(const std::string& text) {
  std::vector<Json> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
  return out;
}

TEST(LocalAnalyticsTest, DependenciesAreAvailableInTheNextFrame) {
  SdkFrames frames;
  LocalAnalytics analytics;
  std::optional<int> status;
  analytics.CheckAndFixDependencies([&](int s) { status = s; });
  EXPECT_FALSE(status);
  frames.Step();
  EXPECT_EQ(status, 0);
}

TEST(LocalAnalyticsTest, EventsKeepParameterOrderAndTypes) {
  SdkFrames frames;
  LocalAnalytics analytics;
  analytics.LogEvent("ad_impression", {{"ad_format", std::string("REWARDED")},
                                       {"ad_source", std::string("local")},
                                       {"ad_platform", std::string("local")},
                                       {"ad_unit_name", std::string("r1")},
                                       {"value", 0.0},
                                       {"currency", std::string("USD")}});
  analytics.LogEvent("m_stage_start",
                     {{"stage", int64_t{12}}, {"big", int64_t{1} << 40}, {"empty", std::string()}});
  analytics.LogEvent("launch", {});
  auto lines = Lines(frames.Read("analytics.log"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "ad_impression");
  std::vector<std::string> keys;
  for (auto& [k, v] : lines[0]["params"].items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"ad_format", "ad_source", "ad_platform", "ad_unit_name", "value",
                                            "currency"}));
  // A value of 0.0 has to stay a floating-point number in the file and not shrink to the integer
  // 0.
  EXPECT_TRUE(lines[0]["params"]["value"].is_number_float());
  EXPECT_TRUE(lines[0]["params"]["currency"].is_string());
  EXPECT_TRUE(lines[1]["params"]["stage"].is_number_integer());
  // 1 << 40 doesn't fit in 32 bits, so a narrowed integer would fail here.
  EXPECT_EQ(lines[1]["params"]["big"].get<int64_t>(), int64_t{1} << 40);
  EXPECT_EQ(lines[1]["params"]["empty"], "");
  // An event without parameters still gets an empty params object, unlike an attribution event
  // logged without a map.
  EXPECT_EQ(lines[2], (Json{{"event", "launch"}, {"params", Json::object()}}));
}

TEST(LocalAnalyticsTest, TheLogStaysUnderOneMebibyte) {
  SdkFrames frames;
  {
    LocalAnalytics analytics;
    // Thirty lines of a little over 100,000 bytes come to about 3 MB, so the one-mebibyte cap is
    // passed more than once.
    for (int i = 0; i < 30; ++i)
      analytics.LogEvent("e", {{"i", int64_t{i}}, {"pad", std::string(100'000, 'x')}});
  }
  std::string text = frames.Read("analytics.log");
  EXPECT_LE(text.size(), CappedLog::DefaultCap);
  // Trimming has to keep a good part of the history; a log that was simply emptied when full could
  // fall below this.
  EXPECT_GT(text.size(), CappedLog::DefaultCap / 2);
  auto lines = Lines(text);  // every line still whole
  EXPECT_EQ(lines.back()["params"]["i"], 29);
  // A later run goes on from the file.
  LocalAnalytics again;
  again.LogEvent("next", {});
  EXPECT_EQ(Lines(frames.Read("analytics.log")).back()["event"], "next");
}

TEST(LocalAnalyticsTest, AttributionEventsKeepTheirValuesInOrderAndNeverTheKey) {
  SdkFrames frames;
  LocalAttribution attribution;
  attribution.Init("SECRET-DEV-KEY", "1648203917");
  attribution.Start();
  attribution.LogEvent("m_stage_clear", {{"stage", "12"}, {"a", ""}});
  auto lines = Lines(frames.Read("attribution.log"));
  // Init and Start write no lines of their own, so only the event is in the file.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].dump(), R"({"event":"m_stage_clear","values":{"stage":"12","a":""}})");
  EXPECT_FALSE(frames.Logged("SECRET-DEV-KEY"));
}

TEST(LocalAnalyticsTest, AnAttributionEventWithoutAMapIsWrittenWithoutOne) {
  SdkFrames frames;
  LocalAttribution attribution;
  attribution.LogEvent("launch");
  // An empty map differs from no map: this line keeps an empty values object, while the event
  // above has no values key at all.
  attribution.LogEvent("empty", {});
  auto lines = Lines(frames.Read("attribution.log"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].dump(), R"({"event":"launch"})");
  EXPECT_EQ(lines[1].dump(), R"({"event":"empty","values":{}})");
}

TEST(CappedLogTest, DropsTheOlderHalfWhenFull) {
  SdkFrames frames;
  CappedLog log("small.log", 100);
  // Ten lines make 170 bytes against a cap of 100. Five fit in 85, and the sixth would reach 102,
  // so older lines have to go before it is kept.
  for (int i = 0; i < 10; ++i)
    EXPECT_TRUE(log.Append("line " + std::to_string(i) + " ........."));  // 17 bytes each
  std::string text = frames.Read("small.log");
  EXPECT_LE(text.size(), 100u);
  // Whole lines only, the newest last, the oldest gone.
  EXPECT_EQ(text.rfind("line ", 0), 0u);
  EXPECT_EQ(text.substr(text.size() - 17), "line 9 .........\n");
  EXPECT_EQ(text.find("line 0"), std::string::npos);
}

TEST(CappedLogTest, ALineLongerThanTheCapIsDroppedAndTheRestKept) {
  SdkFrames frames;
  CappedLog log("small.log", 20);
  EXPECT_TRUE(log.Append("short"));
  // The newline counts towards the cap: 20 characters plus one make 21, which is over by a single
  // byte.
  EXPECT_FALSE(log.Append(std::string(20, 'x')));
  EXPECT_EQ(frames.Read("small.log"), "short\n");
  // The dropped line is reported once, and the short line that fitted raises no warning.
  EXPECT_EQ(frames.Count(engine::LogType::Warning), 1);
}

TEST(CappedLogTest, AnOversizedFileFromAnEarlierRunIsTrimmedOnTheNextAppend) {
  SdkFrames frames;
  std::string old;
  // Ten lines of 6 bytes and ten of 7 give 130 bytes, well over the cap of 40 set below.
  for (int i = 0; i < 20; ++i) old += "old " + std::to_string(i) + "\n";
  frames.Write("small.log", old);
  CappedLog log("small.log", 40);
  log.Append("new");
  std::string text = frames.Read("small.log");
  EXPECT_LE(text.size(), 40u);
  // The newest old line must survive and stand directly before the new one, so trimming takes from
  // the front and leaves no gap.
  EXPECT_NE(text.find("old 19\nnew\n"), std::string::npos);
}

}  // namespace
