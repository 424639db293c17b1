/*
 * Follows remote values through their two stages: Fetch reads remote_config.json and Activate
 * makes the fetched values visible to GetValue and Keys. Until then, and for keys the file lacks,
 * the defaults answer. The fixture's Fetch and Activate each step one frame and return what the
 * callback was given. Tests write the file before fetching, because a later change would not be
 * seen without another fetch.
 */
#include <gtest/gtest.h>

#include "SdkFrames.h"
#include "sdk/LocalRemoteConfig.h"

using namespace sdk;

namespace {

class LocalRemoteConfigTest : public ::testing::Test {
 protected:
  FetchStatus Fetch() {
    std::optional<FetchStatus> out;
    config.Fetch(0, [&](FetchStatus s) { out = s; });
    frames.Step();
    EXPECT_TRUE(out.has_value());
    // Pending is the fallback because it is not a finished result, so a missing answer cannot pass
    // for one.
    return out.value_or(FetchStatus::Pending);
  }
  bool Activate() {
    std::optional<bool> out;
    config.Activate([&](bool changed) { out = changed; });
    frames.Step();
    EXPECT_TRUE(out.has_value());
    return out.value_or(false);
  }
  // Comes before the config, so the engine exists for as long as the config does.
  SdkFrames frames;
  LocalRemoteConfig config;
};

TEST_F(LocalRemoteConfigTest, WithoutTheFileTheFetchSucceedsWithOnlyTheDefaults) {
  config.SetDefaults({{"force_update_version", 3}, {"offline_max_time", 7200}});
  EXPECT_EQ(Fetch(), FetchStatus::Success);
  EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Success);
  // The answer says whether anything changed; with no file there is nothing to take over.
  EXPECT_FALSE(Activate());
  EXPECT_EQ(config.Keys(), (std::vector<std::string>{"force_update_version", "offline_max_time"}));
  // The fields are the number, the text and whether the value was fetched; a default has false
  // there.
  EXPECT_EQ(config.GetValue("offline_max_time"), (RemoteValue{7200, "7200", false}));
  EXPECT_EQ(config.GetValue("missing"), std::nullopt);
}

TEST_F(LocalRemoteConfigTest, FetchedValuesComeBackOnlyAfterActivation) {
  // 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits. "extra" is a string whose text
  // reads as a number.
  frames.Write("remote_config.json", R"({"force_update_version": 5, "extra": "12", "big": 4294967297})");
  config.SetDefaults({{"force_update_version", 3}, {"offline_max_time", 7200}});
  EXPECT_EQ(Fetch(), FetchStatus::Success);
  // The fetched 5 is waiting for activation, so the default 3 still answers.
  EXPECT_EQ(config.GetValue("force_update_version")->longValue, 3);
  EXPECT_TRUE(Activate());
  EXPECT_EQ(config.GetValue("force_update_version"), (RemoteValue{5, "5", true}));
  EXPECT_EQ(config.GetValue("offline_max_time"), (RemoteValue{7200, "7200", false}));
  EXPECT_EQ(config.GetValue("extra"), (RemoteValue{12, "12", true}));
  EXPECT_EQ(config.GetValue("big")->longValue, 4294967297);
  // Defaults come first in their own order, then the fetched keys that have no default, in file
  // order. A key found in both is listed once.
  EXPECT_EQ(config.Keys(),
            (std::vector<std::string>{"force_update_version", "offline_max_time", "extra", "big"}));
  // Nothing new fetched: a second activation changes nothing.
  EXPECT_FALSE(Activate());
}

TEST_F(LocalRemoteConfigTest, TextThatIsNotAnIntegerGivesZeroAndItsText) {
  // The whole text must be an integer: "12abc" gives 0 and not 12, and a leading space is refused.
  // Twenty nines exceed the 64-bit maximum of about 9.2e18 and also give 0. The text is kept
  // unchanged in all rows.
  struct Case {
    const char* json;
    int64_t longValue;
    const char* text;
  } cases[] = {
      {R"("abc")", 0, "abc"},
      {R"("12abc")", 0, "12abc"},
      {R"("")", 0, ""},
      {R"(" 12")", 0, " 12"},
      {R"("-7")", -7, "-7"},
      {"2.5", 0, "2.5"},
      {R"("99999999999999999999")", 0, "99999999999999999999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The case is pasted in as raw JSON, so its own quotes decide the kind: {"k": "abc"} holds a
    // string, {"k": 2.5} a number.
    frames.Write("remote_config.json", std::string(R"({"k": )") + c.json + "}");
    EXPECT_EQ(Fetch(), FetchStatus::Success);
    // One config runs through all cases, so this activation must replace the value of the case
    // before.
    Activate();
    EXPECT_EQ(config.GetValue("k"), (RemoteValue{c.longValue, c.text, true}));
  }
}

TEST_F(LocalRemoteConfigTest, ADamagedFileFailsTheFetchAndKeepsTheDefaults) {
  frames.Write("remote_config.json", "{oops");
  config.SetDefaults({{"a", 1}});
  // Fetching without a callback is allowed; the outcome is then read from LastFetchStatus, which
  // stays Pending until the frame is stepped.
  config.Fetch(0, {});
  EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Pending);
  frames.Step();
  EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Failure);
  EXPECT_FALSE(Activate());
  EXPECT_EQ(config.GetValue("a"), (RemoteValue{1, "1", false}));
  EXPECT_TRUE(frames.Logged("remote_config.json"));
}

TEST_F(LocalRemoteConfigTest, ValuesOfOtherKindsAreSkipped) {
  frames.Write("remote_config.json", R"({"a": true, "b": null, "c": [1], "d": 4})");
  Fetch();
  Activate();
  EXPECT_EQ(config.Keys(), (std::vector<std::string>{"d"}));
  // One warning for each skipped value: the boolean, the null and the list.
  EXPECT_EQ(frames.Count(engine::LogType::Warning), 3);
}

}  // namespace
