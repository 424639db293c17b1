// The daily-dungeon page: what its show and hide do to the village, its texts and sliders over the
// run, the fallen heroes' faces, the leave dialog, the time-out, and the wave toast.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/PlayerUnit.h"
#include "battle_screens/PageDungeon.h"
#include "battle_screens/PopupToastBattle.h"
#include "battle_screens/PopupDailyDungeonResult.h"
#include "battle_screens/PopupToastDungeonWave.h"
#include "core/TimerSystem.h"
#include "core/Utility.h"
#include "data/tables/DailyDungeonMonster.h"
#include "data/tables/DailyDungeonWave.h"
#include "engine/system/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/HUDBottom.h"
#include "screens/InGamePageUI.h"
#include "tests/battle_screens/DungeonScreensFixture.h"
#include "ui/popups/PopupMessage.h"

namespace {

// The tests set the day's values (remaining time, wave, points) before Run and then move two
// separate clocks. Stepping h runs frames, animations and the battle, while Tick alone lowers the
// remaining time.
class PageDungeonTest : public DungeonScreensFixture {
 protected:
  // Index of the dungeon's own monster row, which refers on to the battle monster kMelee. Wave
  // rows must name this index, not kMelee.
  static constexpr int kDMelee = 1;

  // No wave row is added here, so a test that needs monsters adds its own with WaveRow before it
  // opens the page.
  PageDungeonTest() {
    auto monster = std::make_shared<Kestovar::DailyDungeonMonsterData>();
    monster->idx(kDMelee);
    monster->monster_idx(kMelee);
    monster->point(7);
    AddRow<Kestovar::DailyDungeonMonster>(monster, "1");
    Village();
  }
  // The monster index and its count are parallel one-entry lists. A wave whose next is itself
  // repeats: WaveRow(1, 1, 12) announces twelve again after the twelfth kill.
  void WaveRow(int wave, int next, int count) {
    auto row = std::make_shared<Kestovar::DailyDungeonWaveData>();
    row->wave(wave);
    row->next_wave(next);
    row->appear_monster_idx({kDMelee});
    row->need_monster_value({count});
    row->hp_multiple(100);
    AddRow<Kestovar::DailyDungeonWave>(row, std::to_string(wave));
  }
  // The page opened as the lobby opens it, its show run.
  PageDungeon& Run(std::vector<int> heroes) {
    // The heroes go in through Init in the opening callback, ahead of the show, because the show
    // starts the run with whatever list the page holds then.
    PageDungeon* page = Open<PageDungeon>([heroes](PageDungeon& p) { p.Init(heroes); });
    // Long enough for the page to be up, short enough that the start banner still shows; the two
    // banner tests rely on that right after Run.
    h.StepSeconds(0.4);
    return *page;
  }
  // Waits out the start banner in stepped time. It returns false when the battle has not begun
  // within the limit, so callers assert it before they touch monsters or the dialog.
  bool Started(double seconds = 10) {
    return h.StepUntil([&] { return field->IsStartBattle; }, seconds);
  }
  // Runs the root's one-second update by hand, so each call takes exactly one second off a running
  // countdown however many frames were stepped before.
  void Tick() { root.TimerSystem().UpdateOneSeconds(); }
  Kestovar::PopupMessage* Dialog() { return Shown<Kestovar::PopupMessage>(); }
  PopupDailyDungeonResult* Result() { return Shown<PopupDailyDungeonResult>(); }
  // Health goes to zero before the state is forced to Death. The wave count and the fallen hero's
  // face react within this call, so tests can check them without stepping a frame.
  static void Kill(UnitBase& unit) {
    unit.hp(0);
    unit.ChangeState(UnitBase::UnitState::Death, true);
  }
};

TEST_F(PageDungeonTest, TheShowHandsTheVillageToTheRunAndTheHideGivesItBack) {
  // The HUDs must be open first, or there would be nothing for the show to hide and the hide to
  // bring back.
  OpenHud();
  HUDBottom* bottom = Open<HUDBottom>();
  ASSERT_TRUE(bottom);
  h.StepSeconds(0.5);
  // The subjugation page shows, as once its tab is open.
  bottom->pageUIList[4]->gameObject().SetActive(true);
  const std::vector<int> heroes = Candidates(2);
  dungeon().RemainTime.Value(100);
  // A speed other than 1 is set so that the check after the hide proves the page resets it.
  engine::Time::timeScale(1.5f);
  PageDungeon& page = Run(heroes);

  EXPECT_FALSE(bottom->pageUIList[3]->gameObject().activeSelf());
  EXPECT_FALSE(bottom->pageUIList[4]->gameObject().activeSelf());
  EXPECT_FALSE(bottom->scrollRect->enabled());
  EXPECT_FALSE(bottom->layout->gameObject().activeSelf());
  EXPECT_FALSE(bottom->sideBtnParent->activeSelf());
  EXPECT_FALSE(root.UISystem().GetUI<HUD>()->gameObject().activeSelf());
  EXPECT_FALSE(root.UISystem().GetUI<HUDQuest>()->gameObject().activeSelf());
  EXPECT_TRUE(camera->StopBoundsCheck());
  EXPECT_FALSE(camera->allowMove);
  EXPECT_EQ(page.dungeon.get(), field);
  // The camera stands over the dungeon at its own depth, whatever moves it during a frame.
  EXPECT_EQ(camera->cam->transform().position(), (engine::Vector3{60, -20, -10}));
  // Stands for any other script that moves the camera. One step later the page must have put it
  // back.
  camera->cam->transform().position({3, 4, -10});
  h.Step();
  EXPECT_EQ(camera->cam->transform().position(), (engine::Vector3{60, -20, -10}));
  // The run has the lobby's heroes, and the clock ticks in the root's second.
  ASSERT_TRUE(h.StepUntil([&] { return field->livePlayerUnit.size() == 2; }, 5));
  Tick();
  EXPECT_EQ(dungeon().RemainTime.Value(), 99);

  // The hide needs some frames to finish, so the village is checked only after the wait that
  // follows.
  page.Hide();
  h.StepSeconds(0.5);
  EXPECT_FALSE(page.gameObject().activeSelf());
  EXPECT_TRUE(field->livePlayerUnit.empty());
  EXPECT_FALSE(camera->StopBoundsCheck());
  EXPECT_TRUE(camera->allowMove);
  EXPECT_TRUE(root.UISystem().GetUI<HUD>()->gameObject().activeSelf());
  EXPECT_TRUE(root.UISystem().GetUI<HUDQuest>()->gameObject().activeSelf());
  EXPECT_TRUE(bottom->pageUIList[3]->gameObject().activeSelf());
  // The subjugation page the show hid is back too, or its tab would stay empty.
  EXPECT_TRUE(bottom->pageUIList[4]->gameObject().activeSelf());
  EXPECT_TRUE(bottom->layout->gameObject().activeSelf());
  EXPECT_TRUE(bottom->scrollRect->enabled());
  // An empty slot means no countdown is left behind to eat the day's remaining time once the
  // player is back in the village.
  EXPECT_FALSE(root.TimerSystem().DungeonTimer);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  // The camera is free again.
  camera->cam->transform().position({3, 4, -10});
  h.Step();
  EXPECT_EQ(camera->cam->transform().position(), (engine::Vector3{3, 4, -10}));
}

// The clock can end a run while its start banner still shows: the banner closing later starts
// nothing, and the banner and its zoom go with a page left during them.
TEST_F(PageDungeonTest, ARunStoppedDuringItsStartBannerDoesNotStartWhenTheBannerCloses) {
  OpenHud();
  const std::vector<int> heroes = Candidates(2);
  dungeon().RemainTime.Value(100);
  Run(heroes);
  auto* toast = root.UISystem().GetUI<PopupToastBattle>();
  ASSERT_TRUE(toast && toast->gameObject().activeSelf());
  // Ends the run while the banner is still up, as the clock would at zero.
  field->StopBattle();
  // Gives the banner time to close by itself. With a shorter wait the check below would pass
  // before the close had a chance to start anything.
  h.StepSeconds(5);
  EXPECT_FALSE(field->IsStartBattle);
}

TEST_F(PageDungeonTest, APageLeftDuringTheStartBannerTakesTheBannerAndItsZoomAlong) {
  OpenHud();
  const std::vector<int> heroes = Candidates(2);
  dungeon().RemainTime.Value(100);
  PageDungeon& page = Run(heroes);
  auto* toast = root.UISystem().GetUI<PopupToastBattle>();
  ASSERT_TRUE(toast && toast->gameObject().activeSelf());
  // The zoom has to be running here, otherwise the later check that it ended would prove nothing.
  ASSERT_TRUE(camera->focusing);
  page.Hide();
  h.StepSeconds(0.5);
  EXPECT_FALSE(toast->gameObject().activeSelf());
  EXPECT_FALSE(camera->focusing);
  camera->cam->transform().position({3, 4, -10});
  // A zoom left running would pull the camera away from the point just set, and a banner left
  // running would start the battle within this time.
  h.StepSeconds(3);
  EXPECT_EQ(camera->cam->transform().position(), (engine::Vector3{3, 4, -10}));
  EXPECT_FALSE(field->IsStartBattle);
}

// Counterpart of the first test: the hide must restore the state the show found, not simply switch
// the subjugation page on.
TEST_F(PageDungeonTest, ASubjugationPageHiddenBeforeTheRunStaysHiddenAfterIt) {
  HUDBottom* bottom = Open<HUDBottom>();
  ASSERT_TRUE(bottom);
  h.StepSeconds(0.5);
  bottom->pageUIList[4]->gameObject().SetActive(false);
  dungeon().RemainTime.Value(100);
  // An empty hero list is a valid run; tests about the clock, the texts or the dialog use it to
  // keep heroes out of the way.
  PageDungeon& page = Run({});
  page.Hide();
  h.StepSeconds(0.5);
  EXPECT_TRUE(bottom->pageUIList[3]->gameObject().activeSelf());
  EXPECT_FALSE(bottom->pageUIList[4]->gameObject().activeSelf());
}

TEST_F(PageDungeonTest, ACachedPageTakesTheNextRunsHeroesBeforeItsShowStartsTheRun) {
  const std::vector<int> heroes = Candidates(3);
  dungeon().RemainTime.Value(100);
  PageDungeon& page = Run({heroes[0]});
  ASSERT_TRUE(h.StepUntil([&] { return field->livePlayerUnit.size() == 1; }, 5));
  // Raises the dungeon's own event for a ten-second revival. That dims the face without killing
  // the hero, which leaves a mark that the second run has to clear.
  field->HeroRevivalCooltime.Invoke(heroes[0], 10);
  ASSERT_TRUE(page.listDungeonHero[0]->disableObj->activeSelf());
  page.Hide();
  h.StepSeconds(0.5);

  PageDungeon& again = Run({heroes[1], heroes[2]});
  // The UI system hands back the same page object, so whatever the first run left in it would show
  // up in the second.
  EXPECT_EQ(&again, &page);
  ASSERT_TRUE(h.StepUntil([&] { return field->livePlayerUnit.size() == 2; }, 5));
  EXPECT_EQ(field->livePlayerUnit[0]->UnitIndex, heroes[1]);
  ASSERT_EQ(page.listDungeonHero.size(), 2u);
  EXPECT_EQ(page.listDungeonHero[0]->heroIdx, heroes[1]);
  EXPECT_EQ(page.listDungeonHero[1]->heroIdx, heroes[2]);
  // Every face starts the run lit, and one call of the dungeon dims one face.
  EXPECT_FALSE(page.listDungeonHero[0]->disableObj->activeSelf());
  // One listener for each of the two faces. A listener kept from the first run's single face would
  // make three.
  EXPECT_EQ(field->HeroRevivalCooltime.listenerCount(), 2);
}

// The timer slot holds one callback. On hide the page may clear it only while it still holds the
// page's own, or it would silently stop the new owner's clock.
TEST_F(PageDungeonTest, TheHideLeavesATimerSlotThatAnotherOwnerHasTakenSince) {
  dungeon().RemainTime.Value(100);
  PageDungeon& page = Run({});
  int other = 0;
  // Replaces the page's countdown while the page is still open.
  root.TimerSystem().DungeonTimer = [&] { ++other; };
  page.Hide();
  h.StepSeconds(0.5);
  ASSERT_TRUE(root.TimerSystem().DungeonTimer);
  Tick();
  EXPECT_EQ(other, 1);
  // Still the full 100: the tick reached the new owner alone, and the replaced countdown took
  // nothing.
  EXPECT_EQ(dungeon().RemainTime.Value(), 100);
}

TEST_F(PageDungeonTest, PointsWaveAndTimeFollowTheDayForThePagesLifeTheDailyResetIncluded) {
  dungeon().RemainTime.Value(5400);
  // Set before the page opens, so the first checks cover the values shown at opening. The ones set
  // later cover following a change.
  dungeon().Wave.Value(3);
  dungeon().NormalMonsterPoint.Value(47);
  PageDungeon& page = Run({});
  EXPECT_EQ(page.normalPointText->text(), "47");
  EXPECT_EQ(page.waveText->text(), "Wave 3");
  dungeon().MiddleMonsterPoint.Value(250);
  dungeon().BossMonsterPoint.Value(12345);
  EXPECT_EQ(page.middlePointText->text(), "250");
  EXPECT_EQ(page.bossPointText->text(), "12345");
  // Extra time taken earlier: more than a day's admission, the slider is given more than its end
  // (the template's range decides what shows; a wider one shows the figure).
  page.remindTimeSlider->maxValue(2);
  Tick();
  EXPECT_EQ(page.remindTimeText->text(), Kestovar::Utility::GetTimeStringFormattingShort(5399));
  EXPECT_FLOAT_EQ(page.remindTimeSlider->value(), 5399.0f / 3600.0f);
  EXPECT_GT(page.remindTimeSlider->value(), 1);

  // The reset happens under an open page: 3600 seconds over an admission of 3600 put the slider at
  // exactly 1, and no reopening is needed.
  dungeon().Reset();
  EXPECT_EQ(page.normalPointText->text(), "0");
  EXPECT_EQ(page.bossPointText->text(), "0");
  EXPECT_EQ(page.waveText->text(), "Wave 1");
  EXPECT_EQ(page.remindTimeText->text(), Kestovar::Utility::GetTimeStringFormattingShort(3600));
  EXPECT_FLOAT_EQ(page.remindTimeSlider->value(), 1);
}

TEST_F(PageDungeonTest, SlidersOverNothingShowEmptyNeverInfinityOrNaN) {
  dungeon().RemainTime.Value(50);
  PageDungeon& page = Run({});
  // Changed on the open page, so the next tick has 49 seconds to divide by an admission of zero,
  // which unguarded gives infinity.
  page.daily_dungeon_admission_time = 0;
  Tick();
  EXPECT_EQ(page.remindTimeSlider->value(), 0);
  // Zero of zero monsters would be NaN, which equals nothing, so the check on the slider would
  // fail if it got through.
  field->MonsterWaveCnt.Invoke(0, 0);
  EXPECT_EQ(page.waveSlider->value(), 0);
  EXPECT_EQ(page.waveMonsterText->text(), "0 / 0");
}

TEST_F(PageDungeonTest, AWaveOfTwelveCountsFromTwelveToNoneOfTwelve) {
  WaveRow(1, 1, 12);
  dungeon().Wave.Value(1);
  dungeon().RemainTime.Value(500);
  PageDungeon& page = Run({});
  std::vector<std::string> counts;
  // Added after the page's own listener, so each entry is the text the page has already written
  // for that event. The opening 12 / 12 came earlier and is not recorded, which is why the first
  // entry belongs to the first kill.
  field->MonsterWaveCnt.AddListener([&](int, int) { counts.push_back(page.waveMonsterText->text()); });
  ASSERT_TRUE(Started());
  EXPECT_EQ(page.waveMonsterText->text(), "12 / 12");
  EXPECT_FLOAT_EQ(page.waveSlider->value(), 1);
  for (int killed = 0; killed < 12; ++killed) {
    // Monsters enter over time, so the field can be empty between two kills although the wave is
    // not over.
    ASSERT_TRUE(h.StepUntil([&] { return !field->liveMonsterUnit.empty(); }, 5)) << killed;
    Kill(*field->liveMonsterUnit.front());
    // The sixth kill, counted from zero, leaves six of twelve.
    if (killed == 5) EXPECT_FLOAT_EQ(page.waveSlider->value(), 0.5f);
  }
  // The last kill reads none of twelve; the next wave then announces its own twelve.
  ASSERT_GE(counts.size(), 13u);
  EXPECT_EQ(counts[0], "11 / 12");
  EXPECT_EQ(counts[11], "0 / 12");
  // The thirteenth entry comes from the repeated wave and not from a kill, so the list needs at
  // least thirteen before it is indexed.
  EXPECT_EQ(counts[12], "12 / 12");
}

TEST_F(PageDungeonTest, AFallenHerosFaceCountsDownOnTheBattlesTimeAndTheHeroStandsUpAtTheEnd) {
  WaveRow(1, 1, 3);
  dungeon().Wave.Value(1);
  dungeon().RemainTime.Value(500);
  const std::vector<int> heroes = Candidates(2);
  PageDungeon& page = Run(heroes);
  ASSERT_EQ(page.listDungeonHero.size(), 2u);
  EXPECT_EQ(page.listDungeonHero[1]->heroIdx, heroes[1]);
  ASSERT_TRUE(Started());
  DungeonHeroComponent& icon = *page.listDungeonHero[1];
  PlayerUnit* hero = nullptr;
  for (const auto& u : field->livePlayerUnit)
    if (u->UnitIndex == heroes[1]) hero = u.get();
  ASSERT_TRUE(hero);
  // Doubled only once the battle runs, so the speed affects the revival and not the wait for the
  // start.
  engine::Time::timeScale(2);
  Kill(*hero);
  EXPECT_TRUE(icon.revival);
  EXPECT_TRUE(icon.disableObj->activeSelf());
  EXPECT_FALSE(page.listDungeonHero[0]->disableObj->activeSelf());
  std::vector<std::string> shown;
  double clock = 0;
  // The limit of eight seconds turns a revival that never ends into a failed check rather than an
  // endless loop.
  while (icon.revival && clock < 8) {
    // A tenth of a second at double speed is 0.2 of the battle's, fine enough that no whole number
    // of the countdown is skipped.
    h.StepSeconds(0.1);
    clock += 0.1;
    if (shown.empty() || shown.back() != icon.textRevivalCooltime->text())
      shown.push_back(icon.textRevivalCooltime->text());
    // The hero must stay down as long as the face counts; both end together.
    if (icon.revival) EXPECT_TRUE(hero->IsDeath());
  }
  // Only changes of text were recorded. No 0 appears, since the countdown ends after the 1 and the
  // face lights up.
  EXPECT_EQ(shown, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
  // Ten seconds of the battle's time are five of the clock's at double speed.
  EXPECT_NEAR(clock, 5, 0.3);
  EXPECT_FALSE(icon.disableObj->activeSelf());
  EXPECT_FALSE(hero->IsDeath());
}

TEST_F(PageDungeonTest, TheLeaveAsksWhileTheRunGoesOnAndCancelChangesNothing) {
  WaveRow(1, 1, 3);
  dungeon().Wave.Value(1);
  dungeon().RemainTime.Value(500);
  PageDungeon& page = Run({});
  ASSERT_TRUE(Started());
  page.btnExit->onClick.Invoke();
  ASSERT_TRUE(h.StepUntil([&] { return Dialog() != nullptr; }, 2));
  Kestovar::PopupMessage& dialog = *Dialog();
  EXPECT_EQ(dialog.textTitle->text(), "Leave?");
  EXPECT_EQ(dialog.textMessage->text(), "Points stay.");
  EXPECT_EQ(dialog.textYesBtn->text(), "OK");
  EXPECT_EQ(dialog.textNoBtn->text(), "Cancel");
  EXPECT_TRUE(dialog.NoBtn->gameObject().activeSelf());
  // The dialog does not pause the battle, and neither the speed nor the countdown may stop while
  // it is open.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  // Lets the dialog finish opening before one of its buttons is used.
  h.StepSeconds(0.6);
  Tick();
  EXPECT_EQ(dungeon().RemainTime.Value(), 499);
  EXPECT_TRUE(field->IsStartBattle);
  dialog.NoBtn->onClick.Invoke();
  h.StepSeconds(0.5);
  EXPECT_EQ(Dialog(), nullptr);
  // Cancel must not lead to the result, which only a confirmed leave or the time-out opens here.
  EXPECT_EQ(Result(), nullptr);
  EXPECT_TRUE(field->IsStartBattle);
  EXPECT_TRUE(page.gameObject().activeSelf());
}

TEST_F(PageDungeonTest, AConfirmedLeaveStopsTheRunAndOpensItsResultWhoseCloseClosesThePage) {
  WaveRow(1, 1, 3);
  dungeon().Wave.Value(1);
  dungeon().RemainTime.Value(500);
  dungeon().NormalMonsterPoint.Value(47);
  dungeon().BossMonsterPoint.Value(3000);
  PageDungeon& page = Run({});
  ASSERT_TRUE(Started());
  // Gives the run a length worth measuring: 2.3 seconds here and 0.6 at the dialog make 2.9, which
  // rounds to the 3 expected as the least.
  h.StepSeconds(2.3);
  page.btnExit->onClick.Invoke();
  ASSERT_TRUE(h.StepUntil([&] { return Dialog() != nullptr; }, 2));
  h.StepSeconds(0.6);
  // Read immediately before the yes, with no frame between, so that it matches the moment at which
  // the run stops.
  const double now = engine::Time::realtimeSinceStartup();
  Dialog()->YesBtn->onClick.Invoke();
  EXPECT_FALSE(field->IsStartBattle);
  ASSERT_TRUE(h.StepUntil([&] { return Result() != nullptr; }, 2));
  PopupDailyDungeonResult& result = *Result();
  // Rounded half to even, so the expected text agrees with the page's at a half second too.
  const int seconds = engine::RoundHalfEvenToInt(now - page.starbattleTime);
  EXPECT_GE(seconds, 3);
  EXPECT_EQ(result.resultTimeText->text(),
            "Trained : " + Kestovar::Utility::GetTimeStringFormattingShort(seconds));
  EXPECT_EQ(result.normalPointText->text(), "47");
  EXPECT_EQ(result.bossPointText->text(), "3000");
  EXPECT_TRUE(page.gameObject().activeSelf());
  // Closing the result is what closes the page; until then the page stays open behind it.
  result.Hide();
  h.StepSeconds(0.6);
  EXPECT_FALSE(page.gameObject().activeSelf());
  // Closed without taking: the points and the wave stay for the next run.
  EXPECT_EQ(dungeon().NormalMonsterPoint.Value(), 47);
  EXPECT_EQ(dungeon().Wave.Value(), 1);
}

TEST_F(PageDungeonTest, TheLastSecondStopsTheRunAndOpensOneResultOnly) {
  WaveRow(1, 1, 3);
  dungeon().Wave.Value(1);
  // With one second left, the first tick is also the last.
  dungeon().RemainTime.Value(1);
  PageDungeon& page = Run({});
  ASSERT_TRUE(Started());
  Tick();
  EXPECT_EQ(dungeon().RemainTime.Value(), 0);
  EXPECT_FALSE(field->IsStartBattle);
  ASSERT_TRUE(h.StepUntil([&] { return Result() != nullptr; }, 2));
  PopupDailyDungeonResult& result = *Result();
  result.adGetBtn->gameObject().SetActive(false);  // a second Set would show it again
  // Ticks after the end must neither take the time below zero nor open the result again.
  Tick();
  Tick();
  h.StepSeconds(0.5);
  EXPECT_FALSE(result.adGetBtn->gameObject().activeSelf());
  EXPECT_EQ(dungeon().RemainTime.Value(), 0);
  EXPECT_TRUE(page.RunStopped());
}

TEST_F(PageDungeonTest, ATimeOutDuringTheLeaveDialogClosesItAndALaterYesDoesNothing) {
  WaveRow(1, 1, 3);
  dungeon().Wave.Value(1);
  dungeon().RemainTime.Value(1);
  PageDungeon& page = Run({});
  ASSERT_TRUE(Started());
  page.btnExit->onClick.Invoke();
  ASSERT_TRUE(h.StepUntil([&] { return Dialog() != nullptr; }, 2));
  Kestovar::PopupMessage& dialog = *Dialog();
  h.StepSeconds(0.6);
  Tick();
  // Both are awaited: the result opens and the dialog goes away, in whichever frame each finishes.
  ASSERT_TRUE(h.StepUntil([&] { return Result() != nullptr && Dialog() == nullptr; }, 2));
  PopupDailyDungeonResult& result = *Result();
  // Serves as a marker: setting the result a second time would switch this button on again, which
  // the check after the late yes would notice.
  result.adGetBtn->gameObject().SetActive(false);
  // The dialog's yes, reached anyway (its button was pressed as it closed).
  dialog.YesBtn->onClick.Invoke();
  h.StepSeconds(0.5);
  EXPECT_FALSE(result.adGetBtn->gameObject().activeSelf());
  EXPECT_TRUE(Result());
}

TEST_F(PageDungeonTest, TheWaveToastNamesTheWaveAndHidesAfterItsTimeOnTheBattlesClock) {
  PopupToastDungeonWave* toast = Open<PopupToastDungeonWave>([](PopupToastDungeonWave& t) { t.SetWave(4); });
  ASSERT_TRUE(toast);
  EXPECT_EQ(toast->waveText->text(), "Wave 4");
  // At half speed the 1.6 stepped seconds are 0.8 of the battle's, and 0.8 more bring them to 1.2.
  // The toast's time runs out between the two; counted in unscaled seconds it would already be
  // gone at the first check.
  engine::Time::timeScale(0.5f);
  h.StepSeconds(1.6);
  EXPECT_TRUE(toast->gameObject().activeSelf());
  h.StepSeconds(0.8);
  EXPECT_FALSE(toast->gameObject().activeSelf());
}

}  // namespace
