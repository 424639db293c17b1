/*
 * Runs the achievement popup in a stepped test scene and checks what the player would see. A test
 * adds table rows, calls the system's Init to build models from them, changes the player's gold,
 * opens the popup and reads its widgets. Claims go through a row's OnClickReward, and their effect
 * is checked on the widgets as well as in the stored clears and progress. Rows have to be in the
 * tables before Init, and the popup is read after it has had a second of frames to load.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/tables/Achievement.h"
#include "data/tables/AchievementType.h"
#include "engine/anim/Animator.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "progression/AchievementSystem.h"
#include "progression/ItemAchievement.h"
#include "progression/PopupAchievement.h"
#include "tests/progression/QuestBed.h"

namespace {

using Kind = AchievementModel::EAchievementType;
using State = PopupAchievement::AchievementState;
using engine::BigInteger;

// The constructor registers a type row for GetGoods alone, with the texts a row needs to describe
// itself. DailyClear rows get no type row here, so the tests that use them check progress and
// marks rather than wording.
class AchievementScreenTest : public questbed::QuestBed {
 protected:
  AchievementScreenTest() {
    auto type = std::make_shared<Kestovar::AchievementTypeData>();
    type->type_idx(static_cast<int>(Kind::GetGoods));
    type->type_name("str_get_gold");
    AddRow<Kestovar::AchievementType>(type, std::to_string(type->type_idx()));
    Text("str_get_gold", "Gain {0} {1}");
    Text("str_achievement_max", "/ {0}");
  }
  // Tiers of one achievement share idx and differ in order, which is why the table row is added
  // under both keys. Calling this with idx 1 and orders 1, 2 and 3 makes one achievement with
  // three tiers.
  void Row(int idx, int order, int target, Kind kind = Kind::GetGoods) {
    auto row = std::make_shared<Kestovar::AchievementData>();
    row->idx(idx);
    row->order(order);
    row->type_group(1);
    row->achievement_type(static_cast<int>(kind));
    row->achievement_type_target_idx(1);
    row->achievement_type_count(BigInteger(target));
    row->achievement_reward_type(1);
    row->achievement_reward_id(3);
    row->achievement_reward_value(5);
    AddRow<Kestovar::Achievement>(row, std::to_string(idx), std::to_string(order));
  }
  AchievementSystem& system() { return root->AchievementSystem(); }
  // Init runs in the open callback, and the second of frames lets the popup finish loading before
  // it is looked up. The check is an EXPECT because gtest's ASSERT macros cannot be used in a
  // function that returns a value.
  PopupAchievement& Open() {
    ui().OpenUI<PopupAchievement>([](PopupAchievement& p) { p.Init(); });
    h.StepSeconds(1);
    auto* popup = ui().GetUI<PopupAchievement>();
    EXPECT_NE(popup, nullptr);
    return *popup;
  }
  // The enum value is the index into components; the tests index Toggles and reddots in the same
  // order, 0 for Daily and 1 for Achievement.
  AchievementComponent& Tab(PopupAchievement& p, State s) { return *p.components[static_cast<int>(s)]; }
  // A null object counts as off, so a false result means either missing or inactive.
  static bool On(engine::GameObject* o) { return o && o->activeSelf(); }
  static bool ButtonOn(ItemAchievement& row) { return On(&row.rewardButton->gameObject()); }
  void Gain(int gold) { mode().Money().Value(mode().Money().Value() + BigInteger(gold)); }
};

TEST_F(AchievementScreenTest, ARowShowsTheFirstOpenTierWithTheProgressSoFar) {
  Row(1, 1, 100);
  Row(1, 2, 300);
  Row(1, 3, 900);
  system().Init();
  // With 400 gold gained and tier 1 already cleared, tier 2 (300) is reached and tier 3 (900) is
  // not.
  Gain(400);
  AchievementSystem::SetClear(1, 1);
  PopupAchievement& popup = Open();
  // Three table rows share idx 1, so the list holds one item.
  ASSERT_EQ(Tab(popup, State::Achievement).itemList.size(), 1u);
  ItemAchievement& row = *Tab(popup, State::Achievement).itemList[0];
  EXPECT_EQ(row.order, 2);
  EXPECT_EQ(row.current->text(), "400");
  // The text row is "/ {0}", so the space in front is not part of the table text.
  EXPECT_EQ(row.max->text(), " / 300");
  // rfind with position 0 is a starts-with test: it pins the target amount and leaves the rest of
  // the sentence open.
  EXPECT_EQ(row.text->text().rfind("Gain 300", 0), 0u) << row.text->text();
  EXPECT_TRUE(ButtonOn(row)) << "tier 2 is already reached";
  EXPECT_FALSE(On(row.disableObject.get()));

  // Claiming moves to tier 3, which 400 does not reach, and plays the row's claim effect.
  popup.Toggles[1]->isOn(true);
  // Emptied just before the claim, so the loop below searches only messages logged by the claim
  // and the frame after it.
  h.ClearLogs();
  row.OnClickReward();
  h.Step();
  EXPECT_EQ(row.rewardAni->CurrentState(0).name, "Outgame_beggar_Levelup");
  for (const auto& entry : h.logs())
    EXPECT_EQ(entry.message.find("Animator"), std::string::npos) << entry.message;
  EXPECT_EQ(row.order, 3);
  EXPECT_TRUE(AchievementSystem::IsClear(1, 2));
  EXPECT_FALSE(ButtonOn(row));
  EXPECT_TRUE(On(row.disableObject.get()));
  // 400 is short of 900, so no tier is left to claim and the mark goes out.
  EXPECT_FALSE(On(popup.reddots[1].get())) << "the tab marks follow the claim";
}

TEST_F(AchievementScreenTest, AfterTheLastTierTheRowShowsItsCompletedMarkOnly) {
  Row(1, 1, 100);
  Row(1, 2, 300);
  system().Init();
  // 500 passes both targets, so tier 2 can be claimed as soon as the popup opens and its tab is
  // marked.
  Gain(500);
  AchievementSystem::SetClear(1, 1);
  PopupAchievement& popup = Open();
  ItemAchievement& row = *Tab(popup, State::Achievement).itemList[0];
  EXPECT_TRUE(On(popup.reddots[1].get()));
  row.OnClickReward();
  row.OnClickReward();  // a second tap on a cleared tier grants nothing more
  // There is no tier 3 to move to, so the order stays at the last tier.
  EXPECT_EQ(row.order, 2);
  EXPECT_TRUE(On(row.rewardCompleteObject.get()));
  EXPECT_FALSE(ButtonOn(row));
  EXPECT_FALSE(On(row.sliderTextObj.get()));
  EXPECT_FALSE(On(popup.reddots[1].get()));
}

TEST_F(AchievementScreenTest, ClaimingADailyMissionCountsForEveryDailyClearModel) {
  // Indexes above 1000 are daily missions and lower ones achievements. Mission 1001 counts gold,
  // while mission 1002 and achievement 1 both count claimed missions.
  Row(1001, 1, 100);
  Row(1002, 1, 3, Kind::DailyClear);
  Row(1, 1, 10, Kind::DailyClear);
  system().Init();
  PopupAchievement& popup = Open();
  // Reaches the 100 of mission 1001 and leaves mission 1002 at 0 of 3.
  Gain(100);
  ItemAchievement& row = *Tab(popup, State::Daily).dailyItem;
  // Init binds the same widget to another model, so one row can stand for both missions in turn.
  row.Init(system().GetAchievementModel(1002));
  row.OnClickReward();  // not reached: nothing is claimed
  EXPECT_FALSE(mode().ClearDaily().contains(1002));
  row.Init(system().GetAchievementModel(1001));
  ASSERT_TRUE(ButtonOn(row));
  row.OnClickReward();
  EXPECT_TRUE(mode().ClearDaily().contains(1001));
  // One claim raises the daily model and the achievement model by one each.
  EXPECT_EQ(system().GetProgress(1002), BigInteger(1));
  EXPECT_EQ(system().GetProgress(1), BigInteger(1));
  EXPECT_FALSE(ButtonOn(row));
  // Mission 1001 is claimed and 1002 stands at 1 of 3, so nothing on the daily tab is waiting.
  EXPECT_FALSE(On(popup.reddots[0].get()));
}

TEST_F(AchievementScreenTest, TheDailyTabCountsDownToMidnight) {
  Text("str_remaining_time", "Resets in {0}");
  Text("str_outgame_hour", "{0}h ");
  Text("str_outgame_min", "{0}m");
  system().Init();
  PopupAchievement& popup = Open();
  EXPECT_EQ(popup.curState, State::Daily);
  EXPECT_NE(Tab(popup, State::Daily).remainTimeText->text(), "") << "the frames write it";
  // The game clock runs on with the frames: the countdown is read at once.
  // Half a second short of 22:30, so that rounding the clock to the millisecond stays below it.
  const engine::DateTime at = engine::DateTime(2024, 3, 5, 22, 29, 59, 500, engine::DateTimeKind::Local);
  // The game clock is this base plus the time since startup, so taking that time off first makes
  // it read 22:29:59.5 now.
  TimeSystem::standardTime = at.AddSeconds(-engine::Time::realtimeSinceStartup());
  Tab(popup, State::Daily).UpdateRemainTime();
  // From 22:29:59.5 to midnight is 1 h 30 min 0.5 s; the half second is dropped. Starting a little
  // after 22:30 would give 1h 29m instead.
  EXPECT_EQ(Tab(popup, State::Daily).remainTimeText->text(), "Resets in 1h 30m");
}

// The tabs are what the player taps to change the list: a tap reaches each of them.
TEST_F(AchievementScreenTest, ATapOnATabTurnsItOn) {
  Row(1, 1, 100);
  system().Init();
  PopupAchievement& popup = Open();
  h.StepSeconds(1);
  EXPECT_TRUE(h.Tap(*popup.Toggles[1]));
  EXPECT_EQ(popup.curState, State::Achievement);
  EXPECT_TRUE(h.Tap(*popup.Toggles[0]));
  EXPECT_EQ(popup.curState, State::Daily);
}

TEST_F(AchievementScreenTest, ATabShowsWhenItsToggleTurnsOnAndStaysWhenItTurnsOff) {
  Row(1, 1, 100);
  system().Init();
  PopupAchievement& popup = Open();
  popup.Toggles[1]->isOn(true);
  EXPECT_EQ(popup.curState, State::Achievement);
  EXPECT_TRUE(On(&Tab(popup, State::Achievement).gameObject()));
  EXPECT_FALSE(On(&Tab(popup, State::Daily).gameObject()));
  // Switching a toggle off selects no other tab, so the page shown must survive it.
  popup.Toggles[1]->isOn(false);
  EXPECT_EQ(popup.curState, State::Achievement);
  EXPECT_TRUE(On(&Tab(popup, State::Achievement).gameObject()));

  // Progress made while the popup is hidden shows in its marks when it opens again.
  popup.Hide();
  h.StepSeconds(1);
  // Reaches the target of 100 while no popup is on screen, so the mark has to be worked out again
  // on opening.
  Gain(100);
  PopupAchievement& again = Open();
  EXPECT_TRUE(On(again.reddots[1].get()));
  EXPECT_FALSE(On(again.reddots[0].get()));
  // Opening starts on the daily tab again, although the achievement tab was showing when the popup
  // was hidden.
  EXPECT_EQ(again.curState, State::Daily);
}

}  // namespace
