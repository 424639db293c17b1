/*
 * Checks when the farm, ingame and hero pages of the bottom HUD refresh what they show, and what
 * they leave alone in between. Most tests open HUDBottom, step the harness until the UI system
 * returns it, take a page from it and call Show or Hide directly. Game state is changed between
 * those calls, because the pages are expected to read it at Show and not to follow it live. Each
 * fixture adds its own setup to the shared test bed, and the later assertions in a test build on
 * the state its earlier steps left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "core/TimerSystem.h"
#include "data/player/HeroData.h"
#include "data/player/StageData.h"
#include "data/tables/HeroBasic.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "heroes_shop/PopupHeroSkillUpgrade.h"
#include "heroes_shop/PopupPackageHero.h"
#include "screens/HUDBottom.h"
#include "screens/HUDFarmInfoComponent.h"
#include "screens/PageFarm.h"
#include "screens/PageHeroMenu.h"
#include "screens/PageIngame.h"
#include "tests/screens/ScreensTestBed.h"
#include "ui/UISystem.h"
#include "village/PopupLab.h"

namespace screenstest {
namespace {

class PageFarmTest : public ScreensTestBed {
 protected:
  PageFarmTest() { Village(); }

  // Opens the HUD and steps for up to a second, since OpenUI alone does not guarantee that GetUI
  // finds it yet. The checks are EXPECT because a gtest ASSERT can't be used in a function that
  // returns a value.
  PageFarm& Pager() {
    ui().OpenUI<HUDBottom>();
    EXPECT_TRUE(h.StepUntil([&] { return ui().GetUI<HUDBottom>() != nullptr; }, 1));
    PageFarm* page = ui().GetUI<HUDBottom>()->FarmUI();
    EXPECT_NE(page, nullptr);
    return *page;
  }
};

TEST_F(PageFarmTest, TheFarmingTimerRunsOnlyWhileThePageIsShown) {
  PageFarm& page = Pager();
  ASSERT_NE(page.farmInfo.get(), nullptr);
  // An open HUD is not enough to start the timer; the page itself has to be shown.
  EXPECT_FALSE(root->TimerSystem().FarmingTimer);
  page.Show();
  EXPECT_TRUE(root->TimerSystem().FarmingTimer);
  // The check runs from the tick without a farm on the stage and without the content open.
  root->TimerSystem().UpdateOneSeconds();
  page.Hide();
  EXPECT_FALSE(root->TimerSystem().FarmingTimer);
  // The page and its farm info must agree on the position, also while the page is hidden.
  EXPECT_EQ(page.GetUpBtnPos(), page.farmInfo->GetUpBtnPos());
}

}  // namespace
}  // namespace screenstest

namespace screenstest {
namespace {

class PageIngameTest : public ScreensTestBed {
 protected:
  PageIngameTest() { Village(); }
};

// Clears tutorials step by step and calls Show again after each step, without a Hide between, so a
// repeated Show has to work out the buttons afresh.
TEST_F(PageIngameTest, EachSideButtonShowsOnlyWhileItsContentIsOpen) {
  ui().OpenUI<HUDBottom>();
  ASSERT_TRUE(h.StepUntil([&] { return ui().GetUI<HUDBottom>() != nullptr; }, 1));
  PageIngame& page = *ui().GetUI<HUDBottom>()->IngameUI();
  // A missing button counts as not shown, so a null reference fails the positive checks instead of
  // crashing them.
  auto shown = [](const engine::ui::Button* b) { return b && b->gameObject().activeSelf(); };
  // Turned on before Show so that the later check proves Show clears a recovery effect left
  // running.
  page.ShowRecoveryEffect(true);
  page.Show();
  EXPECT_FALSE(shown(page.upgradeBtn.get()));
  EXPECT_FALSE(shown(page.labBtn.get()));
  EXPECT_FALSE(shown(page.skillUpBtn.get()));
  EXPECT_FALSE(page.recoveryEffect->activeSelf());
  // Contents 2 and 4 open with their tutorials, subjugation with tutorial "11".
  ClearTutorial("2");
  page.Show();
  EXPECT_TRUE(shown(page.upgradeBtn.get()));
  EXPECT_FALSE(shown(page.labBtn.get()));
  ClearTutorial("4");
  ClearTutorial("11");
  page.Show();
  EXPECT_TRUE(shown(page.labBtn.get()));
  EXPECT_TRUE(shown(page.skillUpBtn.get()));
}

}  // namespace
}  // namespace screenstest

namespace screenstest {
namespace {

class PageHeroMenuTest : public ScreensTestBed {
 protected:
  // Gives one hero both a table row and a player state under the same idx. The order of the calls
  // is the table order that the list test expects to see.
  void Hero(int idx, bool locked) {
    auto row = std::make_shared<Kestovar::HeroBasicData>();
    row->idx(idx);
    AddRow<Kestovar::HeroBasic>(row, std::to_string(idx));
    stage().HeroState[idx] =
        std::make_shared<HeroData>(idx, 1, 0, 0, 0, locked, HeroData::TierList{}, HeroData::TierList{},
                                   HeroData::TierList{}, std::vector<int>{}, std::vector<bool>{});
  }
};

TEST_F(PageHeroMenuTest, ListsFollowTheTableOrderAndChangeOnlyAtTheNextShow) {
  // The rows go in out of numeric order on purpose: the owned heroes must come out as 30, 20,
  // whereas sorting by idx would give 20, 30.
  Hero(30, false);
  Hero(10, true);
  Hero(20, false);
  Hero(40, true);
  // A bare object carries the page here, without the HUD, since this test looks only at the two
  // lists.
  auto object = engine::GameObject::Create("PageHeroMenu");
  auto& page = object->AddComponent<PageHeroMenu>();
  page.Show();
  EXPECT_EQ(page.ownList, (std::vector<int>{30, 20}));
  EXPECT_EQ(page.notOwnList, (std::vector<int>{10, 40}));
  // Unlocking hero 40 while the page is shown must not move it; the lists stay as the last Show
  // built them.
  stage().HeroState[40]->IsLock = false;
  EXPECT_EQ(page.ownList, (std::vector<int>{30, 20}));
  page.Hide();
  page.Show();
  // Hero 40 joins at the end because its row was added last, and it leaves the other list at the
  // same time.
  EXPECT_EQ(page.ownList, (std::vector<int>{30, 20, 40}));
  EXPECT_EQ(page.notOwnList, std::vector<int>{10});
}

TEST_F(PageHeroMenuTest, ThePagersHeroPageFillsACardPerHeroAndLaysTheStackOutAFrameLater) {
  Hero(30, false);
  Hero(10, true);
  Hero(20, false);
  ui().OpenUI<HUDBottom>();
  ASSERT_TRUE(h.StepUntil([&] { return ui().GetUI<HUDBottom>() != nullptr; }, 1));
  PageHeroMenu& page = *ui().GetUI<HUDBottom>()->HeroUI();
  ASSERT_NE(page.layoutGroup.get(), nullptr);
  // Show is called directly rather than through the pager, so the test activates the page object
  // itself.
  page.gameObject().SetActive(true);
  page.Show();
  EXPECT_FALSE(page.layoutGroup->enabled()) << "held back while the groups fill";
  // Heroes 30 and 20 are owned and 10 is locked, hence two positions.
  EXPECT_EQ(page.GetHeroItemPos().size(), 2u);
  ASSERT_NE(page.GetUnitItem(20), nullptr);
  EXPECT_EQ(page.GetUnitItem(10), nullptr) << "a locked hero is not in the owned group";
  h.Step(2);
  EXPECT_TRUE(page.layoutGroup->enabled());
  // Fewer heroes at the next show hide the spare card.
  stage().HeroState[20]->IsLock = true;
  page.Hide();
  page.Show();
  // Locking hero 20 leaves 30 as the one owned hero, so the position of the card used before must
  // no longer be reported.
  EXPECT_EQ(page.GetHeroItemPos().size(), 1u);
  EXPECT_EQ(Errors(), 0);
}

}  // namespace
}  // namespace screenstest

namespace screenstest {
namespace {

TEST_F(PageIngameTest, TheSideButtonsOpenTheirPopups) {
  ui().OpenUI<HUDBottom>();
  ASSERT_TRUE(h.StepUntil([&] { return ui().GetUI<HUDBottom>() != nullptr; }, 1));
  PageIngame& page = *ui().GetUI<HUDBottom>()->IngameUI();
  // The handlers are invoked rather than tapped, because no tutorial is cleared here and the skill
  // and lab buttons are therefore still hidden.
  page.skillUpBtn->onClick.Invoke();
  page.heroGachaBtn->onClick.Invoke();
  page.labBtn->onClick.Invoke();
  ASSERT_TRUE(h.StepUntil(
      [&] {
        return ui().GetUI<PopupHeroSkillUpgrade>() && ui().GetUI<PopupPackageHero>() &&
               ui().GetUI<PopupLab>();
      },
      2));
  EXPECT_EQ(ui().GetUI<PopupHeroSkillUpgrade>()->heroIdx, -1);
}

}  // namespace
}  // namespace screenstest

namespace screenstest {
namespace {

TEST_F(PageIngameTest, TheRecoveryOverlayShowsAtOnceAndFadesOutOverASecond) {
  ui().OpenUI<HUDBottom>();
  ASSERT_TRUE(h.StepUntil([&] { return ui().GetUI<HUDBottom>() != nullptr; }, 1));
  PageIngame& page = *ui().GetUI<HUDBottom>()->IngameUI();
  ASSERT_NE(page.recoveryCG.get(), nullptr);
  // Starts from a partial opacity so that the value 1 further down can only come from
  // ShowRecoveryEffect.
  page.recoveryCG->alpha = 0.3f;
  ASSERT_NE(page.recoveryEfc.get(), nullptr);
  EXPECT_FALSE(page.recoveryEfc->isPlaying());
  page.ShowRecoveryEffect(true);
  EXPECT_TRUE(page.recoveryEffect->activeSelf());
  EXPECT_FLOAT_EQ(page.recoveryCG->alpha, 1);
  EXPECT_TRUE(page.recoveryEfc->isPlaying());
  page.ShowRecoveryEffect(false);
  // Halfway through the fade the overlay must still be active and partly transparent. The wide
  // bounds leave room for the shape of the curve and the frame timing.
  h.StepSeconds(0.5);
  EXPECT_TRUE(page.recoveryEffect->activeSelf());
  EXPECT_GT(page.recoveryCG->alpha, 0.05f);
  EXPECT_LT(page.recoveryCG->alpha, 0.95f);
  // Brings the total to 1.1 seconds, just past the one-second fade, when the object must be
  // switched off.
  h.StepSeconds(0.6);
  EXPECT_FALSE(page.recoveryEffect->activeSelf());
  // Shown again, it stands at full opacity and no earlier fade takes it away.
  page.ShowRecoveryEffect(true);
  // Waits longer than a whole fade, so one still running from before would have shown itself by
  // now.
  h.StepSeconds(1.2);
  EXPECT_TRUE(page.recoveryEffect->activeSelf());
  EXPECT_FLOAT_EQ(page.recoveryCG->alpha, 1);
}

}  // namespace
}  // namespace screenstest
