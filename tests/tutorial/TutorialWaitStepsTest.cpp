/*
 * Checks at which moment each waiting tutorial step counts as finished. A test starts one step
 * with Run, whose callback sets the step's fields, then lets time pass with h.Step or
 * h.StepSeconds, or opens, closes or moves what the step waits for, and reads Finished(). Tests
 * that run several steps call Skip() and InitTuto("2") in between, so the next Run begins without
 * the old map. Where a step hangs on a popup's callback, some tests take that callback out and
 * fire it by hand, which removes the animation's timing from the check.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle_screens/PopupBattleInfo.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "heroes_shop/PopupGachaHero.h"
#include "heroes_shop/PopupHeroUpgrade.h"
#include "heroes_shop/PopupPackageHero.h"
#include "heroes_shop/PopupShop.h"
#include "progression/PopupPremiumPass.h"
#include "screens/HUDBottom.h"
#include "tests/tutorial/SceneStepBed.h"
#include "tutorial/TutorialEntityBeggarAniWait.h"
#include "tutorial/TutorialEntityDefineWait.h"
#include "tutorial/TutorialEntityEventProductTime.h"
#include "tutorial/TutorialEntityStageClear.h"
#include "tutorial/TutorialEntityWaitAutoScroll.h"
#include "tutorial/TutorialEntityWaitBattle.h"
#include "tutorial/TutorialEntityWaitClaw.h"
#include "tutorial/TutorialEntityWaitGachaAni.h"
#include "tutorial/TutorialEntityWaitPageScroll.h"
#include "tutorial/TutorialEntityWaitPassScroll.h"
#include "tutorial/TutorialEntityWaitProduct.h"
#include "tutorial/TutorialEntityWaitTime.h"
#include "tutorial/TutorialEntityWaitUIBase.h"
#include "tutorial/TutorialEntityWaitUnitMove.h"
#include "tutorial/TutorialEntityWaitUpgradeSpin.h"
#include "village/InGameAllUnitBuyUI.h"
#include "village/PopupBarracksUnitList.h"

// The steps that hold a tutorial until time passes, a popup shows or hides, or the village moves.

namespace tuttest {
namespace {

using Kestovar::TutorialMapBuilder;
using Kestovar::UIBase;
using UIType = TutorialEntityWaitUIBase::UIBaseType;

class TutorialWaitStepsTest : public SceneStepBed {};

// ---- time

TEST_F(TutorialWaitStepsTest, TheTimeWaitsCountRealSecondsAtAnyTimeScale) {
  // Scale 0 freezes scaled time and scale 2 doubles it. A step counting scaled time would never
  // end in the first pass and would end after 1 s in the second, so passing both shows that the
  // wait uses real time.
  for (float scale : {0.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    h.SetTimeScale(scale);
    Run<TutorialEntityWaitTime>([](TutorialMapBuilder&, TutorialEntityWaitTime& s) { s.waitTime = 2; });
    // 1.9 s is just short of the 2 s wait; the next 0.2 s brings it to 2.1 s.
    h.StepSeconds(1.9);
    EXPECT_FALSE(Finished());
    h.StepSeconds(0.2);
    h.Step();
    EXPECT_TRUE(Finished());
    Skip();
    root.TutorialSystem().InitTuto("2");
  }
}

TEST_F(TutorialWaitStepsTest, AWaitOfNothingEndsInItsStart) {
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"wait 0", [&] { Run<TutorialEntityWaitTime>([](TutorialMapBuilder&, auto& s) { s.waitTime = 0; }); }},
      {"wait -1",
       [&] { Run<TutorialEntityWaitTime>([](TutorialMapBuilder&, auto& s) { s.waitTime = -1; }); }},
      {"product 0",
       [&] { Run<TutorialEntityEventProductTime>([](TutorialMapBuilder&, auto& s) { s.Time = 0; }); }},
      {"empty key", [&] { Run<TutorialEntityDefineWait>(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.run();
    // No frame is stepped between the run and this check, so the step has to end inside its own
    // start. A negative time counts as no wait, just like zero.
    EXPECT_TRUE(Finished());
    Skip();
    root.TutorialSystem().InitTuto("2");
  }
}

TEST_F(TutorialWaitStepsTest, TheProductWaitTakesTheDefineValueOverItsOwnTime) {
  // The row says 3 s and the step says 1. At 2.5 s the step's own time is long past, so a step
  // still waiting must be using the row; 2.5 + 0.6 = 3.1 s then passes the row's time.
  Define("event_gacha_tutorial_machine_time", 3);
  Run<TutorialEntityEventProductTime>([](TutorialMapBuilder&, auto& s) { s.Time = 1; });
  h.StepSeconds(2.5);
  EXPECT_FALSE(Finished()) << "3 s of the row, not the step's 1";
  h.StepSeconds(0.6);
  h.Step();
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialWaitStepsTest, WithoutTheRowTheProductWaitTakesTen) {
  // No time is set on the step, so its default counts: 9.8 s is just short of ten, and 9.8 + 0.3 =
  // 10.1 s is just past it.
  Run<TutorialEntityEventProductTime>();
  h.StepSeconds(9.8);
  EXPECT_FALSE(Finished());
  h.StepSeconds(0.3);
  h.Step();
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialWaitStepsTest, TheDefineWaitWaitsItsRowAndEndsAtOnceWithAWarningWithoutOne) {
  Define("tuto_wait", 1);
  Run<TutorialEntityDefineWait>([](TutorialMapBuilder&, auto& s) { s.defineKey = "tuto_wait"; });
  h.StepSeconds(0.8);
  EXPECT_FALSE(Finished());
  h.StepSeconds(0.3);
  h.Step();
  EXPECT_TRUE(Finished());
  Skip();
  root.TutorialSystem().InitTuto("2");

  Run<TutorialEntityDefineWait>([](TutorialMapBuilder&, auto& s) { s.defineKey = "no_such_row"; });
  EXPECT_TRUE(Finished());
  int warned = 0;
  // Each comparison adds 0 or 1, so this counts the warnings that name the missing key. Expecting
  // exactly 1 also catches a step that repeats its warning.
  for (const auto& entry : h.logs())
    warned +=
        entry.type == engine::LogType::Warning && entry.message.find("no_such_row") != std::string::npos;
  EXPECT_EQ(warned, 1);
}

// ---- popups

TEST_F(TutorialWaitStepsTest, AShownPopupEndsTheWaitAtItsNextShowNotAtOnce) {
  // The popup is already up when the step starts, and that show does not count. Neither the three
  // frames nor the close ends the wait; the second Open does.
  PopupBattleInfo& info = Open<PopupBattleInfo>();
  Run<TutorialEntityWaitUIBase>([](TutorialMapBuilder&, auto& s) { s.uiBaseType = UIType::PopupBattleInfo; });
  h.Step(3);
  EXPECT_FALSE(Finished());
  Close(info);
  EXPECT_FALSE(Finished()) << "a hide is not the show waited for";
  Open<PopupBattleInfo>();
  h.Step();
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialWaitStepsTest, WithShowWaitOffTheWaitEndsWhenThePopupNextFinishesHiding) {
  PopupBattleInfo& info = Open<PopupBattleInfo>();
  Run<TutorialEntityWaitUIBase>([](TutorialMapBuilder&, auto& s) {
    s.uiBaseType = UIType::PopupBattleInfo;
    s.showWait = false;
  });
  // Hide() only begins the hide, so the check one frame later falls between its beginning and its
  // end. A step tied to the beginning would already be finished there.
  info.Hide();
  h.Step();
  EXPECT_FALSE(Finished()) << "still hiding";
  Close(info);
  h.Step();
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialWaitStepsTest, TheWaitKeepsWhatTheScreenManagerHookedOnThePopup) {
  // The manager turns the back key off until a popup's show ends and puts it back in the show-after
  // hook; a step started during that show adds its end to the hook instead of replacing it.
  PopupBattleInfo* info = Load<PopupBattleInfo>();
  ASSERT_NE(info, nullptr);
  // These asserts pin the moment the test depends on: the show is under way and the manager's hook
  // has not run yet. Had the show already ended, the step would wait for the next one, and the
  // back key would be on whatever the step did to the hook.
  ASSERT_EQ(info->showPhase(), UIBase::ShowPhase::Showing);
  ASSERT_FALSE(ui().backButtonEnable);
  Run<TutorialEntityWaitUIBase>([](TutorialMapBuilder&, auto& s) { s.uiBaseType = UIType::PopupBattleInfo; });
  ASSERT_TRUE(h.StepUntil([&] { return info->showPhase() == UIBase::ShowPhase::Shown; }, 3));
  h.Step();
  EXPECT_TRUE(Finished());
  // Finished() proves that the step's callback ran, and this proves that the manager's ran as
  // well. Replacing the hook would leave the back key off.
  EXPECT_TRUE(ui().backButtonEnable);
}

TEST_F(TutorialWaitStepsTest, APopupNotLoadedEndsTheWaitWhenItIsNextSetUpAndShown) {
  // Members 6 and 13 select popups named otherwise.
  struct Case {
    UIType type;
    std::function<void()> open;
  };
  const Case cases[] = {
      {UIType::PopupGacha, [&] { Open<PopupPackageHero>(); }},
      {UIType::PopupUnitList, [&] { Open<PopupBarracksUnitList>(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const UIType type = c.type;
    Run<TutorialEntityWaitUIBase>([type](TutorialMapBuilder&, auto& s) { s.uiBaseType = type; });
    // The popup is not loaded yet, so its absence must neither end the wait nor break it.
    h.Step(2);
    EXPECT_FALSE(Finished());
    c.open();
    h.Step();
    EXPECT_TRUE(Finished());
    Skip();
    root.TutorialSystem().InitTuto("2");
  }
}

TEST_F(TutorialWaitStepsTest, AWaiterRegisteredByAnotherCallerLeavesTheStepWaiting) {
  Run<TutorialEntityWaitUIBase>([](TutorialMapBuilder&, auto& s) { s.uiBaseType = UIType::PopupBattleInfo; });
  int other = 0;
  // The null result shows that the popup is not loaded, so the callback is kept for its load. It
  // is registered after the step's own, and it is the one that runs: other becomes 1 while the
  // step goes on waiting.
  EXPECT_EQ(ui().GetUI<PopupBattleInfo>([&](UIBase&) { ++other; }), nullptr);
  Open<PopupBattleInfo>();
  h.Step(3);
  EXPECT_EQ(other, 1);
  EXPECT_FALSE(Finished());
}

TEST_F(TutorialWaitStepsTest, ATypeOutsideTheListWaitsUntilSkipped) {
  Run<TutorialEntityWaitUIBase>([](TutorialMapBuilder&, auto& s) { s.uiBaseType = static_cast<UIType>(22); });
  // With no waiter registered, opening a popup cannot reach the step. The skip button therefore
  // has to be offered, or the player would be held here for good.
  EXPECT_FALSE(ui().HasLoadWaiter());
  EXPECT_TRUE(MapObject()->GetComponent<TutorialMap>()->skipBtn->gameObject().activeSelf())
      << "a wait nothing can end offers the skip";
  Open<PopupBattleInfo>();
  h.Step(3);
  EXPECT_FALSE(Finished());
  Skip();
  EXPECT_EQ(MapObject(), nullptr);
}

TEST_F(TutorialWaitStepsTest, TheGachaWaitPutsTheShopAwayBeforeItEnds) {
  PopupShop* shop = Load<PopupShop>();
  ASSERT_NE(shop, nullptr);
  Run<TutorialEntityWaitGachaAni>();
  h.Step(3);
  EXPECT_FALSE(Finished()) << "no gacha popup yet";
  PopupGachaHero* gacha = Load<PopupGachaHero>();
  ASSERT_NE(gacha, nullptr);
  ASSERT_TRUE(gacha->OnBottomShowAfter);
  // Looked up before the hook fires, so that the step's Complete flag can be read straight
  // afterwards.
  engine::Ref<TutorialEntity> step(MapObject()->GetComponentInChildren<TutorialEntityWaitGachaAni>(true));
  // The callback is taken out before it is called, so the popup cannot run it a second time when
  // its own animation gets there. Moving from it need not empty the member, hence the explicit
  // null.
  auto hook = std::move(gacha->OnBottomShowAfter);
  gacha->OnBottomShowAfter = nullptr;
  hook();
  // No frame has passed since the hook ran, so both the shop's hide and Complete come from the
  // hook itself. The hide may still be playing, which is why two phases are accepted.
  const auto phase = shop->showPhase();
  EXPECT_TRUE(phase == UIBase::ShowPhase::Hiding || phase == UIBase::ShowPhase::Hidden);
  ASSERT_TRUE(step);
  EXPECT_TRUE(step->Complete);
  h.Step();
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialWaitStepsTest, TheSpinWaitEndsWhenTheReelsStop) {
  Run<TutorialEntityWaitUpgradeSpin>();
  h.Step(2);
  PopupHeroUpgrade& upgrade = Open<PopupHeroUpgrade>();
  h.Step();
  // The step was started before this popup was open. Opening it is not enough to end the wait; the
  // callback that must be set by now does that.
  ASSERT_TRUE(upgrade.onSlotStop);
  EXPECT_FALSE(Finished());
  auto hook = std::move(upgrade.onSlotStop);
  upgrade.onSlotStop = nullptr;
  hook();
  h.Step();
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialWaitStepsTest, ThePassWaitEndsAtOnceWithoutThePassAndElseWhenItsLadderHasScrolled) {
  Run<TutorialEntityWaitPassScroll>();
  EXPECT_TRUE(Finished()) << "no pass popup";
  Skip();
  root.TutorialSystem().InitTuto("2");

  Open<PopupPremiumPass>();
  Run<TutorialEntityWaitPassScroll>();
  // With the pass open, the step still waits at 1 s and is done by 2.5 s. The test fixes that
  // window, not the exact length of the scroll.
  h.StepSeconds(1);
  EXPECT_FALSE(Finished());
  h.StepSeconds(1.5);
  EXPECT_TRUE(Finished());
}

// ---- the pager

TEST_F(TutorialWaitStepsTest, ThePageWaitEndsOnItsStartFrameWhenThePagerRestsThereAndWaitsOutAMove) {
  HUDBottom* bottom = Load<HUDBottom>();
  ASSERT_NE(bottom, nullptr);
  // Page and scrolling flag are set directly, so no real move runs. The step needs both the right
  // page and a pager at rest: the second run changes the flag alone, and that is enough to hold
  // it.
  bottom->uiState = 3;
  bottom->IsScrolling(false);
  Run<TutorialEntityWaitPageScroll>([](TutorialMapBuilder&, auto& s) { s.targetPage = 3; });
  EXPECT_TRUE(Finished());
  Skip();
  root.TutorialSystem().InitTuto("2");

  bottom->IsScrolling(true);
  Run<TutorialEntityWaitPageScroll>([](TutorialMapBuilder&, auto& s) { s.targetPage = 3; });
  h.Step(3);
  EXPECT_FALSE(Finished()) << "still moving";
  bottom->IsScrolling(false);
  h.Step(2);
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialWaitStepsTest, ThePageWaitThatMovesThePagerEndsWithTheMove) {
  LaidOutStage();
  HUDBottom* bottom = Load<HUDBottom>();
  ASSERT_NE(bottom, nullptr);
  bottom->WaitComplete = true;
  h.StepSeconds(0.7);
  bottom->ChangePage(2, false);
  h.Step(2);
  // Makes sure the pager really stands on page 2, so that page 1 below can only be the step's
  // doing.
  ASSERT_EQ(bottom->uiState, 2);
  Run<TutorialEntityWaitPageScroll>([](TutorialMapBuilder&, auto& s) {
    s.targetPage = 1;
    s.pageChangeSelf = true;
  });
  h.Step();
  EXPECT_EQ(bottom->uiState, 1);
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialWaitStepsTest, ThePageWaitThatMovesThePagerToThePageItShowsEndsAtOnce) {
  // A move to the page shown runs its end only at some later move.
  LaidOutStage();
  HUDBottom* bottom = Load<HUDBottom>();
  ASSERT_NE(bottom, nullptr);
  bottom->WaitComplete = true;
  h.StepSeconds(0.7);
  bottom->ChangePage(2, false);
  h.Step(2);
  ASSERT_EQ(bottom->uiState, 2);
  // The target is the page already shown. A step that waited for the move's end would hold the
  // tutorial until the pager moved again, so it has to finish within Run, with no frame stepped.
  Run<TutorialEntityWaitPageScroll>([](TutorialMapBuilder&, auto& s) {
    s.targetPage = 2;
    s.pageChangeSelf = true;
    s.smoothScroll = true;
  });
  EXPECT_TRUE(Finished());
}

// ---- the village

TEST_F(TutorialWaitStepsTest, TheUnitMoveWaitEndsTheFreePriceAndEndsOnItsFirstFrameWhenTheGroundIsFull) {
  InGameStage& st = LaidOutStage();
  ArmyOnGround(st, 3);
  // The flag belongs to the class and outlives this stage. It is set here so that the step's start
  // can be seen to clear it, before any frame runs.
  InGameAllUnitBuyUI::TutorialPrice = true;
  Run<TutorialEntityWaitUnitMove>([](TutorialMapBuilder&, auto& s) { s.unitCount = 3; });
  EXPECT_FALSE(InGameAllUnitBuyUI::TutorialPrice);
  h.Step();
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialWaitStepsTest, TheUnitMoveWaitHoldsUntilTheGroundHoldsItsCount) {
  InGameStage& st = LaidOutStage();
  Run<TutorialEntityWaitUnitMove>([](TutorialMapBuilder&, auto& s) { s.unitCount = 2; });
  h.Step(3);
  EXPECT_FALSE(Finished());
  ArmyOnGround(st, 2);
  h.Step();
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialWaitStepsTest, TheWalkerWaits) {
  LaidOutStage();
  // No walker: the animation wait ends at once, the produce wait holds.
  Run<TutorialEntityBeggarAniWait>();
  EXPECT_TRUE(Finished());
  Skip();
  root.TutorialSystem().InitTuto("2");
  Run<TutorialEntityWaitProduct>();
  h.Step(3);
  EXPECT_FALSE(Finished());
  village->CreateProduct(1101, 1, {});
  // The walker is not there at once after CreateProduct, so the village gets up to 2 s to bring it
  // out.
  ASSERT_TRUE(h.StepUntil([&] { return village->GetActiveProduct(0) != nullptr; }, 2));
  auto* st = MapObject()->GetComponentInChildren<TutorialEntityWaitProduct>(true);
  ASSERT_NE(st, nullptr);
  EXPECT_TRUE(st->igt.get() != nullptr);
  h.Step(3);
  EXPECT_TRUE(Finished()) << "the first walker is out";
}

// ---- steps without an end of their own, and the one that ends at once

TEST_F(TutorialWaitStepsTest, TheBattleWaitEndsAtOnce) {
  // The 5 s are set to show that they are not counted.
  Run<TutorialEntityWaitBattle>([](TutorialMapBuilder&, auto& s) { s.waitTime = 5; });
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialWaitStepsTest, StageClearClawAndAutoScrollEndOnlyByTheSkip) {
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"stage clear", [&] { Run<TutorialEntityStageClear>(); }},
      {"claw",
       [&] { Run<TutorialEntityWaitClaw>([](TutorialMapBuilder&, auto& s) { s.gameSpeed = 0.5f; }); }},
      {"auto scroll", [&] { Run<TutorialEntityWaitAutoScroll>(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.run();
    h.StepSeconds(3);
    EXPECT_FALSE(Finished());
    Skip();
    EXPECT_EQ(MapObject(), nullptr);
    root.TutorialSystem().InitTuto("2");
  }
}

TEST_F(TutorialWaitStepsTest, TheClawSetsTheTimeScaleAndASkippedMapPutsItBack) {
  Run<TutorialEntityWaitClaw>([](TutorialMapBuilder&, auto& s) { s.gameSpeed = 0.5f; });
  // Read right after Run, so the scale is set in the step's start. It applies to the whole game,
  // which would go on at half speed if the skip did not put it back.
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);
  h.StepSeconds(1);
  EXPECT_EQ(engine::Time::timeScale(), 0.5f) << "the step does not put it back itself";
  Skip();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// A popup kind the game has, so that the scroll the step runs once it has a popup can be seen.
class ScrollingAutoScroll : public TutorialEntityWaitAutoScroll {
 public:
  engine::Ref<UIBase> target;

 protected:
  // Ignores the kind asked for and returns the popup the test has set. The rest of the step stays
  // as inherited, so its own scroll code runs.
  UIBase* FindPopup(popupType) const override { return target.get(); }
};

TEST_F(TutorialWaitStepsTest, OnceItHasAPopupTheAutoScrollRunsItsListOutAndBack) {
  PopupBattleInfo& info = Open<PopupBattleInfo>();
  auto list = engine::GameObject::CreateUI("List", &info.transform());
  list->rectTransform()->sizeDelta({200, 200});
  auto content = engine::GameObject::CreateUI("Content", &list->transform());
  // Content 2000 high in a view 200 high leaves 1800 to scroll; content no taller than the view
  // would leave nothing to see.
  content->rectTransform()->sizeDelta({200, 2000});
  auto& view = list->AddComponent<engine::ui::ScrollView>();
  view.content = content->rectTransform();
  view.horizontal = false;
  view.vertical = true;
  auto* step = Run<ScrollingAutoScroll>([&](TutorialMapBuilder&, ScrollingAutoScroll& s) {
    s.target = &info;
    s.delay = 0.5f;
    s.duration = 2;
  });
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->scrollRect.get(), &view);
  // The delay of 0.5 s and the scroll of 2 s make 2.5 s. At 0.4 s the delay still runs, at 0.4 +
  // 1.1 = 1.5 s the scroll is halfway, and at 2.7 s it is over with the list back at 0.
  h.StepSeconds(0.4);
  EXPECT_FALSE(Finished());
  h.StepSeconds(1.1);
  EXPECT_GT(view.verticalNormalizedPosition(), 0.5f) << "out towards the end";
  h.StepSeconds(1.2);
  h.Step();
  EXPECT_TRUE(Finished());
  EXPECT_NEAR(view.verticalNormalizedPosition(), 0, 1e-3f);
}

}  // namespace
}  // namespace tuttest
