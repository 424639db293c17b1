/*
 * Checks the lock on the pager's tabs and the progress counter on its stage tab. The tests call
 * Set, Lock or UnLock on a tab and step the test bed's frames where an animation has to run,
 * because the lock object goes at the end of the unlock animation, not with the call. The counter
 * tests put rows into the stage table and records into the player's stage state, then read the
 * text the tab wrote. Two tests build a bare tab by hand instead of the pager, to see what it does
 * with some of its parts unset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/DeveloperTools.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/tables/BattleStage.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateObserver.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/BottomComponent.h"
#include "screens/BottomStageComponent.h"
#include "screens/HUDBottom.h"
#include "tests/screens/ScreensTestBed.h"

namespace screenstest {
namespace {

class BottomComponentTest : public ScreensTestBed {
 protected:
  // The pager's template, shown: its tabs with their locks as the game builds them.
  HUDBottom& Pager() {
    auto object = h.catalog().BuildNow(HUDBottom::uiPath.Path, &uiRoot->transform());
    object->SetActive(true);
    return *object->GetComponent<HUDBottom>();
  }
  static bool LockShown(const BottomComponent& button) { return button.lockObj->activeSelf(); }
  // Returns -1 while layer 0 is in another state, so a result of 1 or more proves two things at
  // once: the animator is in UnLock and has played it to its end.
  static float UnLockTime(const BottomComponent& button) {
    const auto state = button.lockAni->CurrentState(0);
    return state.IsName("UnLock") ? state.normalizedTime : -1;
  }
  // Frames until the lock is gone.
  int StepUntilUnlocked(BottomComponent& button) {
    // Frames count from 1, so a result above 1 means the lock outlived the first frame. The limit
    // of 120 turns a lock that stays into -1 rather than an endless loop.
    for (int frame = 1; frame <= 120; ++frame) {
      h.Step();
      if (!LockShown(button)) return frame;
    }
    return -1;
  }
  // The row's key is the number and the sub-number together, so 2 with -1 and 2 with 1 are two
  // stages.
  void MapStage(int num, int sub = -1) {
    auto row = std::make_shared<Kestovar::BattleStageData>();
    row->stage_num(num);
    row->stage_sub(sub);
    AddRow<Kestovar::BattleStage>(row, std::to_string(num), std::to_string(sub));
  }
  // The cleared flag is set before the record is added, so a listener for additions already sees
  // it. The record is returned for tests that change the flag later.
  std::shared_ptr<StageClearData> Record(int num, bool cleared) {
    auto record = std::make_shared<StageClearData>(num, -1, cleared, 1);
    stage().stageState.Add(Kestovar::StageKey{num, -1}, record);
    return record;
  }
};

TEST_F(BottomComponentTest, AnUnlockMakesTheTabClickableAtOnceAndTheLockGoesAtTheAnimationsEnd) {
  HUDBottom& bottom = Pager();
  BottomComponent& tab = *bottom.heroBtn;
  // The reports of the lock's animation as the button sees them.
  std::vector<float> reports;
  auto* observer = tab.lockAni->GetComponent<engine::anim::AnimatorStateObserver>();
  ASSERT_NE(observer, nullptr);
  auto watch = observer->Updated().Subscribe([&](const engine::StateInfo& state) {
    // Times of other states are dropped, so the last two entries belong to the unlock animation.
    if (state.IsName("UnLock")) reports.push_back(state.normalizedTime);
  });
  tab.Set(true);
  EXPECT_TRUE(tab.LockState());
  EXPECT_FALSE(tab.btn->interactable());
  EXPECT_TRUE(LockShown(tab));
  h.Step(3);
  tab.UnLock();
  EXPECT_TRUE(tab.btn->interactable());
  EXPECT_TRUE(LockShown(tab));
  EXPECT_GT(StepUntilUnlocked(tab), 1);
  // The last report and the one before it are compared, so two are needed. Times of 0.97 and 1.02
  // pass; 0.97, 1.0 and 1.05 would fail, because the lock would have outlived the first report at
  // the end.
  ASSERT_GE(reports.size(), 2u);
  EXPECT_GE(reports.back(), 1) << "gone at the first report at the end";
  EXPECT_LT(reports[reports.size() - 2], 1);
  EXPECT_FALSE(tab.LockState());
  EXPECT_TRUE(tab.btn->interactable());
  // The subscription writes to a local vector by reference, so it ends before the vector does.
  watch.Dispose();
}

TEST_F(BottomComponentTest, TwoLocksBeforeAnUnlockBothEndAtItsEndAndLeaveNoWatchBehind) {
  HUDBottom& bottom = Pager();
  BottomComponent& tab = *bottom.farmBtn;
  tab.Set(true);
  tab.Set(true);
  tab.UnLock();
  ASSERT_GT(StepUntilUnlocked(tab), 0);
  // Locked again without a watch: the unlock animation alone takes nothing away now.
  tab.Lock();
  tab.UnLock();
  h.StepSeconds(2);
  EXPECT_GE(UnLockTime(tab), 1);
  EXPECT_TRUE(LockShown(tab));
}

// The tab has no lock animator here, so no animation end ever arrives: UnLock leaves both the lock
// object and LockState as they were. Set(false) hides the object directly.
TEST_F(BottomComponentTest, ALockWithoutItsObserverStaysUntilTheNextSet) {
  auto object = engine::GameObject::CreateUI("Tab", &uiRoot->transform());
  auto& tab = object->AddComponent<BottomComponent>();
  tab.btn = &object->AddComponent<engine::ui::Toggle>();
  auto lock = engine::GameObject::CreateUI("Lock", &object->transform());
  tab.lockObj = lock.get();
  tab.Set(true);
  tab.UnLock();
  h.StepSeconds(2);
  EXPECT_TRUE(lock->activeSelf());
  EXPECT_TRUE(tab.LockState());
  tab.Set(false);
  EXPECT_FALSE(lock->activeSelf());
}

// With neither toggle nor animator assigned, Set still has to switch the lock object both ways.
TEST_F(BottomComponentTest, UnlockingAButtonWithOnlyItsLockHidesTheLock) {
  auto object = engine::GameObject::CreateUI("Tab", &uiRoot->transform());
  auto& tab = object->AddComponent<BottomComponent>();
  auto lock = engine::GameObject::CreateUI("Lock", &object->transform());
  tab.lockObj = lock.get();
  tab.Set(false);
  EXPECT_FALSE(lock->activeSelf());
  EXPECT_FALSE(tab.LockState());
  tab.Set(true);
  EXPECT_TRUE(lock->activeSelf());
}

TEST_F(BottomComponentTest, TheTimeObjectShowsOnlyWhileUnlocked) {
  HUDBottom& bottom = Pager();
  BottomStageComponent& tab = *bottom.stageBtn;
  ASSERT_TRUE(tab.TimeObj);
  tab.Set(true);
  EXPECT_FALSE(tab.TimeObj->activeSelf());
  // No frame is stepped after UnLock: the time object appears with the call, unlike the lock,
  // which waits for its animation.
  tab.UnLock();
  EXPECT_TRUE(tab.TimeObj->activeSelf());
}

TEST_F(BottomComponentTest, TheLockCaptionIsSet) {
  HUDBottom& bottom = Pager();
  bottom.shopBtn->SetLockText("Bronze era");
  EXPECT_EQ(bottom.shopBtn->textLock->text(), "Bronze era");
}

TEST_F(BottomComponentTest, TheStageCounterCountsClearedRecordsOutOfTheStagesOnTheMap) {
  for (int n : {1, 2, 3}) MapStage(n);
  MapStage(2, 1);
  // The tutorial's battles are stages of the table the map never shows and the player never clears.
  MapStage(10001);
  MapStage(10002);
  Record(1, true);
  HUDBottom& bottom = Pager();
  BottomStageComponent& tab = *bottom.stageBtn;
  tab.Set(false);
  // Stages 1, 2, 3 and the second row of stage 2 make 4; the two rows from 10001 up are left out.
  // One record is cleared, hence 1/4.
  EXPECT_EQ(tab.progressText->text(), "1/4");
  EXPECT_EQ(BottomStageComponent::MapStageCount(), 4);
}

TEST_F(BottomComponentTest, TheCounterFollowsRecordsAddedAndClearedOnce) {
  for (int n : {1, 2, 3}) MapStage(n);
  HUDBottom& bottom = Pager();
  BottomStageComponent& tab = *bottom.stageBtn;
  tab.Set(false);
  EXPECT_EQ(tab.progressText->text(), "0/3");
  auto second = Record(2, false);
  EXPECT_EQ(tab.progressText->text(), "0/3");
  second->clear.Value(true);
  EXPECT_EQ(tab.progressText->text(), "1/3") << "an uncleared record becoming cleared";
  // That record's watch has ended with its first change.
  tab.progressText->text("x");
  second->clear.Value(false);
  EXPECT_EQ(tab.progressText->text(), "x");
  Record(3, true);
  // Record 2 is uncleared again by now, so only record 3 counts. A total merely raised by one from
  // the earlier 1/3 would read 2/3.
  EXPECT_EQ(tab.progressText->text(), "1/3") << "a record added cleared";
}

TEST_F(BottomComponentTest, ARecordAddedClearedIsNotWatched) {
  MapStage(1);
  HUDBottom& bottom = Pager();
  BottomStageComponent& tab = *bottom.stageBtn;
  tab.Set(false);
  auto first = Record(1, true);
  EXPECT_EQ(tab.progressText->text(), "1/1");
  tab.progressText->text("x");
  first->clear.Value(false);
  first->clear.Value(true);
  EXPECT_EQ(tab.progressText->text(), "x");
}

TEST_F(BottomComponentTest, EverySetRenewsTheWatchOnNewRecords) {
  MapStage(1);
  MapStage(2);
  HUDBottom& bottom = Pager();
  BottomStageComponent& tab = *bottom.stageBtn;
  tab.Set(true);
  tab.Set(false);
  int refreshes = 0;
  tab.progressText->text("x");
  Record(1, true);
  refreshes += tab.progressText->text() == "1/2" ? 1 : 0;
  EXPECT_EQ(refreshes, 1);
  // The right text would also appear if two watches each wrote it, so the number of subscriptions
  // is checked as well.
  EXPECT_EQ(tab.disposables.Count(), 1) << "one watch on the records, not one per Set";
}

TEST_F(BottomComponentTest, TheDeveloperKeyRefreshesTheCounterOnlyInADeveloperBuild) {
  MapStage(1);
  HUDBottom& bottom = Pager();
  BottomStageComponent& tab = *bottom.stageBtn;
  tab.Set(false);
  tab.progressText->text("x");
  h.PressKey(engine::KeyCode::O);
  h.Step();
  // One stage row and no record give 0/1 when the key is heard; otherwise the marker text remains.
  EXPECT_EQ(tab.progressText->text(), Kestovar::kDeveloperTools ? "0/1" : "x");
}

}  // namespace
}  // namespace screenstest
