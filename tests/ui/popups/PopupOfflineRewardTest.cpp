/*
 * Checks the offer made for time spent away, from the pure calculations up to the taps that grant
 * it. IconName and RewardFor are tested on their own, then Init is checked to feed them with the
 * capped time. IsValidateOfflineReward decides separately whether an offer is due, from the last
 * login, the farm, the gate and the cap. The fixture sets a minimum of 300 s, a cap of 7200 s and
 * a reference amount of 4400, so a full absence is worth 2200.
 */
#include "ui/popups/PopupOfflineReward.h"

#include <gtest/gtest.h>

#include "core/Utility.h"
#include "data/player/FarmData.h"
#include "data/player/TimeSystem.h"
#include "data/tables/BarracksUpgrade.h"
#include "data/tables/ContentsOpen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "heroes_shop/ShopSystem.h"
#include "tests/ui/popups/SharedPopupsFixture.h"

namespace {

using Kestovar::PopupOfflineReward;

class PopupOfflineRewardTest : public SharedPopupsFixture {
 protected:
  PopupOfflineRewardTest() {
    Define("offline_min_time", 300);
    Define("offline_max_time", 7200);
    // Unit lines at level 1: the reference amount is levels 2 to 9, 44 x 100.
    for (int level = 1; level <= 12; ++level) {
      auto row = std::make_shared<Kestovar::BarracksUpgradeData>();
      row->level(level);
      row->cost(engine::BigInteger(level * 100));
      AddRow<Kestovar::BarracksUpgrade>(row, std::to_string(level));
    }
    auto gate = std::make_shared<Kestovar::ContentsOpenData>();
    gate->idx(1008);
    gate->stage(1);
    gate->value(2);
    AddRow<Kestovar::ContentsOpen>(gate, "1008");
    InstallSprites({"Dynamic_Icon_MoneyReward01", "Dynamic_Icon_MoneyReward02", "Dynamic_Icon_MoneyReward03",
                    "Dynamic_Icon_MoneyReward04", "Dynamic_Icon_MoneyReward05"},
                   {});
  }
  // A player away for `seconds` whose farm runs and who has reached the gate's stage.
  void Away(double seconds) {
    // The gate tests show that a NextOrder of 1 refuses the offer, so 2 stands for a running farm
    // here.
    stage().FarmState->NextOrder = 2;
    stage().AddStageData({1, -1});
    // A negative number of seconds puts the last login ahead of the clock, which one test uses on
    // purpose.
    mode().LastLoginTime(TimeSystem::GetCurTime().AddSeconds(-seconds));
  }
  // The time away is handed straight to Init, so no last login or open gate is needed to show the
  // popup. The steps afterwards let it finish showing before it is tapped.
  PopupOfflineReward* OpenWith(double seconds) {
    PopupOfflineReward* popup =
        Open<PopupOfflineReward>([seconds](PopupOfflineReward& p) { p.Init(seconds); });
    h.StepSeconds(0.6);
    return popup;
  }
  // Changes a tuning value the way a remote configuration does.
  void Retune(const std::string& key, int value) {
    auto row = tables->GetTable<Kestovar::Define>()->GetData(key);
    // A failed assertion returns from this helper alone; the calling test carries on.
    ASSERT_NE(row, nullptr);
    // The row is changed in place, so code that reads the table afterwards sees the new value.
    row->value(value);
  }
};

TEST_F(PopupOfflineRewardTest, TheIconFollowsTheShareOfTheCapRoundedHalfToEven) {
  struct Case {
    float p;
    const char* icon;
  };
  // The names fit p x 5, rounded with halves going to the even number and raised to at least 1. So
  // 0.3 gives 1.5 and icon 02, 0.5 gives 2.5 and also 02, and 0.7 gives 3.5 and 04.
  for (const Case& c : {Case{0.0f, "Dynamic_Icon_MoneyReward01"}, Case{0.1f, "Dynamic_Icon_MoneyReward01"},
                        Case{0.3f, "Dynamic_Icon_MoneyReward02"}, Case{0.5f, "Dynamic_Icon_MoneyReward02"},
                        Case{0.7f, "Dynamic_Icon_MoneyReward04"}, Case{0.9f, "Dynamic_Icon_MoneyReward04"},
                        Case{1.0f, "Dynamic_Icon_MoneyReward05"}})
    EXPECT_EQ(PopupOfflineReward::IconName(c.p), c.icon) << c.p;
}

TEST_F(PopupOfflineRewardTest, TheOfferIsHalfTheReferenceTimesTheShareInThousandths) {
  struct Case {
    float p;
    long long s, reward;
  };
  // The share is first rounded to thousandths, halves to even, and the division drops the
  // remainder. 0.3333 becomes 333, and 1000 x 333 / 2000 is 166.5, so 166. 0.0005 rounds to 0
  // thousandths, but 0.0015 rounds to 2, giving 1000000 x 2 / 2000 = 1000.
  for (const Case& c : {Case{1.0f, 4401, 2200}, Case{0.5f, 4401, 1100}, Case{0.0f, 4400, 0},
                        Case{0.3333f, 1000, 166}, Case{0.0005f, 1000000, 0}, Case{0.0015f, 1000000, 1000}})
    EXPECT_EQ(PopupOfflineReward::RewardFor(c.p, engine::BigInteger(c.s)), engine::BigInteger(c.reward))
        << c.p;
}

TEST_F(PopupOfflineRewardTest, InitFillsTheOfferAndCapsTheTime) {
  // The fraction of a second is dropped. 3600 of 7200 s is a share of 0.5, and half of 4400 times
  // 0.5 is 1100.
  PopupOfflineReward* popup = OpenWith(3600.9);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->offlineSec, 3600);
  EXPECT_EQ(popup->reward, engine::BigInteger(1100));
  EXPECT_EQ(popup->rewardText->text(), Kestovar::Utility::CalculateMoneyToString(engine::BigInteger(1100)));
  EXPECT_EQ(popup->timeText->text(), Kestovar::Utility::GetTimeStringFormattingShort(3600));
  EXPECT_EQ(popup->maxTimeText->text(), Kestovar::Utility::GetTimeStringFormattingShort(7200));
  EXPECT_FLOAT_EQ(popup->timeSlider->value(), 0.5f);
  ASSERT_NE(popup->iconImg->sprite(), nullptr);
  EXPECT_EQ(popup->iconImg->sprite()->name, "Dynamic_Icon_MoneyReward02");
  // A second Init on the open popup has to replace the whole offer, and 50000 s is cut to the cap.
  popup->Init(50000);
  EXPECT_EQ(popup->offlineSec, 7200);
  EXPECT_EQ(popup->reward, engine::BigInteger(2200));
  EXPECT_EQ(popup->iconImg->sprite()->name, "Dynamic_Icon_MoneyReward05");
}

TEST_F(PopupOfflineRewardTest, AddTimeAccumulatesUnderTheCap) {
  // 100 s is below the 300 s minimum, yet the popup takes it: the minimum matters to
  // IsValidateOfflineReward and not to Init.
  PopupOfflineReward* popup = OpenWith(100);
  popup->AddTime(50);
  EXPECT_EQ(popup->offlineSec, 150);
  EXPECT_EQ(popup->timeText->text(), Kestovar::Utility::GetTimeStringFormattingShort(150));
  popup->AddTime(10000);
  EXPECT_EQ(popup->offlineSec, 7200);
}

TEST_F(PopupOfflineRewardTest, ANegativeTimeAwayOffersNothingRatherThanTakingGold) {
  PopupOfflineReward* popup = OpenWith(-5000);
  EXPECT_EQ(popup->offlineSec, 0);
  EXPECT_EQ(popup->reward, engine::BigInteger(0));
  mode().Money().Value(engine::BigInteger(100));
  // Without the clamp to zero, the reward would be negative and this tap would lower the 100 gold.
  h.Tap(*popup->getBtn);
  EXPECT_EQ(Money(), engine::BigInteger(100));
}

TEST_F(PopupOfflineRewardTest, ExactlyOneDoubleButtonShowsForTheAdsChoice) {
  for (bool adsFree : {false, true}) {
    // Set before the opening, because the choice of button is checked as soon as the popup is
    // shown.
    root.ShopSystem().IsAdsFree.Value(adsFree);
    PopupOfflineReward* popup = OpenWith(600);
    EXPECT_EQ(popup->getDoubleBtn->gameObject().activeSelf(), !adsFree);
    EXPECT_EQ(popup->getDoubleFreeBtn->gameObject().activeSelf(), adsFree);
    popup->Hide();
    // Lets the hide finish before the next round opens the popup again.
    h.StepSeconds(0.5);
  }
}

TEST_F(PopupOfflineRewardTest, TakingGrantsTheOfferMovesTheLastLoginAndCloses) {
  Away(3600);
  mode().Money().Value(engine::BigInteger(10));
  int centreAsked = 0;
  Kestovar::RewardScreens::Current().ScreenCentre = [&] {
    ++centreAsked;
    return std::optional<engine::Vector3>(engine::Vector3{540, 960, 0});
  };
  PopupOfflineReward* popup = OpenWith(3600);
  h.Tap(*popup->getBtn);
  EXPECT_EQ(centreAsked, 1);  // the gold flies from the middle of the screen
  h.Tap(*popup->getBtn);  // a second tap while it closes grants nothing more
  // 10 held plus the offer of 1100, granted once despite two taps.
  EXPECT_EQ(Money(), engine::BigInteger(1110));
  // Moving the last login to now uses up the absence, so the same hours cannot be offered again.
  EXPECT_NEAR((TimeSystem::GetCurTime() - mode().LastLoginTime()).TotalSeconds(), 0, 0.05);
  h.StepSeconds(0.5);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  // Closing resets the time to -1, which differs from the 0 of an empty offer.
  EXPECT_EQ(popup->offlineSec, -1);
}

// The advertisement itself comes from the platform services (their tests play it through the popup).
TEST_F(PopupOfflineRewardTest, WithoutAnAdvertisementServiceTheDoubleLeavesTheOfferAsItIs) {
  PopupOfflineReward::RewardedAdService() = nullptr;  // a build without the platform services
  mode().Money().Value(engine::BigInteger(0));
  PopupOfflineReward* popup = OpenWith(7200);
  for (bool adsFree : {false, true}) {
    root.ShopSystem().IsAdsFree.Value(adsFree);
    // The handler is called directly, so it runs under both settings whichever button is visible.
    // Each call logs one warning, grants nothing and leaves the popup open.
    popup->OnClickDoubleBtn();
  }
  h.StepSeconds(0.5);
  EXPECT_EQ(Money(), engine::BigInteger(0));
  EXPECT_TRUE(popup->gameObject().activeSelf());
  EXPECT_EQ(h.CountLogs(engine::LogType::Warning), 2);
  // The plain claim must still work after the failed doubles: a full share of 4400, halved, is
  // 2200.
  h.Tap(*popup->getBtn);
  EXPECT_EQ(Money(), engine::BigInteger(2200));
}

TEST_F(PopupOfflineRewardTest, TheOfferIsMadeOnlyAfterAwayTimeWithAFarmAndTheGateOpen) {
  EXPECT_FALSE(PopupOfflineReward::IsValidateOfflineReward());  // never logged in
  // 301 and 299 sit on either side of the 300 s minimum.
  Away(301);
  EXPECT_TRUE(PopupOfflineReward::IsValidateOfflineReward());
  Away(299);
  EXPECT_FALSE(PopupOfflineReward::IsValidateOfflineReward());
  Away(-3600);  // a last login ahead of the clock
  EXPECT_FALSE(PopupOfflineReward::IsValidateOfflineReward());
  Away(301);
  // Done after Away, which sets NextOrder to 2 again.
  stage().FarmState->NextOrder = 1;
  EXPECT_FALSE(PopupOfflineReward::IsValidateOfflineReward());
}

TEST_F(PopupOfflineRewardTest, NoOfferWhileTheGateIsClosedOrTheCapIsNotPositive) {
  Away(301);
  stage().stageState.Clear();
  EXPECT_FALSE(PopupOfflineReward::IsValidateOfflineReward());
  // Restores the stage data cleared above, so that the cap alone can refuse the offer below.
  Away(301);
  for (int cap : {0, -10}) {
    Retune("offline_max_time", cap);
    EXPECT_FALSE(PopupOfflineReward::IsValidateOfflineReward()) << cap;
  }
}

TEST_F(PopupOfflineRewardTest, AZeroCapOpenedAnywayOffersNothingInsteadOfDividing) {
  Retune("offline_max_time", 0);
  PopupOfflineReward* popup = OpenWith(600);
  // A cap of 0 also cuts the 600 s to 0, and the share must come out as 0 and not as 0 / 0.
  EXPECT_EQ(popup->offlineSec, 0);
  EXPECT_EQ(popup->reward, engine::BigInteger(0));
  EXPECT_FLOAT_EQ(popup->timeSlider->value(), 0.0f);
}

}  // namespace
