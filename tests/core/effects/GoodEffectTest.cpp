/*
 * Runs reward icon flights on a simulated clock and checks when the icon lands and goes, what its
 * count label says and in which order the hooks fire. The tests start a flight through
 * ProjectUtility, step the harness, then look the icon up by its path under UIRoot. RewardScreens
 * holds the hooks as shared state, so the fixtures reset it after each test.
 */
#include "core/effects/GoodEffect.h"

#include <gtest/gtest.h>

#include "core/ProjectUtility.h"
#include "core/RewardScreens.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/support/PlayerFixture.h"

using Kestovar::RewardScreens;

namespace {

class FlightTest : public PlayerFixture {
 protected:
  FlightTest() {
    GoodEffect::RegisterAssets(h.catalog());
    uiRoot = engine::GameObject::CreateUI("UIRoot");
    uiRoot->AddComponent<engine::ui::Canvas>();
    // The hook captures this fixture, so it must not stay installed once the fixture is gone.
    RewardScreens::Current().UIRoot = [this] { return uiRoot ? &uiRoot->transform() : nullptr; };
  }
  // Hooks set by the tests capture their locals too. A leftover HoldBackCurrency would also spoil
  // the case that runs without a top bar.
  ~FlightTest() override { RewardScreens::Reset(); }

  // Steps one frame so the icon is created, then counts seconds until pred holds.
  double SecondsUntil(const std::function<bool()>& pred, double max = 10) {
    double t = 0;
    while (!pred() && t < max) {
      h.Step();
      t += 1.0 / 60;
    }
    return t;
  }
  std::string CountText() {
    auto* text = h.FindComponent<engine::ui::Text>("UIRoot/GoodsEffect/Count");
    return text ? text->text() : "<none>";
  }

  engine::testing::Harness h;
  engine::Ref<engine::GameObject> uiRoot;
  // Hooks and onEnd append here, so one comparison checks both what ran and in which order.
  std::vector<std::string> calls;
};

TEST_F(FlightTest, LandsAfterItsTimesRunsOnEndOnceAndGoesASecondLater) {
  int ends = 0;
  ProjectUtility::GoodsGetEffect({0, 0, 0}, {0, 0, 0}, {100, 200, 0}, 1, 1, engine::BigInteger(1234567),
                                 [&] { ++ends; });
  h.Step();  // the icon loads
  auto* flying = h.Find("UIRoot/GoodsEffect");
  ASSERT_NE(flying, nullptr);
  EXPECT_EQ(&flying->transform().parent()->gameObject(), uiRoot.get());
  // The shortened count is cut, not rounded: 1,234.567 thousand shows as 1,234.5k.
  EXPECT_EQ(CountText(), "1,234.5k");
  // The two steps bracket the landing: not yet after 2.25 seconds, done after 2.35.
  h.StepSeconds(2.25);
  EXPECT_EQ(ends, 0);
  h.StepSeconds(0.1);
  EXPECT_EQ(ends, 1);
  auto* icon = h.Find("UIRoot/GoodsEffect");
  ASSERT_NE(icon, nullptr);
  EXPECT_FLOAT_EQ(icon->transform().position().x, 100);
  h.StepSeconds(0.9);
  EXPECT_NE(h.Find("UIRoot/GoodsEffect"), nullptr);
  h.StepSeconds(0.2);
  EXPECT_EQ(h.Find("UIRoot/GoodsEffect"), nullptr);
  EXPECT_EQ(ends, 1);
}

TEST_F(FlightTest, ATitleAddsReadingTimeAfterTheDelay) {
  int ends = 0;
  ProjectUtility::GoodsGetEffect({0, 0, 0}, {0, 0, 0}, {1, 1, 0}, 1, 2, engine::BigInteger(0), [&] { ++ends; }, 0.5f,
                                 "title");
  h.Step();
  EXPECT_EQ(CountText(), "");  // energy 0 shows an empty label
  // An untitled flight lands between 2.25 and 2.35 seconds, this one between 4.25 and 4.35. Of the
  // 2 seconds added, 0.5 are the delay and 1.5 the reading time.
  h.StepSeconds(4.25);
  EXPECT_EQ(ends, 0);
  h.StepSeconds(0.1);
  EXPECT_EQ(ends, 1);
}

TEST_F(FlightTest, GrantedCurrencyIsHeldBackUntilLanding) {
  mode().Money().Value(engine::BigInteger(10));
  auto& s = RewardScreens::Current();
  s.HoldBackCurrency = [&](int idx, const engine::BigInteger& offset) {
    calls.push_back("hold " + std::to_string(idx) + " " + offset.ToString() + " money " +
                    mode().Money().Value().ToString());
    return true;
  };
  s.ReturnDisplayMoney = [&] { calls.push_back("release"); };
  ProjectUtility::PlayGoodsEffect({}, 1, 1, engine::BigInteger(5), true, [&] { calls.push_back("end"); });
  // The hold comes before any frame is stepped and after the grant: money is already 15, and the
  // offset of -5 brings the display back to 10.
  EXPECT_EQ(calls, std::vector<std::string>{"hold 1 -5 money 15"});
  h.StepSeconds(2.5);
  EXPECT_EQ(calls, (std::vector<std::string>{"hold 1 -5 money 15", "end", "release"}));
}

TEST_F(FlightTest, WithoutATopBarTheGrantStandsAndOnEndStillRuns) {
  mode().Money().Value(engine::BigInteger(10));
  int ends = 0;
  ProjectUtility::PlayGoodsEffect({}, 1, 1, engine::BigInteger(5), true, [&] { ++ends; });
  EXPECT_EQ(mode().Money().Value(), engine::BigInteger(15));
  h.StepSeconds(2.5);
  EXPECT_EQ(ends, 1);
}

TEST_F(FlightTest, NotGrantedMeansNothingGrantedNorHeldYetItFlies) {
  mode().Money().Value(engine::BigInteger(10));
  // Installed only to record a call, so the empty list at the end proves that nothing was held
  // back.
  RewardScreens::Current().HoldBackCurrency = [&](int, const engine::BigInteger&) {
    calls.push_back("hold");
    return true;
  };
  int ends = 0;
  ProjectUtility::PlayGoodsEffect({}, 1, 1, engine::BigInteger(5), true, [&] { ++ends; }, 0, "", false, false);
  EXPECT_EQ(mode().Money().Value(), engine::BigInteger(10));
  h.Step();
  EXPECT_NE(h.Find("UIRoot/GoodsEffect"), nullptr);
  h.StepSeconds(2.5);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(FlightTest, AQuestCoinFliesOneSpriteWithCountOne) {
  int ends = 0;
  // The amount of 40 affects neither the number of sprites nor the label, which reads 1.
  ProjectUtility::PlayGoodsEffect({}, 3, 2, engine::BigInteger(40), true, [&] { ++ends; });
  h.Step();
  EXPECT_EQ(h.FindAll("GoodsEffect").size(), 1u);
  h.Step();  // the count shows at the end of the first frame of the flight
  EXPECT_EQ(CountText(), "1");
  EXPECT_TRUE(h.IsShown("UIRoot/GoodsEffect/Count"));
  h.StepSeconds(2.5);
  EXPECT_EQ(ends, 1);
}

TEST_F(FlightTest, ShowTextFalseNeverShowsACount) {
  ProjectUtility::GoodsGetEffect({}, {}, {}, 1, 3, engine::BigInteger(7), {}, 0, "", true, false, false);
  // 150 frames of 1/60 second make 2.5 seconds, enough to cover the flight past its landing.
  // Checking each frame also catches a label that flashes up briefly.
  for (int i = 0; i < 150; ++i) {
    h.Step();
    ASSERT_FALSE(h.IsShown("UIRoot/GoodsEffect/Count")) << i;
  }
}

// No template is registered at the icon's address, so every icon fails to load.
class FlightLoadFailureTest : public PlayerFixture {
 protected:
  ~FlightLoadFailureTest() override { RewardScreens::Reset(); }
  engine::testing::Harness h;
};

TEST_F(FlightLoadFailureTest, AnIconThatCannotLoadReleasesTheHeldBackCounterAtOnce) {
  std::vector<std::string> calls;
  auto& s = RewardScreens::Current();
  s.HoldBackCurrency = [&](int, const engine::BigInteger&) { return true; };
  s.ReturnDisplayMoney = [&] { calls.push_back("release"); };
  ProjectUtility::PlayGoodsEffect({}, 1, 2, engine::BigInteger(3), true, [&] { calls.push_back("end"); });
  // Three frames are far less than a flight takes, so onEnd and the release come from the failed
  // load. Without that release the counter would stay held back.
  h.Step(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"end", "release"}));
}

}  // namespace
