#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/KvAnalyticsProp.h"
#include "platform/KvAppsflyerProp.h"
#include "platform/KvFirebaseProp.h"
#include "sdk/testing/ScriptedAnalytics.h"
#include "sdk/testing/ScriptedAttribution.h"
#include "sdk/testing/ScriptedSdk.h"
#include "tests/support/GameHarness.h"

namespace {

using TextMap = std::vector<std::pair<std::string, std::string>>;

class KvAnalyticsPropTest : public ::testing::Test {
 protected:
  sdk::testing::ScriptedAnalytics& analytics() { return h.sdk().analytics(); }
  sdk::testing::ScriptedAttribution& attribution() { return h.sdk().attribution(); }
  // The harness is declared before prop, so its scripted services are there when the senders are
  // built and are destroyed after them.
  GameHarness h;
  KvAnalyticsProp prop;
};

TEST_F(KvAnalyticsPropTest, TheSendersAreTheAnalyticsServiceThenTheAttributionService) {
  ASSERT_EQ(prop.analyticsList.size(), 2u);
  // The enum value doubles as the index into the list, so the order of the senders and the order
  // of the enum have to change together.
  EXPECT_NE(
      dynamic_cast<KvFirebaseProp*>(prop.analyticsList[int(KvAnalyticsProp::Analytics::Firebase)].get()),
      nullptr);
  EXPECT_NE(
      dynamic_cast<KvAppsflyerProp*>(prop.analyticsList[int(KvAnalyticsProp::Analytics::Appsflyer)].get()),
      nullptr);
  prop.AllEvent(IngameEventType::None, "launch", {});
  ASSERT_EQ(analytics().CallsNamed("LogEvent").size(), 1u);
  ASSERT_EQ(attribution().CallsNamed("LogEvent").size(), 1u);
  // The order numbers are compared across the two services, which works because the scripted calls
  // share one sequence.
  EXPECT_LT(analytics().CallsNamed("LogEvent")[0].order, attribution().CallsNamed("LogEvent")[0].order);
}

TEST_F(KvAnalyticsPropTest, EachValueKeepsItsKindForAnalyticsAndBecomesTextForAttributionInOrder) {
  // Analytics receives typed values, with the int 42 widened to 64 bits, while attribution
  // receives text, so 2.5 becomes "2.5". Both keep the order of the list.
  prop.AllEvent(IngameEventType::None, "e", {{"n", 42}, {"r", 2.5}, {"s", "abc"}});
  ASSERT_EQ(analytics().events().size(), 1u);
  const auto& params = analytics().events()[0].params;
  ASSERT_EQ(params.size(), 3u);
  EXPECT_EQ(params[0], (sdk::EventParam{"n", int64_t{42}}));
  EXPECT_EQ(params[1], (sdk::EventParam{"r", 2.5}));
  EXPECT_EQ(params[2], (sdk::EventParam{"s", std::string("abc")}));
  ASSERT_EQ(attribution().events().size(), 1u);
  EXPECT_EQ(attribution().events()[0].values, (TextMap{{"n", "42"}, {"r", "2.5"}, {"s", "abc"}}));
}

TEST_F(KvAnalyticsPropTest, MinusOneAndBelowGoOutAsTheEmptyTextAndEverythingAboveKeepsItsKind) {
  // The limit is -1 inclusive, for whole and fractional numbers alike: -1.0 becomes empty text but
  // -0.25 is sent as it is. Zero is an ordinary value, and 1 << 40 shows that integers beyond 32
  // bits are not cut off.
  struct Case {
    KvParameter parameter;
    sdk::EventParamValue analytics;
    std::string attribution;
  } cases[] = {
      {{"a", -3}, std::string(), ""}, {{"b", -2.5}, std::string(), ""},
      {{"m", -1}, std::string(), ""}, {{"d", -1.0}, std::string(), ""},
      {{"c", -0.25}, -0.25, "-0.25"}, {{"z", 0}, int64_t{0}, "0"},
      {{"y", 0.0}, 0.0, "0"},         {{"big", int64_t{1} << 40}, int64_t{1} << 40, "1099511627776"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameter._key);
    prop.AllEvent(IngameEventType::None, "e", {c.parameter});
    ASSERT_EQ(analytics().events().back().params.size(), 1u);
    EXPECT_EQ(analytics().events().back().params[0].second, c.analytics);
    EXPECT_EQ(attribution().events().back().values, (TextMap{{c.parameter._key, c.attribution}}));
  }
}

TEST_F(KvAnalyticsPropTest, AnEventWithoutAListIsNotAnEventWithAnEmptyList) {
  // Analytics sees empty parameters in both cases. Attribution keeps the difference: without a
  // list no map is passed, and with an empty list an empty map is.
  prop.AllEvent(IngameEventType::None, "without");
  prop.AllEvent(IngameEventType::None, "empty", {});
  ASSERT_EQ(analytics().events().size(), 2u);
  EXPECT_TRUE(analytics().events()[0].params.empty());
  EXPECT_TRUE(analytics().events()[1].params.empty());
  ASSERT_EQ(attribution().events().size(), 2u);
  EXPECT_EQ(attribution().events()[0].name, "without");
  EXPECT_FALSE(attribution().events()[0].hasMap);
  EXPECT_EQ(attribution().events()[1].name, "empty");
  EXPECT_TRUE(attribution().events()[1].hasMap);
  EXPECT_TRUE(attribution().events()[1].values.empty());
}

TEST_F(KvAnalyticsPropTest, ATargetedEventReachesOnlyItsSender) {
  prop.TargetEvent(KvAnalyticsProp::Analytics::Firebase, IngameEventType::None, "m_tutorial_finish", {});
  prop.TargetEvent(KvAnalyticsProp::Analytics::Firebase, IngameEventType::None, "plain");
  EXPECT_EQ(analytics().events().size(), 2u);
  EXPECT_TRUE(attribution().events().empty());
  prop.TargetEvent(KvAnalyticsProp::Analytics::Appsflyer, IngameEventType::None, "only", {{"k", 1}});
  EXPECT_EQ(analytics().events().size(), 2u);
  ASSERT_EQ(attribution().events().size(), 1u);
  EXPECT_EQ(attribution().events()[0].values, (TextMap{{"k", "1"}}));
  // A place without a sender sends nothing.
  prop.TargetEvent(static_cast<KvAnalyticsProp::Analytics>(5), IngameEventType::None, "nowhere");
  // Index 5 lies past the two senders, so the total stays at the two analytics events and one
  // attribution event from above.
  EXPECT_EQ(analytics().events().size() + attribution().events().size(), 3u);
}

TEST_F(KvAnalyticsPropTest, TheAttributionMapGoesOutAsItIs) {
  // The sender is called directly with values that are already text. "-5" therefore goes out
  // unchanged instead of becoming empty, and "z" stays ahead of "a" because the map keeps
  // insertion order.
  KvAppsflyerProp sender;
  engine::Dictionary<std::string, std::string> values;
  values["z"] = "1";
  values["a"] = "-5";
  sender.EventWithParameter("custom", values);
  ASSERT_EQ(attribution().events().size(), 1u);
  EXPECT_EQ(attribution().events()[0].values, (TextMap{{"z", "1"}, {"a", "-5"}}));
}

}  // namespace
