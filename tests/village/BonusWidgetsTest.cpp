/*
 * Tests the flying-ad offer and its button, the farm booster with its popup and label, the fever
 * gauge and popup, and the ads-free icon. The tests write to the systems' state or properties,
 * step frames through the harness, and then read the widgets' texts, fills and active flags. The
 * offer's timer is advanced by calling its Update by hand after a frame of known length, so its
 * seconds can be counted exactly. Advertisements come from a scripted client, and its queued
 * outcomes have to be set before the tap that uses them. Expected amounts and times follow from
 * the tuning values set in the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player/ItemData.h"
#include "data/player/TimeSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/village/BonusFixture.h"
#include "ui/popups/PopupToastmessage.h"
#include "village/AdsImageChanger.h"
#include "village/BoostRemainTime.h"
#include "village/FeverProgress.h"
#include "village/FlyAdsButton.h"
#include "village/PopupFarmBooster.h"
#include "village/PopupFever.h"

// The flying-ad gold button and its offer's timer, the farm booster popup and label, the fever gauge
// and popup, and the ads-free icon.

namespace {

using sdk::testing::AdShow;

class BonusWidgetsTest : public BonusFixture {
 protected:
  // The base constructor has already put the tuning rows and the flying-ad data in place when Init
  // runs here.
  BonusWidgetsTest() {
    LoadVillage();
    fly().Init();
  }
  // The button is built while the offer is in whatever state the test left it, and Init ties it to
  // that offer. Tests that need a certain ads-free state or farm at that moment set it up first.
  FlyAdsButton& Button() {
    FlyAdsButton& button = Place<FlyAdsButton>(FlyAdsButton::Address);
    button.Init();
    return button;
  }
  // The slide runs between 330, where the button is out, and 0, where it is fully in.
  float X(const FlyAdsButton& button) { return button.transform().localPosition().x; }
  // Frames of the slide, then one more for its completion.
  void Slide() { h.StepSeconds(0.3); }
  engine::BigInteger Money() { return mode().Money().Value(); }
  // Moves the stored end time relative to now and then runs the once-a-second update by hand, so
  // RemainFarmBoostTime and everything bound to it change at once. A negative value puts the end
  // in the past.
  void SetBoostLeft(int seconds) {
    mode().BoostData()->moneyBoostEndTime = TimeSystem::GetCurTime().AddSeconds(seconds);
    boost().UpdateOneSeconds();
  }
};

// ---- the offer's timer

struct Gate {
  const char* name;
  int farmers;
  bool contentOpen, tutorial, village;
  // Whether the timer is expected to advance under these conditions.
  bool counts;
};

class FlyAdsGateTest : public BonusWidgetsTest, public ::testing::WithParamInterface<Gate> {};

TEST_P(FlyAdsGateTest, TheTimerCountsOnlyWithAFarmerTheContentNoTutorialAndTheVillage) {
  const Gate& g = GetParam();
  Farmers(g.farmers, 100);
  // The fixture opens the content by a cleared stage 1, so forgetting the cleared stages closes it
  // again.
  if (!g.contentOpen) stage().stageState.Clear();
  if (g.tutorial) tutorial->active = "5";
  if (!g.village) root.InGameSystem().RegisteInGame(nullptr);
  // One second short of the 120 s showup_time. With frames of 0.5 s the second Update reaches 120
  // and turns the offer on; when a condition is missing, the value must stay at exactly 119.
  fly().deltaTime = 119;
  for (int i = 0; i < 3; ++i) {
    h.StepWith(0.5, 1);  // the frame's delta the timer adds
    fly().Update();
  }
  EXPECT_EQ(fly().IsFlyAdsOn.Value(), g.counts) << g.name;
  EXPECT_EQ(fly().deltaTime != 119, g.counts) << g.name;
}

// The first row meets every condition with the smallest number of farmers. Each of the others
// breaks exactly one condition, so a failure names the condition that is no longer checked.
INSTANTIATE_TEST_SUITE_P(Gates, FlyAdsGateTest,
                         ::testing::Values(Gate{"all", 1, true, false, true, true},
                                           Gate{"no farmer", 0, true, false, true, false},
                                           Gate{"closed", 2, false, false, true, false},
                                           Gate{"tutorial", 2, true, true, true, false},
                                           Gate{"no village", 2, true, false, false, false}));

TEST_F(BonusWidgetsTest, TheFlyingPhaseCountsDownAndATapStartsTheTimeAwayWithTheTimeSpent) {
  Farmers(1, 100);
  // The frame has to be stepped before Update, because Update adds the delta of the current frame.
  auto tick = [&](double seconds) {
    h.StepWith(seconds, 1);
    fly().Update();
  };
  // Reaches showup_time in a single frame; the flying phase then starts with its full 30 s.
  tick(120);
  ASSERT_TRUE(fly().IsFlyAdsOn.Value());
  EXPECT_EQ(fly().RemainTime, 30);
  tick(10.5);
  EXPECT_EQ(fly().RemainTime, 20);  // 19.5 s left, rounded up
  fly().CloseFlyAds();
  tick(109);  // 10.5 s of the time away were spent while the offer flew
  EXPECT_FALSE(fly().IsFlyAdsOn.Value());
  // 10.5 + 109 + 0.5 makes exactly 120, so the offer returns with a fresh 30 s.
  tick(0.5);
  EXPECT_TRUE(fly().IsFlyAdsOn.Value());
  EXPECT_EQ(fly().RemainTime, 30);
  tick(29);
  EXPECT_EQ(fly().RemainTime, 1);
  // This time nobody closes the offer; it ends by itself when the 30 s are used up.
  tick(1);
  EXPECT_FALSE(fly().IsFlyAdsOn.Value());
}

// ---- the button

TEST_F(BonusWidgetsTest, TheButtonSlidesInWhileTheOfferRunsAndOutWhenItEnds) {
  FlyAdsButton& button = Button();
  Slide();
  // Without an offer the button ends up inactive after Init.
  EXPECT_FALSE(button.gameObject().activeSelf());
  fly().IsFlyAdsOn.Value(true);
  EXPECT_TRUE(button.gameObject().activeSelf());
  // Turning the offer on activates the button in the same call, but the slide still starts from
  // the outer position, already fully opaque.
  EXPECT_FLOAT_EQ(X(button), 330);
  EXPECT_FLOAT_EQ(button.canvasGroup->alpha, 1);
  h.StepSeconds(0.1);
  EXPECT_LT(X(button), 330);
  Slide();
  EXPECT_FLOAT_EQ(X(button), 0);
  fly().IsFlyAdsOn.Value(false);
  // Ending the offer does not make the button jump. It has to stay active during the slide out and
  // is deactivated only when the slide completes.
  EXPECT_FLOAT_EQ(X(button), 0);
  h.StepSeconds(0.1);
  EXPECT_GT(X(button), 0);
  EXPECT_TRUE(button.gameObject().activeSelf());
  Slide();
  EXPECT_FLOAT_EQ(X(button), 330);
  EXPECT_FALSE(button.gameObject().activeSelf());
}

TEST_F(BonusWidgetsTest, TheCountdownIsRefreshedEverySecond) {
  Farmers(1, 100);
  FlyAdsButton& button = Button();
  // Two frames of 60 s add up to the 120 s away, so the offer starts in the last Update and the
  // text shows the full 30 s.
  for (int i = 0; i < 2; ++i) {
    h.StepWith(60, 1);
    fly().Update();
  }
  ASSERT_TRUE(fly().IsFlyAdsOn.Value());
  EXPECT_EQ(TextOf(button.remainTimeText), "30s");
  // Written directly to the system, so the label can pick it up only through its own refresh.
  fly().RemainTime = 25;
  h.StepSeconds(0.5);
  EXPECT_EQ(TextOf(button.remainTimeText), "30s");  // not before the second is over
  // 0.5 + 0.6 passes the one-second mark, and the refresh reads the new value.
  h.StepSeconds(0.6);
  EXPECT_EQ(TextOf(button.remainTimeText), "25s");
}

TEST_F(BonusWidgetsTest, TheOwnerDecidesWhetherTheButtonMayShow) {
  FlyAdsButton& button = Button();
  fly().IsFlyAdsOn.Value(true);
  Slide();
  button.SetVisible(false);
  Slide();
  EXPECT_FALSE(button.gameObject().activeSelf());  // out even though the offer runs
  // The offer is still running, so permission alone is enough to bring the button back at once.
  button.SetVisible(true);
  EXPECT_TRUE(button.gameObject().activeSelf());
  Slide();
  EXPECT_FLOAT_EQ(X(button), 0);
  fly().IsFlyAdsOn.Value(false);
  Slide();
  button.SetVisible(true);
  Slide();
  EXPECT_FALSE(button.gameObject().activeSelf());  // allowed, but no offer
}

TEST_F(BonusWidgetsTest, HideUnbindsTheButtonFromTheOffer) {
  FlyAdsButton& button = Button();
  fly().IsFlyAdsOn.Value(true);
  button.Hide();
  Slide();
  EXPECT_FALSE(button.gameObject().activeSelf());
  // Off and on again gives a real change to true, which would reactivate a button that was still
  // bound.
  fly().IsFlyAdsOn.Value(false);
  fly().IsFlyAdsOn.Value(true);
  EXPECT_FALSE(button.gameObject().activeSelf());
}

TEST_F(BonusWidgetsTest, TheAdsFreeMarkShowsInPlaceOfTheAdvertisementMark) {
  FlyAdsButton& button = Button();
  for (bool free : {false, true}) {
    AdsFree(free);
    // The second pass starts with the offer already on. Going through false gives it a new change
    // to true, after which the marks must match the new ads-free state.
    fly().IsFlyAdsOn.Value(false);
    fly().IsFlyAdsOn.Value(true);
    EXPECT_EQ(On(button.noAdsIconObj.get()), free);
    EXPECT_EQ(On(button.adsIconObj.get()), !free);
  }
}

struct RewardCase {
  int farmers;
  long long each;
  int percent;
  const char* text;
};

class FlyAdsRewardTest : public BonusWidgetsTest, public ::testing::WithParamInterface<RewardCase> {};

// The reward is farmers x gold per trip x the percentage divided by 100 and rounded down. For 3
// farmers at 100 gold, 250 gives 3 x 100 x 2 = 600, not 750, and any percentage below 100 pays
// nothing.
TEST_P(FlyAdsRewardTest, TheRewardIsOneTripOfEveryFarmerTimesTheWholeRounds) {
  const RewardCase& c = GetParam();
  Tune("reward_gold_value", c.percent);
  mode().FlyAdsData()->CurIdxProperty.Value(2);  // a new level reads the tuning again
  FlyAdsButton& button = Button();
  // The farm is set after the button exists, so the text must follow the change rather than just
  // the state at Init.
  Farmers(c.farmers, c.each);
  EXPECT_EQ(TextOf(button.rewardText), c.text);
}

// The last row gives 4 x 1,000,000 x 2 = 8,000,000, which the text shortens to thousands.
INSTANTIATE_TEST_SUITE_P(Rewards, FlyAdsRewardTest,
                         ::testing::Values(RewardCase{3, 100, 300, "900"}, RewardCase{3, 100, 250, "600"},
                                           RewardCase{2, 100, 150, "200"}, RewardCase{0, 100, 300, "0"},
                                           RewardCase{5, 100, 99, "0"},
                                           RewardCase{4, 1000000, 200, "8,000k"}));

TEST_F(BonusWidgetsTest, TheRewardTextFollowsTheFarmAndTheFlyingAdLevel) {
  Farmers(1, 100);
  FlyAdsButton& button = Button();
  EXPECT_EQ(TextOf(button.rewardText), "300");
  // The next order is one more than the number hired, so 3 means two farmers: 2 x 100 x 3 = 600.
  farm().NextOrderProperty.Value(3);
  EXPECT_EQ(TextOf(button.rewardText), "600");
  Tune("reward_gold_value", 100);
  // The percentage is read again when the flying-ad level changes, so the tuning has to be
  // replaced before this line. The factor is now 1, which gives 200.
  mode().FlyAdsData()->CurIdxProperty.Value(2);
  EXPECT_EQ(TextOf(button.rewardText), "200");
  farm().FarmEachMoney.Value(engine::BigInteger(50));
  // Two farmers at 50 gold with the factor 1 give 100, checked once the farm's level has changed
  // as well.
  farm().LevelProperty.Value(2);
  EXPECT_EQ(TextOf(button.rewardText), "100");
}

// ---- the claim

TEST_F(BonusWidgetsTest, AClaimWatchesOneAdvertisementAndGrantsTheGoldOnce) {
  Farmers(2, 100);
  FlyAdsButton& button = Button();
  fly().IsFlyAdsOn.Value(true);
  const engine::BigInteger before = Money();
  button.rewardBtn->onClick.Invoke();
  EXPECT_FALSE(fly().IsFlyAdsOn.Value());  // off at once
  button.OnClick();                        // a second tap while the advertisement plays
  h.StepUntil([&] { return Money() != before; }, 3);
  // A few more frames, so that a second advertisement or a second grant would show up in the
  // counts below.
  h.Step(5);
  EXPECT_EQ(AdShows(), 1);
  EXPECT_EQ(Money(), before + engine::BigInteger(600));
  ASSERT_EQ(heldBack.size(), 1u);
  // The top bar is held back by the negative of the reward, 2 x 100 x 3 = 600, while the balance
  // itself already includes it.
  EXPECT_EQ(heldBack[0].amount, engine::BigInteger(-600));
  EXPECT_FALSE(fly().IsFlyAdsOn.Value());
}

TEST_F(BonusWidgetsTest, ATapWhileTheOfferIsOffDoesNothing) {
  Farmers(2, 100);
  FlyAdsButton& button = Button();
  const engine::BigInteger before = Money();
  button.OnClick();
  h.Step(10);
  EXPECT_EQ(AdShows(), 0);
  EXPECT_EQ(Money(), before);
  EXPECT_TRUE(heldBack.empty());
}

TEST_F(BonusWidgetsTest, AFailedAdvertisementGrantsNothingAndLeavesTheOfferOff) {
  Farmers(2, 100);
  // Queued before the tap, so the next rewarded show closes without its reward.
  ads().rewardedShows.push_back(AdShow::CloseWithoutReward());
  FlyAdsButton& button = Button();
  fly().IsFlyAdsOn.Value(true);
  const engine::BigInteger before = Money();
  button.OnClick();
  h.Step(10);
  EXPECT_EQ(AdShows(), 1);
  EXPECT_EQ(Money(), before);
  EXPECT_TRUE(heldBack.empty());
  // The offer is used up by the tap itself; a failed advertisement does not bring it back.
  EXPECT_FALSE(fly().IsFlyAdsOn.Value());
}

TEST_F(BonusWidgetsTest, AnAdsFreePlayerIsPaidWithoutAnAdvertisement) {
  Farmers(1, 100);
  AdsFree(true);
  FlyAdsButton& button = Button();
  fly().IsFlyAdsOn.Value(true);
  const engine::BigInteger before = Money();
  button.OnClick();
  h.Step(2);
  EXPECT_EQ(AdShows(), 0);
  EXPECT_EQ(Money(), before + engine::BigInteger(300));
}

// ---- the booster

struct EndCase {
  const char* name;
  // Seconds from now to the booster's end before the activation, and the seconds expected after
  // it.
  int left, expected;
};

class AddEndTimeTest : public BonusWidgetsTest, public ::testing::WithParamInterface<EndCase> {};

// An activation adds 1800 s to what is left, counting an end in the past as 0, and caps the result
// at 14400. So 600 becomes 2400, -5000 becomes 1800, and 13000 becomes 14400 instead of 14800.
TEST_P(AddEndTimeTest, OneActivationAddsItsTimeWithinTheLongest) {
  boost().Init();
  SetBoostLeft(GetParam().left);
  boost().AddEndTime();
  EXPECT_EQ(boost().RemainFarmBoostTime.Value(), GetParam().expected) << GetParam().name;
  EXPECT_TRUE(boost().IsFarmBoost.Value());
}

INSTANTIATE_TEST_SUITE_P(Ends, AddEndTimeTest,
                         ::testing::Values(EndCase{"ended long ago", -5000, 1800}, EndCase{"ended", 0, 1800},
                                           EndCase{"running", 600, 2400},
                                           EndCase{"exactly to the longest", 12600, 14400},
                                           EndCase{"past the longest", 13000, 14400}));

TEST_F(BonusWidgetsTest, TheBoosterCountsAsOnWhileItRunsOrForAnAdsFreePlayer) {
  boost().Init();
  EXPECT_FALSE(boost().IsFarmBoostOn());
  // The ads-free state counts as a running booster even though no time is left, and stops counting
  // as soon as it is taken away.
  AdsFree(true);
  EXPECT_TRUE(boost().IsFarmBoostOn());
  AdsFree(false);
  SetBoostLeft(10);
  EXPECT_TRUE(boost().IsFarmBoostOn());
}

TEST_F(BonusWidgetsTest, TheAdvertisementButtonLocksOnceAnActivationWouldPassTheLongest) {
  boost().Init();
  PopupFarmBooster& popup = Open<PopupFarmBooster>([](PopupFarmBooster& p) { p.Init(); });
  EXPECT_FLOAT_EQ(popup.timeSlider->maxValue(), 14400);
  EXPECT_EQ(popup.addTime, 1800);
  EXPECT_EQ(TextOf(popup.adsBtnText), "+30 min");
  EXPECT_EQ(TextOf(popup.titleText), "Farm Booster");
  // The effects are whole multiples of 100 rounded down: 250 shows as x2 and 199 as x1.
  EXPECT_EQ(TextOf(popup.effectText[0]), "Farm gold x2");
  EXPECT_EQ(TextOf(popup.effectText[1]), "Farm speed x1");
  struct Step {
    int left;
    // The button is already locked when an activation would exactly reach the longest time: 12600
    // + 1800 = 14400 locks it, while 12599 leaves it usable. AddEndTime itself still accepts
    // 12600.
    bool usable;
  } steps[] = {{14400 - 1800, false}, {14400 - 1800 - 1, true}, {0, true}, {14400, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.left);
    SetBoostLeft(s.left);
    EXPECT_FLOAT_EQ(popup.timeSlider->value(), static_cast<float>(s.left));
    EXPECT_EQ(popup.adsBtn->interactable(), s.usable);
  }
}

TEST_F(BonusWidgetsTest, ANegativeRemainingTimeShowsAsZero) {
  PopupFarmBooster& popup = Open<PopupFarmBooster>([](PopupFarmBooster& p) { p.Init(); });
  popup.OnChangeRemainTime(-7);
  EXPECT_EQ(TextOf(popup.timeText), "0m 0s");
  EXPECT_FLOAT_EQ(popup.timeSlider->value(), 0);
  auto label = engine::GameObject::CreateUI("BoostLabel", root.UISystem().UIRootT());
  auto& text = label->AddComponent<engine::ui::Text>();
  auto& remain = label->AddComponent<BoostRemainTime>();
  remain.remainText = &text;
  // The label has no bar assigned here, so UpdateTime must also work with the text alone.
  remain.UpdateTime(-7);
  EXPECT_EQ(text.text(), "0s");
}

TEST_F(BonusWidgetsTest, TheBoostLabelFollowsTheBoosterWithItsBar) {
  boost().Init();
  auto label = engine::GameObject::CreateUI("BoostLabel", root.UISystem().UIRootT());
  auto& text = label->AddComponent<engine::ui::Text>();
  auto& bar = label->AddComponent<engine::ui::Image>();
  auto& remain = label->AddComponent<BoostRemainTime>();
  remain.remainText = &text;
  remain.FillAmount = &bar;
  // 3660 s is one hour and one minute, and the bar shows it as a share of the longest time, 14400
  // s.
  SetBoostLeft(3660);
  EXPECT_EQ(text.text(), "1h 1m");
  EXPECT_FLOAT_EQ(bar.fillAmount(), 3660.0f / 14400.0f);
}

TEST_F(BonusWidgetsTest, AnAdsFreePlayerSeesAFullBarAndNoAdvertisementButton) {
  AdsFree(true);
  PopupFarmBooster& popup = Open<PopupFarmBooster>([](PopupFarmBooster& p) { p.Init(); });
  // The bar is full because of the ads-free state, not because of any remaining time; the
  // countdown and the advertisement button give way to their ads-free counterparts.
  EXPECT_FLOAT_EQ(popup.timeSlider->value(), popup.timeSlider->maxValue());
  EXPECT_FALSE(On(&popup.adsBtn->gameObject()));
  EXPECT_FALSE(On(&popup.timeText->gameObject()));
  EXPECT_TRUE(On(popup.adsfreeTimeObj.get()));
  EXPECT_TRUE(On(popup.adsFreeBtnObj.get()));
}

TEST_F(BonusWidgetsTest, AWatchedAdvertisementExtendsTheBoosterOnceEvenForTwoPresses) {
  boost().Init();
  PopupFarmBooster& popup = Open<PopupFarmBooster>([](PopupFarmBooster& p) { p.Init(); });
  // Counted before the press, so only the updates caused by the watched advertisement are
  // compared.
  const int farmUpdates = notifications->Count(Category::Farm);
  popup.adsBtn->onClick.Invoke();
  EXPECT_FALSE(popup.adsBtn->interactable());
  popup.OnChangeRemainTime(0);  // the second's tick does not unlock it while the advertisement plays
  EXPECT_FALSE(popup.adsBtn->interactable());
  // Calls the handler directly, past the locked button, so the handler itself has to ignore a
  // second press during the advertisement.
  popup.OnClickAddBtn();
  h.StepUntil([&] { return boost().RemainFarmBoostTime.Value() > 0; }, 3);
  h.Step(5);
  EXPECT_EQ(AdShows(), 1);
  EXPECT_EQ(boost().RemainFarmBoostTime.Value(), 1800);
  EXPECT_EQ(notifications->Count(Category::Farm), farmUpdates + 1);
  EXPECT_TRUE(popup.adsBtn->interactable());
}

TEST_F(BonusWidgetsTest, AFailedAdvertisementLeavesTheBoosterAsItWas) {
  boost().Init();
  SetBoostLeft(600);
  ads().rewardedShows.push_back(AdShow::CloseWithoutReward());
  PopupFarmBooster& popup = Open<PopupFarmBooster>([](PopupFarmBooster& p) { p.Init(); });
  popup.OnClickAddBtn();
  h.Step(10);
  EXPECT_EQ(AdShows(), 1);
  EXPECT_EQ(boost().RemainFarmBoostTime.Value(), 600);
  // The lock taken by the press must be released after a failure too, or the player could not try
  // again.
  EXPECT_TRUE(popup.adsBtn->interactable());
}

TEST_F(BonusWidgetsTest, TheTutorialsBoosterIsFreeAndNeedsNoAdvertisement) {
  boost().Init();
  // The flag is static and outlives the popup, so the test clears it again for the tests that
  // follow.
  PopupFarmBooster::TutorialBooster = true;
  PopupFarmBooster& popup = Open<PopupFarmBooster>([](PopupFarmBooster& p) { p.Init(); });
  EXPECT_EQ(TextOf(popup.adsBtnText), "Free");
  popup.OnClickAddBtn();
  PopupFarmBooster::TutorialBooster = false;
  // The free activation takes effect within the click itself, before any frame is stepped.
  EXPECT_EQ(boost().RemainFarmBoostTime.Value(), 1800);
  EXPECT_EQ(notifications->Count(Category::Farm), 1);
  h.Step(5);
  EXPECT_EQ(AdShows(), 0);
}

// ---- the fever

class FeverTest : public BonusWidgetsTest {
 protected:
  FeverProgress& Gauge() { return Place<FeverProgress>(FeverProgress::Address); }
  // Stores the value and then has FeverSystem refresh the gauge, which must already have been
  // built for the effect to be seen.
  void Gage(int value) {
    mode().FeverGage(value);
    root.FeverSystem().UpdateUI();
  }
  // Adds a new coin entry rather than setting a count, so a test that needs another number of
  // coins clears the items first.
  void Coins(int count) {
    auto item = std::make_shared<ItemData>(FeverSystem::FeverCoinItemIdx, count);
    item->Create();
    mode().ItemData().Add(item);
  }
};

TEST_F(FeverTest, TheGaugeShowsItsShareAsAWholePercentage) {
  FeverProgress& gauge = Gauge();
  // 45.5% is rounded to 46 in the text, while the fill keeps the exact share.
  gauge.UpdateValue(455, 1000);
  EXPECT_EQ(TextOf(gauge.textCnt), "46%");
  EXPECT_FLOAT_EQ(gauge.sliderImg->fillAmount(), 0.455f);
  // 0.5% tells the rounding rules apart: rounding half to even would give 0.
  gauge.UpdateValue(5, 1000);
  EXPECT_EQ(TextOf(gauge.textCnt), "1%");  // half away from zero
}

TEST_F(FeverTest, AGaugeWithoutAMaximumDividesByNothing) {
  FeverProgress& gauge = Gauge();
  gauge.UpdateValue(0, 0);
  EXPECT_EQ(TextOf(gauge.textCnt), "0%");
  EXPECT_FLOAT_EQ(gauge.sliderImg->fillAmount(), 0);
  // With a maximum of 0, any value above 0 counts as full, and 0 of 0 counts as empty.
  gauge.UpdateValue(3, 0);
  EXPECT_EQ(TextOf(gauge.textCnt), "100%");
  EXPECT_FLOAT_EQ(gauge.sliderImg->fillAmount(), 1);
}

TEST_F(FeverTest, OneShortOfFullShowsNotEnoughWithoutTheHueCycle) {
  FeverProgress& gauge = Gauge();
  Gage(99);
  EXPECT_TRUE(On(gauge.notEnoughObj.get()));
  EXPECT_FALSE(On(gauge.fullObj.get()));
  EXPECT_FALSE(gauge.outlineFrame);
  h.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(gauge.hsv->hueShift, 0);
}

TEST_F(FeverTest, AFullGaugeCyclesItsHueUpInOneSecondAndDownInTheNext) {
  FeverProgress& gauge = Gauge();
  // Four frames per second, so the hue moves by 360 / 4 = 90 in each frame.
  h.SetFixedDelta(0.25);
  Gage(100);
  EXPECT_TRUE(On(gauge.fullObj.get()));
  EXPECT_FALSE(On(gauge.notEnoughObj.get()));
  EXPECT_TRUE(gauge.outlineFrame);
  // Each frame draws the hue of the time counted so far, then counts the frame.
  std::vector<float> hues;
  for (int i = 0; i < 9; ++i) {
    h.Step(1);
    hues.push_back(gauge.hsv->hueShift);
  }
  EXPECT_EQ(hues, (std::vector<float>{0, 90, 180, 270, 360, 270, 180, 90, 0}));
  // The end of one cycle and the start of the next each draw 0 in a frame of their own. The first
  // of these two frames draws the new cycle's 0 and the second draws 90.
  h.Step(2);
  EXPECT_FLOAT_EQ(gauge.hsv->hueShift, 90);
  Gage(100);  // a running cycle is not restarted
  h.Step(1);
  EXPECT_FLOAT_EQ(gauge.hsv->hueShift, 180);
  // Falling below full stops the cycle and resets the hue at once, without waiting for a frame.
  Gage(40);
  EXPECT_FALSE(gauge.outlineFrame);
  EXPECT_FLOAT_EQ(gauge.hsv->hueShift, 0);
}

TEST_F(FeverTest, ATapOnAFullGaugeTakesTheCoinInsteadOfOpeningThePopup) {
  FeverProgress& gauge = Gauge();
  Gage(100);
  // On a full gauge the tap turns the whole gauge into one coin and leaves it at 0.
  gauge.button->onClick.Invoke();
  h.Step(3);
  EXPECT_EQ(mode().FeverGage(), 0);
  EXPECT_TRUE(On(gauge.notEnoughObj.get()));
  int coins = 0;
  for (const auto& item : mode().ItemData())
    if (item->ItemID == FeverSystem::FeverCoinItemIdx) coins = item->CountProperty.Value();
  EXPECT_EQ(coins, 1);
  auto* popup = root.UISystem().GetUI<PopupFever>();
  // The popup may never have been created or may exist but be hidden; both count as not opened.
  EXPECT_TRUE(popup == nullptr || !popup->gameObject().activeInHierarchy());
  gauge.OnClickFever();  // not full now: the popup opens
  EXPECT_TRUE(h.StepUntil(
      [&] {
        auto* shown = root.UISystem().GetUI<PopupFever>();
        return shown && shown->gameObject().activeInHierarchy();
      },
      2));
}

TEST_F(FeverTest, ABelowFullGaugeGivesNoCoinAndALoadLeavesTheFillOff) {
  Gauge();
  Gage(99);
  EXPECT_FALSE(root.FeverSystem().GetFeverCoin());
  EXPECT_EQ(mode().FeverGage(), 99);
  // Switched on first, so that the check below proves Create resets it.
  root.FeverSystem().dustGenerateEnable = true;
  root.FeverSystem().Create();
  EXPECT_FALSE(root.FeverSystem().dustGenerateEnable);
}

// Nothing in the game starts a fever; the operations still keep their rules.
TEST_F(FeverTest, AStartedFeverSpendsOneCoinAndEndsAtTheFirstStepWithoutALength) {
  FeverSystem& fever = root.FeverSystem();
  FeverProgress& gauge = Gauge();
  // Without a coin the start is refused and no fever begins.
  fever.StartFever();
  EXPECT_FALSE(fever.FeverTime.Value()) << "no coin";
  Coins(2);
  fever.StartFever();
  int coins = -1;
  for (const auto& item : mode().ItemData())
    if (item->ItemID == FeverSystem::FeverCoinItemIdx) coins = item->CountProperty.Value();
  EXPECT_EQ(coins, 1);
  EXPECT_TRUE(fever.FeverTime.Value());
  EXPECT_TRUE(On(gauge.FeverOnObj.get()));
  // The fever's length is 0 here, so the first Update already ends it and the gauge changes back.
  fever.Update();
  EXPECT_FALSE(fever.FeverTime.Value()) << "feverTimer is 0";
  EXPECT_TRUE(On(gauge.FeverOffObj.get()));
  EXPECT_FLOAT_EQ(fever.FeverRemindTime.Value(), 0);
}

TEST_F(FeverTest, TheFillCapsAtTheMaximum) {
  FeverSystem& fever = root.FeverSystem();
  Gauge();
  fever.feverOneDustGageValue = 30;
  // 80 + 30 would be 110, so the fill stops at 100.
  Gage(80);
  fever.AddFeverGage();
  EXPECT_EQ(mode().FeverGage(), 100);
  tutorial->active = "6";
  // 10 + 30 would give 40 in normal play; during tutorial "6" a single fill goes straight to 100.
  Gage(10);
  fever.AddFeverGage();
  EXPECT_EQ(mode().FeverGage(), 100) << "the fever tutorial fills it at once";
}

TEST_F(FeverTest, ThePopupCountsTheCoinsAndItsButtonOnlyCloses) {
  // The text shows the coins owned over the one needed. The button needs at least one coin and no
  // fever running, so "1/1" is still locked in the last case. A missing coin item reads the same
  // as a count of 0.
  struct Case {
    int coins;
    bool hasItem, running;
    const char* text;
    bool usable;
  } cases[] = {{2, true, false, "2/1", true},
               {0, true, false, "0/1", false},
               {0, false, false, "0/1", false},
               {1, true, true, "1/1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Removes the coins of the previous case, which would otherwise still be in the item list.
    mode().ItemData().Clear();
    if (c.hasItem) Coins(c.coins);
    root.FeverSystem().FeverTime.Value(c.running);
    PopupFever& popup = Open<PopupFever>();
    h.StepSeconds(1);
    EXPECT_EQ(TextOf(popup.textCoin), c.text);
    EXPECT_EQ(popup.startBtn->interactable(), c.usable);
    EXPECT_EQ(On(popup.remindTimeRoot.get()), c.running);
    const int gauge = mode().FeverGage();
    popup.OnClickFever();
    h.StepSeconds(1);
    EXPECT_FALSE(popup.gameObject().activeInHierarchy());
    EXPECT_EQ(mode().FeverGage(), gauge);
    // Fails only if a fever is on that the case did not start itself: pressing the button must not
    // begin one.
    EXPECT_FALSE(root.FeverSystem().FeverTime.Value() && !c.running);
  }
}

TEST_F(FeverTest, TheAdsFreeIconSwapsOnceAndThenLetsGo) {
  auto sprite = [](const char* name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    return s;
  };
  auto icon = engine::GameObject::CreateUI("AdIcon", root.UISystem().UIRootT());
  // Kept inactive while it is put together, so both sprites are assigned before the component is
  // first enabled.
  icon->SetActive(false);
  auto& image = icon->AddComponent<engine::ui::Image>();
  auto& changer = icon->AddComponent<AdsImageChanger>();
  changer.adsSprite = sprite("ads");
  changer.noadsSprite = sprite("noads");
  icon->SetActive(true);
  EXPECT_EQ(image.sprite()->name, "ads");
  AdsFree(true);
  EXPECT_EQ(image.sprite()->name, "noads");
  EXPECT_TRUE(changer.dispose.IsDisposed());
  // Puts the first sprite back by hand, so a later swap by a subscription still alive would be
  // visible.
  image.sprite(changer.adsSprite);
  AdsFree(false);
  AdsFree(true);
  EXPECT_EQ(image.sprite()->name, "ads");  // no longer listening
  // Enabling the object again reads the current ads-free state afresh, so the icon is right even
  // though the earlier subscription is gone.
  icon->SetActive(false);
  icon->SetActive(true);
  EXPECT_EQ(image.sprite()->name, "noads");
}

}  // namespace
