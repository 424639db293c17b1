/*
 * Checks the attendance popup over a 28-day calendar shown in pages of seven, with bonus boxes on
 * days 7 and 14. A test sets the day counter and the collected lists, opens the popup through
 * OpenAt, then reads the slots or invokes the buttons. Collected days and collected boxes are kept
 * in two separate lists. Collecting records and grants the rewards at once, while the popup that
 * lists them appears some frames later, so the tests wait for it with StepUntil.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Utility.h"
#include "data/player/HeroData.h"
#include "data/player/UserDataMain.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progression/ItemAttendance.h"
#include "progression/PopupAttendanceSystem.h"
#include "tests/progression/ProgressionScreensBed.h"
#include "ui/popups/ItemReward.h"
#include "ui/popups/PopupGetRewardInfo.h"
#include "ui/popups/PopupItemInfo.h"
#include "ui/popups/PopupItemInfoHero.h"

using engine::BigInteger;

namespace {

// The constructor opens the content gate, puts the next daily reset five hours ahead so that
// opening does not advance the counter, and fills the calendar. Hero 10301 is already owned, so
// further copies show up as a higher CardCount.
class AttendanceTest : public ProgressionScreensBed {
 protected:
  AttendanceTest() {
    ClearTutorial("4");  // the attendance's content gate
    mode().dailyResetTime(TimeSystem::GetCurTime() + engine::TimeSpan::FromHours(5));
    // Four pages of gems; day 21 gives a hero, day 14 hero tokens.
    for (int day = 1; day <= 28; ++day) {
      // A reward is written as type, index and amount. Day 21 holds one hero 10301 and 100 gems;
      // other days hold as many gems as their number, so day 13 gives 13.
      if (day == 21)
        Daily(day, {{2, 10301, 1}, {1, 3, 100}});
      else
        Daily(day, {{1, 3, day}});
    }
    Milestone(7, {{1, 3, 50}});
    // The hero tokens sit in the day-14 box, not in the reward of day 14 itself, which is 14 gems.
    Milestone(14, {{3, 201, 2}});
    // The one grade-3 hero row added here, so the tokens' draws have a known result.
    HeroRow(10301, 3);
    HeroRow(10101, 1);
    stage().HeroState[10301] =
        std::make_shared<HeroData>(10301, 1, 1, 0, 0, false, HeroData::TierList{}, HeroData::TierList{},
                                   HeroData::TierList{}, std::vector<int>{}, std::vector<bool>{});
  }
  // The counter has to be set before opening, because Init picks the page and may correct or
  // advance the day.
  PopupAttendanceSystem& OpenAt(int day) {
    attendance().attCount = day;
    return Open<PopupAttendanceSystem>([](PopupAttendanceSystem& p) { p.Init(); });
  }
  static std::string DayOf(const engine::Ref<ItemAttendance>& slot) { return TextOf(slot->dayText); }
};

TEST_F(AttendanceTest, InitRunsADueDailyResetFirstAndRepairsTheCounter) {
  struct Case {
    const char* name;
    int count;
    bool resetDue;
    int expected;
  } cases[] = {{"a counter at 0 becomes day 1", 0, false, 1},
               {"a due reset adds the day before it is shown", 3, true, 4},
               {"nothing due, nothing changes", 5, false, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An hour in the past makes the reset due, so a counter of 3 is shown as day 4.
    if (c.resetDue) mode().dailyResetTime(TimeSystem::GetCurTime() - engine::TimeSpan::FromHours(1));
    PopupAttendanceSystem& p = OpenAt(c.count);
    EXPECT_EQ(attendance().attCount, c.expected);
    EXPECT_FLOAT_EQ(p.weekSlider->value(), static_cast<float>(c.expected));
    // Once the popup is open the next reset lies ahead again, which the following case relies on.
    EXPECT_GT(mode().dailyResetTime(), TimeSystem::GetCurTime());
    // Closes the popup and gives it a few frames, so that the next case opens it afresh with its
    // own counter.
    p.Hide();
    h.Step(3);
  }
}

TEST_F(AttendanceTest, TheShownPageIsTheOneHoldingTheDay) {
  // Pages count from 0 and match (day - 1) / 7: day 9 gives 8 / 7 = 1, day 21 gives 20 / 7 = 2,
  // and day 22 starts page 3.
  EXPECT_EQ(PopupAttendanceSystem::FindPage(1), 0);
  EXPECT_EQ(PopupAttendanceSystem::FindPage(9), 1);
  EXPECT_EQ(PopupAttendanceSystem::FindPage(21), 2);
  EXPECT_EQ(PopupAttendanceSystem::FindPage(22), 3);
  EXPECT_EQ(PopupAttendanceSystem::FindPage(29), 0) << "beyond the last page: the first";
  // Day 16 falls on the page of days 15 to 21. With 15 collected, the first three slots show the
  // three states: collected, claimable, not reached.
  attendance().attRewardDayList = {15};
  PopupAttendanceSystem& p = OpenAt(16);
  // The first six days fill the normal slots; the seventh has its own set of slots because it can
  // hold several rewards.
  ASSERT_EQ(p.normalRewardArr.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(DayOf(p.normalRewardArr[i]), "Day " + std::to_string(15 + i));
  EXPECT_EQ(DayOf(p.lastRewardArr[0]), "Day 21");
  // Collected, claimable (reached, not collected), and not reached yet.
  EXPECT_TRUE(On(p.normalRewardArr[0]->checkObj.get()));
  EXPECT_FALSE(On(p.normalRewardArr[0]->getObj.get()));
  EXPECT_FALSE(On(p.normalRewardArr[1]->checkObj.get()));
  EXPECT_TRUE(On(p.normalRewardArr[1]->getObj.get()));
  EXPECT_FALSE(On(p.normalRewardArr[2]->getObj.get()));
  // The last day's two rewards take two of its three slots.
  EXPECT_TRUE(On(&p.lastRewardArr[1]->gameObject()));
  EXPECT_FALSE(On(&p.lastRewardArr[2]->gameObject()));
}

TEST_F(AttendanceTest, AHeroOnThePagesLastDayShowsTheHerosBody) {
  // The atlas has to be filled before opening. The body sprite is found by the name Body_ followed
  // by the hero's index.
  config->UnitBodyAtlas = std::make_shared<engine::SpriteAtlas>();
  auto body = std::make_shared<engine::Sprite>();
  body->name = "Body_10301";
  config->UnitBodyAtlas->Add(body);
  // Day 16's page ends on day 21, whose first reward is hero 10301.
  PopupAttendanceSystem& p = OpenAt(16);
  ASSERT_NE(p.lastDayHeroImage->sprite(), nullptr);
  EXPECT_EQ(p.lastDayHeroImage->sprite()->name, "Body_10301");
  EXPECT_TRUE(On(&p.lastRewardArr[0]->rewardHeroIcon->gameObject()));
  EXPECT_FALSE(On(&p.lastRewardArr[0]->rewardIcon->gameObject()));
}

TEST_F(AttendanceTest, CollectingRecordsAndGivesEverythingReachedAtOnceInOneMergedList) {
  // Days 13 and 14 and the day-14 box wait; the day-7 box and days 1 to 12 were collected.
  for (int d = 1; d <= 12; ++d) attendance().attRewardDayList.push_back(d);
  // Boxes have their own list: day 7 is in both, once as a day and once as a box.
  attendance().attRewardWeekList = {7};
  PopupAttendanceSystem& p = OpenAt(14);
  // Taken before the tap, so the checks measure what this one claim adds.
  const int gems = Gems();
  const int cards = stage().HeroState[10301]->CardCount;
  p.getBtn->onClick.Invoke();
  // Given at once, before the list has even loaded.
  EXPECT_EQ(Gems(), gems + 13 + 14);
  EXPECT_EQ(stage().HeroState[10301]->CardCount, cards + 2) << "two tokens: two grade-3 heroes";
  // The second argument picks the list: true asks about a day, false about a box. Day 14 is
  // therefore asked about twice.
  EXPECT_TRUE(attendance().IsRewarded(13, true));
  EXPECT_TRUE(attendance().IsRewarded(14, true));
  EXPECT_TRUE(attendance().IsRewarded(14, false));
  // One event is sent for each day collected, 13 and 14, and a separate one for the box.
  EXPECT_EQ(EventCount("m_attendance"), 2);
  EXPECT_EQ(EventCount("m_attendance_bonus"), 1);
  EXPECT_TRUE(SaveFileExists());
  ASSERT_TRUE(h.StepUntil([&] { return Shown<Kestovar::PopupGetRewardInfo>() != nullptr; }, 2));
  auto* list = Shown<Kestovar::PopupGetRewardInfo>();
  // The box's hero first, listed once with both draws, then the two days' gems as one entry.
  ASSERT_GE(list->itemList.size(), 2u);
  EXPECT_EQ(list->itemList[0]->type, 2);
  EXPECT_EQ(list->itemList[0]->idx, 10301);
  EXPECT_EQ(TextOf(list->itemList[0]->rewardText), "x2");
  EXPECT_EQ(list->itemList[1]->idx, 3);
  // 13 + 14 = 27 gems, merged into one entry.
  EXPECT_EQ(TextOf(list->itemList[1]->rewardText), "x27");
  // The list may own more slots than there are rewards; one left over has to be hidden.
  if (list->itemList.size() > 2) EXPECT_FALSE(On(&list->itemList[2]->gameObject()));
  h.Step(2);
  EXPECT_FALSE(On(&p.getBtn->gameObject()));
  EXPECT_TRUE(On(p.emptyRewardObj.get()));
  EXPECT_TRUE(On(p.lastRewardArr[0]->checkObj.get()));
  // A second tap finds nothing.
  p.OnClickGet();
  EXPECT_EQ(Gems(), gems + 27);
}

TEST_F(AttendanceTest, AMilestoneBoxOnlyShowsWhatItHolds) {
  PopupAttendanceSystem& p = OpenAt(8);
  const int gems = Gems();
  ASSERT_EQ(p.weekBoxBtn.size(), 2u);
  EXPECT_EQ(TextOf(p.weekDayTextArr[0]), "7");
  // Day 8 has passed the box of day 7 but not the one of day 14, so one glow is on.
  EXPECT_TRUE(On(p.weekGetFxObj[0].get()));
  EXPECT_FALSE(On(p.weekGetFxObj[1].get()));
  // Several taps before the list has loaded must still grant nothing.
  for (int i = 0; i < 3; ++i) p.weekBoxBtn[0]->onClick.Invoke();
  ASSERT_TRUE(h.StepUntil([&] { return Shown<Kestovar::PopupGetRewardInfo>() != nullptr; }, 2));
  EXPECT_EQ(Shown<Kestovar::PopupGetRewardInfo>()->itemList[0]->idx, 3);
  EXPECT_EQ(Gems(), gems);
  // Looking into the box leaves it uncollected, so its glow stays on for the real claim.
  EXPECT_FALSE(attendance().IsRewarded(7, false));
  EXPECT_TRUE(On(p.weekGetFxObj[0].get()));
}

TEST_F(AttendanceTest, ASlotWritesItsDayAndAmount) {
  PopupAttendanceSystem& p = OpenAt(1);
  ItemAttendance& slot = *p.normalRewardArr[0];
  struct Case {
    int type, idx;
    long long value;
    // The first two cases expect the shortened money format, the last two the plain number,
    // although 1500000 appears in both groups.
    std::string text;
  } cases[] = {{1, 1, 1500000, "x" + Kestovar::Utility::CalculateMoneyToString(BigInteger(1500000))},
               {3, 1, 250000, "x" + Kestovar::Utility::CalculateMoneyToString(BigInteger(250000))},
               {1, 3, 1500000, "x1500000"},
               {3, 101, 2, "x2"}};
  for (const Case& c : cases) {
    slot.Set(3, c.type, c.idx, BigInteger(c.value), false, false);
    EXPECT_EQ(TextOf(slot.dayText), "Day 3");
    EXPECT_EQ(TextOf(slot.rewardText), c.text);
  }
  // Makes sure the helper really shortens the number; otherwise the first and third cases would
  // prove the same thing.
  EXPECT_NE(cases[0].text, "x1500000");
}

TEST_F(AttendanceTest, TheInformationTapRunsItsOwnActionOrDescribesTheReward) {
  PopupAttendanceSystem& p = OpenAt(1);
  ItemAttendance& slot = *p.normalRewardArr[0];
  int ran = 0;
  // An action set on the slot takes the place of the reward description.
  slot.OnClickEvent = [&] { ++ran; };
  slot.infoBtn->onClick.Invoke();
  // The frames give a popup time to appear, so that finding none afterwards means something.
  h.Step(3);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(Shown<Kestovar::PopupItemInfo>(), nullptr);
  // An empty function hands the tap back to the description.
  slot.OnClickEvent = {};
  // Type 2 is a hero, which opens the hero popup; the type 1 reward set further down opens the
  // general one.
  slot.Set(1, 2, 10101, BigInteger(1), false, false);
  slot.infoBtn->onClick.Invoke();
  EXPECT_TRUE(h.StepUntil([&] { return Shown<Kestovar::PopupItemInfoHero>() != nullptr; }, 2));
  EXPECT_EQ(Shown<Kestovar::PopupItemInfo>(), nullptr);
  slot.Set(1, 1, 3, BigInteger(1), false, false);
  slot.infoBtn->onClick.Invoke();
  EXPECT_TRUE(h.StepUntil([&] { return Shown<Kestovar::PopupItemInfo>() != nullptr; }, 2));
}

}  // namespace
