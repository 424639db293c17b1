/*
 * Drives the village's bottom pager by tab changes, taps, scroll positions, swipes and changes in
 * the player's data, and reads back its pages, toggles, camera, locks and captions. The fixture
 * prepares the texts and the village, Open asks the UI system for the pager, and Start tells it
 * that the stage stands; until then no page is chosen. Locks depend on tables and cleared
 * tutorials, so tests set these before Open or call UpdateButtonState afterwards. A scrolling
 * change has to settle before its end effects can be checked, while a change without scrolling
 * acts within the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/RewardScreens.h"
#include "data/player/EraData.h"
#include "data/player/FarmData.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/tables/ContentsOpen.h"
#include "data/tables/Era.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/BottomComponent.h"
#include "screens/BottomStageComponent.h"
#include "screens/HUDBottom.h"
#include "screens/HUDQuest.h"
#include "screens/HUDQuestComponenet.h"
#include "screens/InGamePageUI.h"
#include "screens/Loading.h"
#include "screens/PageFarm.h"
#include "screens/PageHeroMenu.h"
#include "screens/PageIngame.h"
#include "screens/PageStageLobby.h"
#include "screens/PageSubjugation.h"
#include "tests/screens/ScreensTestBed.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupToastmessage.h"
#include "village/FlyAdsButton.h"
#include "village/PanAndZoom.h"
#include "village/PopupBarracksUnitList.h"

namespace screenstest {
namespace {

constexpr float kW = 25;  // |boundMinX| + |boundMaxX| of the bed's camera

class HUDBottomTest : public ScreensTestBed {
 protected:
  HUDBottomTest() {
    // The lock caption joins an era's short name and this word: "Iron" and "era" give the "Iron
    // era" expected further down.
    Text("str_open", "era");
    Text("str_era_short_name_2", "Bronze");
    Text("str_era_short_name_3", "Iron");
    Text("str_era_name_3", "Iron Age");
    Text("str_subjugation_open_notice", "Subjugation opens in the {0}.");
    Text("str_farm_treasure_start", "Treasure hunt");
    Text("str_farm_treasure_complete", "Treasure found!");
    Village();
  }

  // The pager as the village opens it, started once its stage stands.
  HUDBottom& Open(bool start = true) {
    ui().OpenUI<HUDBottom>();
    // The lookup also stores the pager in the fixture's member, which the other helpers read, so
    // Open has to come before them.
    EXPECT_TRUE(h.StepUntil([&] { return (bottom = ui().GetUI<HUDBottom>()) != nullptr; }, 1));
    if (start) Start();
    return *bottom;
  }
  void Start() {
    // This flag is what the pager waits for. A test that passes false to Open can look at the
    // pager before it is set, or set it and step fewer frames.
    bottom->WaitComplete = true;
    h.StepSeconds(0.7);
    Settle();
  }
  // Slots run from 0 to 4: hero menu, farm, village, stage map, subjugation. Toggles use the same
  // numbers.
  InGamePageUI* Page(int i) const { return bottom->pageUIList[i].get(); }
  bool PageShown(int i) const { return Page(i)->gameObject().activeSelf(); }
  engine::ui::Toggle& Tab(int i) const { return *bottom->bottomToggles[i]; }
  float CameraX() const { return camera->cam->transform().position().x; }
  void UnlockAll() {
    // In this order the keys open the stage, farm, hero and subjugation tabs. The pager is then
    // told to read its locks again.
    for (const char* key : {"1", "2", "3", "11"}) ClearTutorial(key);
    bottom->UpdateButtonState();
  }
  // A scroll position set by hand, as a drag or a move would leave it, and the frame that reports it.
  void ScrollTo(float p) {
    bottom->scrollRect->enabled(true);
    bottom->scrollRect->horizontalNormalizedPosition(p);
    h.Step();
  }
  // The content row's value 3 is the idx of the era that opens subjugation. Either row can be left
  // out, to break the link on one side.
  void SubjugationRows(bool content, bool era) {
    if (content) {
      auto row = std::make_shared<Kestovar::ContentsOpenData>();
      row->idx(10001);
      row->stage(-1);
      row->value(3);
      AddRow<Kestovar::ContentsOpen>(row, "10001");
    }
    if (era) {
      auto row = std::make_shared<Kestovar::EraData>();
      row->idx(3);
      row->name("str_era_name_3");
      row->short_name("str_era_short_name_3");
      AddRow<Kestovar::Era>(row, "3");
    }
  }
  FarmData& farm() { return *stage().FarmState; }
  Kestovar::PopupToastmessage* Toast() { return ui().GetUI<Kestovar::PopupToastmessage>(); }
};

// ---- start-up

TEST_F(HUDBottomTest, TheStartWaitsForTheStageThenShowsTheVillagePageAlone) {
  Open(false);
  h.StepSeconds(1);
  // -1 stands for no page chosen yet, although the pager already exists and has run for a second.
  EXPECT_EQ(bottom->UIState(), -1) << "nothing before the stage stands";
  Start();
  EXPECT_EQ(bottom->UIState(), static_cast<int>(HUDBottom::BottomUIState::InGame));
  for (int i = 0; i < HUDBottom::PageCount; ++i) EXPECT_EQ(PageShown(i), i == 2) << "page " << i;
  EXPECT_TRUE(bottom->IngameUI()->IsShow);
  EXPECT_FALSE(camera->StopBoundsCheck()) << "the camera has its bounds back";
  EXPECT_EQ(bottom->createUnitAnim->CurrentState(0).name, "Show");
  EXPECT_EQ(bottom->mainCam.get(), camera);
  EXPECT_EQ(bottom->farmTrans.get(), farmRoot);
  EXPECT_EQ(bottom->subjugationTrans.get(), subjugationRoot);
  EXPECT_EQ(sound->Count(HUDBottom::TabSound), 0) << "the start is no tap";
  EXPECT_EQ(Errors(), 0);
}

TEST_F(HUDBottomTest, TheTypedPagesAreThePagesOfTheirSlots) {
  Open(false);
  EXPECT_EQ(bottom->HeroUI(), dynamic_cast<PageHeroMenu*>(Page(0)));
  EXPECT_EQ(bottom->FarmUI(), dynamic_cast<PageFarm*>(Page(1)));
  EXPECT_EQ(bottom->IngameUI(), dynamic_cast<PageIngame*>(Page(2)));
  EXPECT_EQ(bottom->StageUI(), dynamic_cast<PageStageLobby*>(Page(3)));
  EXPECT_EQ(bottom->SubjugationUI(), dynamic_cast<PageSubjugation*>(Page(4)));
  // Two failed casts would compare equal above, null against null, so at least these two pages
  // must exist. The casts to void* let pointers of different classes share one list.
  for (auto* page : {static_cast<void*>(bottom->HeroUI()), static_cast<void*>(bottom->StageUI())})
    EXPECT_NE(page, nullptr);
}

TEST_F(HUDBottomTest, ATypedPageIsNoneWhileItsSlotHoldsAnotherClass) {
  // Builds the normal pager and then puts a farm page into slot 3, so the lookup by type fails
  // there while the other slots keep their pages.
  h.catalog().RegisterTemplate(
      "Test/SwappedPager", "HUDBottom",
      [](engine::GameObject& root) {
        HUDBottom::BuildTemplate(root);
        auto* made = root.GetComponent<HUDBottom>();
        auto other = engine::GameObject::CreateUI("NotTheMap", &root.transform());
        made->pageUIList[3] = &other->AddComponent<PageFarm>();
      },
      true);
  auto object = h.catalog().BuildNow("Test/SwappedPager", &uiRoot->transform());
  auto* swapped = object->GetComponent<HUDBottom>();
  EXPECT_EQ(swapped->StageUI(), nullptr);
  EXPECT_NE(swapped->HeroUI(), nullptr);
  EXPECT_FALSE(swapped->RefreshStage()) << "no map to lay out";
}

// ---- the camera

TEST_F(HUDBottomTest, TheFirstScrollChangeLeavesTheCameraAndTheNextOnesMoveIt) {
  Open();
  // Three distinct values, so the checks below can tell that x alone is moved while y and z stay.
  camera->cam->transform().position({7, 1, -10});
  std::vector<float> seen;
  // Notes the camera's x at every reported change, because the first change cannot be told from
  // the end position.
  bottom->scrollRect->onValueChanged.AddListener([&](engine::Vector2) { seen.push_back(CameraX()); });
  bottom->ChangePage(3);
  Settle();
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0], 7) << "the first change after start-up";
  EXPECT_NE(seen[1], 7);
  // Page 3 is scroll position 0.75, where the camera belongs at 0.
  EXPECT_NEAR(CameraX(), 0, 1e-3f);
  EXPECT_EQ(camera->cam->transform().position().y, 1);
  EXPECT_EQ(camera->cam->transform().position().z, -10);
}

struct ScrollCase {
  // Normalized position over the whole strip: 0 is the first page, 1 the last, and neighbouring
  // pages are 0.25 apart.
  float p;
  float widths;  // camera x in multiples of W
};

class HUDBottomScrollTest : public HUDBottomTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(HUDBottomScrollTest, TheCameraStandsWhereTheScrollPositionPutsIt) {
  Open();
  ScrollTo(0.1f);  // the first change of the run, which moves nothing
  ScrollTo(GetParam().p);
  EXPECT_NEAR(CameraX(), GetParam().widths * kW, 1e-3f);
  EXPECT_TRUE(camera->StopBoundsCheck());
}

INSTANTIATE_TEST_SUITE_P(EveryPageAndBetweenTheVillageAndTheMap, HUDBottomScrollTest,
                         ::testing::Values(ScrollCase{0, -4}, ScrollCase{0.25f, -2}, ScrollCase{0.5f, 0},
                                           ScrollCase{0.625f, 1}, ScrollCase{0.74f, 1.92f},
                                           ScrollCase{0.75f, 0}, ScrollCase{1, 2}));

TEST_F(HUDBottomTest, TheBoundsComeBackHalfASecondOfGameTimeAfterTheLastScrollChange) {
  Open();
  ScrollTo(0.3f);
  ScrollTo(0.4f);
  ASSERT_TRUE(camera->StopBoundsCheck());
  h.StepSeconds(0.3);
  ScrollTo(0.45f);
  // 0.7 seconds have passed since the change to 0.4, but only 0.4 since the last one, so the
  // bounds must still be off. Another 0.15 makes 0.55, past the half second.
  h.StepSeconds(0.4);
  EXPECT_TRUE(camera->StopBoundsCheck()) << "the later change started the wait anew";
  h.StepSeconds(0.15);
  EXPECT_FALSE(camera->StopBoundsCheck());
}

TEST_F(HUDBottomTest, AtTheSnapEndTheBoundsComeBackUnlessABattleIsPlaying) {
  for (bool battle : {false, true}) {
    SCOPED_TRACE(battle);
    Open();
    root->IsPlayingBattle = battle;
    bool stoppedAtEnd = false;
    // The hook runs when the move ends and notes the camera's state at that moment; a check made
    // later might already see the half-second restore.
    bottom->OnChangePage = [&](int) { stoppedAtEnd = camera->StopBoundsCheck(); };
    // Both passes need a page other than the current one, since a change to the current tab starts
    // no move and the hook would not run.
    bottom->ChangePage(battle ? 0 : 3);
    // The pager empties the hook after running it, which serves as the sign that the move has
    // ended.
    ASSERT_TRUE(h.StepUntil([&] { return !bottom->OnChangePage; }, 3));
    EXPECT_EQ(stoppedAtEnd, battle);
    h.StepSeconds(0.6);
    EXPECT_FALSE(camera->StopBoundsCheck()) << "the half-second restore still comes";
    root->IsPlayingBattle = false;
  }
}

TEST_F(HUDBottomTest, TheFarmAndSubjugationTabsMakeTheCameraFollowTheirGroundsTheOthersEndIt) {
  Open();
  bottom->ChangePage(1);
  // Following begins with the change itself, before the scroll has settled.
  EXPECT_TRUE(camera->follow);
  EXPECT_EQ(camera->followTrans.get(), farmRoot);
  EXPECT_EQ(camera->followType, PanAndZoom::FollowType::Farm);
  EXPECT_EQ(camera->focusSize, camera->zoomOutSize);
  Settle();
  bottom->ChangePage(4);
  EXPECT_EQ(camera->followTrans.get(), subjugationRoot);
  Settle();
  for (int tab : {0, 2, 3}) {
    // Back to the farm before each of the other tabs, so that there is a follow for the tab to
    // end.
    bottom->ChangePage(1);
    Settle();
    bottom->ChangePage(tab);
    EXPECT_FALSE(camera->follow) << "tab " << tab;
    Settle();
  }
}

// ---- page changes

TEST_F(HUDBottomTest, ChangingToTheCurrentTabMovesNothingAndItsHookWaitsForTheNextMove) {
  Open();
  int hooked = 0;
  int starts = 0;
  bottom->mainScrollSanp->onSelectionChangeStart.AddListener([&] { ++starts; });
  // Page 2 is already current, so no move starts and the hook is kept instead of being run or
  // dropped.
  bottom->ChangePage(2, true, [&] { ++hooked; });
  h.StepSeconds(1);
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(hooked, 0);
  // An empty hook does not replace the one kept from the earlier call.
  bottom->ChangePage(3, true, nullptr);
  EXPECT_EQ(hooked, 0);
  Settle();
  EXPECT_EQ(hooked, 1) << "the kept hook ran when the move ended";
  bottom->ChangePage(2);
  Settle();
  EXPECT_EQ(hooked, 1) << "once";
}

TEST_F(HUDBottomTest, AChangeWithoutScrollingJumpsRunsItsHookAtOnceAndTheNextChangeScrollsAgain) {
  Open();
  int hooked = 0;
  int starts = 0;
  bottom->mainScrollSanp->onSelectionChangeStart.AddListener([&] { ++starts; });
  // The second argument switches scrolling off: page, toggle state and hook are all done when the
  // call returns, and no selection change is announced.
  bottom->ChangePage(0, false, [&] { ++hooked; });
  EXPECT_EQ(hooked, 1);
  EXPECT_EQ(bottom->mainScrollSanp->CurrentPage(), 0);
  EXPECT_EQ(bottom->UIState(), 0);
  EXPECT_TRUE(PageShown(0));
  EXPECT_FALSE(PageShown(2));
  h.StepSeconds(1);
  EXPECT_EQ(starts, 0);
  // The jump must not leave scrolling switched off for later changes.
  bottom->ChangePage(1);
  h.Step();
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(bottom->IsScrolling());
}

TEST_F(HUDBottomTest, WithTheTabBarHiddenAChangeStillChangesThePage) {
  Open();
  bottom->SetLayoutVisible(false);
  // No frames are stepped: with the bar hidden the change takes effect in the call.
  bottom->ChangePage(4);
  EXPECT_EQ(bottom->UIState(), 4);
  for (int i = 0; i < HUDBottom::PageCount; ++i) {
    EXPECT_EQ(Tab(i).isOn(), i == 4) << "tab " << i;
    EXPECT_EQ(PageShown(i), i == 4) << "page " << i;
  }
}

TEST_F(HUDBottomTest, ShowingTheBarAgainBringsThePagesBackToTheToggles) {
  Open();
  bottom->SetLayoutVisible(false);
  // Pages are switched here without their toggles, so toggle 2 stays on while page 3 is the one
  // showing. Showing the bar again has to settle that difference in favour of the toggles, and
  // without a tab sound.
  bottom->VisibleTab(3, true);
  bottom->VisibleTab(2, false);
  bottom->SetLayoutVisible(true);
  h.Step(2);
  for (int i = 0; i < HUDBottom::PageCount; ++i) EXPECT_EQ(PageShown(i), i == 2) << "page " << i;
  EXPECT_EQ(sound->Count(HUDBottom::TabSound), 0);
}

TEST_F(HUDBottomTest, TheTabSoundIsThePlayersOnTurningATabOnWithTheOverlayAway) {
  Open();
  // A locked tab's toggle is not interactable, so a tap on it would not change the page.
  UnlockAll();
  h.StepSeconds(1);
  EXPECT_TRUE(h.Tap(Tab(0)));
  // A tap changes two toggles, one on and one off, and just the one turned on may sound.
  EXPECT_EQ(sound->Count(HUDBottom::TabSound), 1) << "one sound for the tab turned on";
  Settle();
  bottom->ChangePage(3);
  Settle();
  EXPECT_EQ(sound->Count(HUDBottom::TabSound), 1) << "silent for the code's own change";
  // A toggle turned on outside the pager's own calls: heard, except while the overlay is up.
  overlay().Show(false);
  // The page changes without a sound here, so the count stays at 1 until the overlay has gone and
  // the next toggle makes it 2.
  Tab(2).isOn(true);
  EXPECT_EQ(sound->Count(HUDBottom::TabSound), 1) << "silent under the overlay";
  Settle();
  overlay().Hide(true, 0);
  Tab(1).isOn(true);
  EXPECT_EQ(sound->Count(HUDBottom::TabSound), 2);
}

TEST_F(HUDBottomTest, TheCreateUnitButtonOpensTheUnitListForEveryBarracks) {
  Open();
  h.StepSeconds(0.5);
  ASSERT_EQ(bottom->createUnitAnim->CurrentState(0).name, "Show");
  EXPECT_TRUE(h.Tap(*bottom->createUnitBtn));
  PopupBarracksUnitList* list = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (list = ui().GetUI<PopupBarracksUnitList>()) != nullptr; }, 2));
  // Opened for every barracks: no page, no arrows.
  EXPECT_EQ(list->curBID, -1);
  ASSERT_EQ(list->sideBtnArr.size(), 2u);
  EXPECT_FALSE(list->sideBtnArr[0]->gameObject().activeSelf());
  EXPECT_FALSE(list->sideBtnArr[1]->gameObject().activeSelf());
  bottom->ChangePage(0);
  h.StepSeconds(0.5);
  // The button belongs to the village page, so leaving that page plays its hide animation.
  EXPECT_EQ(bottom->createUnitAnim->CurrentState(0).name, "Hide");
}

TEST_F(HUDBottomTest, TheVillageTabRedrawsTheHeroFootholds) {
  Open();
  // Compared with a starting count, because opening the pager may already have redrawn the
  // footholds.
  const int before = ground->heroSlotRedraws;
  bottom->ChangePage(0);
  Settle();
  EXPECT_EQ(ground->heroSlotRedraws, before);
  bottom->ChangePage(2);
  EXPECT_EQ(ground->heroSlotRedraws, before + 1);
}

// ---- locks

struct LockCase {
  const char* name;
  // Keys of the tutorials cleared before the pager opens.
  std::vector<std::string> cleared;
  bool stage, farm, hero, subjugation;  // locked
};

class HUDBottomLockTest : public HUDBottomTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(HUDBottomLockTest, EachTabStaysLockedUntilItsContentOpens) {
  const LockCase& c = GetParam();
  for (const auto& key : c.cleared) ClearTutorial(key);
  Open();
  EXPECT_EQ(bottom->stageBtn->LockState(), c.stage);
  EXPECT_EQ(bottom->farmBtn->LockState(), c.farm);
  EXPECT_EQ(bottom->heroBtn->LockState(), c.hero);
  // The subjugation tab's button is the member called shopBtn.
  EXPECT_EQ(bottom->shopBtn->LockState(), c.subjugation);
  // The lock has to reach the toggle as well, or a locked tab could still be turned on.
  EXPECT_EQ(Tab(3).interactable(), !c.stage);
}

// Each case clears one tutorial more than the one before, and exactly one more tab opens: stage,
// farm, hero and then subjugation.
INSTANTIATE_TEST_SUITE_P(
    TutorialsAndContents, HUDBottomLockTest,
    ::testing::Values(LockCase{"NewPlayer", {}, true, true, true, true},
                      LockCase{"FirstTutorial", {"1"}, false, true, true, true},
                      LockCase{"SecondTutorial", {"1", "2"}, false, false, true, true},
                      LockCase{"HeroGacha", {"1", "2", "3"}, false, false, false, true},
                      LockCase{"Subjugation", {"1", "2", "3", "11"}, false, false, false, false}),
    [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

TEST_F(HUDBottomTest, TheEraThatOpensSubjugationUnlocksItsTab) {
  SubjugationRows(true, true);
  // The era is held in two places, the observed property and the plain field, and both are set
  // before the pager opens. No tutorial is cleared, so the era alone opens the tab.
  stage().EraState->CurrentEraProperty.Value(3);
  stage().EraState->CurrentEra = 3;
  Open();
  EXPECT_FALSE(bottom->shopBtn->LockState());
}

TEST_F(HUDBottomTest, TheLockedSubjugationTabNamesTheEraThatOpensIt) {
  SubjugationRows(true, true);
  Open();
  EXPECT_EQ(bottom->shopBtn->textLock->text(), "Iron era");
  // Two separate captions: the button's own text follows the table, this one keeps what it had
  // when it was created.
  EXPECT_EQ(bottom->subjugationLockText->text(), "Bronze era") << "its creation caption stays";
  ASSERT_TRUE(bottom->shopBtn->LockState());
  // The locked tab's toggle cannot take the tap, so a separate button over it does and shows the
  // notice.
  EXPECT_TRUE(h.Tap(*bottom->subjLockBtn));
  ASSERT_TRUE(h.StepUntil([&] { return Toast() != nullptr; }, 2));
  // The notice puts the era's full name in place of {0}, while the caption uses the short one.
  EXPECT_EQ(Toast()->message->text(), "Subjugation opens in the Iron Age.");
  EXPECT_EQ(bottom->subjOpenEraName, "Iron Age");
}

TEST_F(HUDBottomTest, WithoutTheContentOrTheEraRowTheCaptionStaysAndTheTapDoesNothing) {
  for (auto [content, era] : {std::pair{false, true}, std::pair{true, false}}) {
    SCOPED_TRACE(content);
    // New tables for each pass: otherwise the era row of the first would join the content row of
    // the second, and the link would be complete.
    tables = std::make_shared<Kestovar::Tables>();
    Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(tables);
    Text("str_open", "era");
    SubjugationRows(content, era);
    Open();
    // A text the pager would not write itself shows whether the update touches the caption.
    bottom->shopBtn->SetLockText("as it was");
    bottom->UpdateButtonState();
    EXPECT_EQ(bottom->shopBtn->textLock->text(), "as it was");
    bottom->subjOpenEraName.clear();
    EXPECT_TRUE(h.Tap(*bottom->subjLockBtn));
    h.StepSeconds(1);
    EXPECT_EQ(Toast(), nullptr);
    EXPECT_EQ(Errors(), 0);
  }
}

TEST_F(HUDBottomTest, UnlockingATabLetsItBeTappedAndTheLockGoesWithItsAnimation) {
  Open();
  ASSERT_TRUE(bottom->farmBtn->LockState());
  bottom->UnlockFarm();
  // The tab can be used from the call on; the lock state and the lock object follow when the
  // animation ends.
  EXPECT_TRUE(Tab(1).interactable());
  h.StepSeconds(1);
  EXPECT_FALSE(bottom->farmBtn->LockState());
  EXPECT_FALSE(bottom->farmBtn->lockObj->activeSelf());
  bottom->LockStageBtn();
  EXPECT_FALSE(Tab(3).interactable());
}

TEST_F(HUDBottomTest, AfterABattleTheStageTabIsUnlockedWithItsCounter) {
  Open();
  ASSERT_TRUE(bottom->stageBtn->LockState());
  // The result is false and yet the tab is unlocked, so the result must not be read as the state
  // of the lock. The counter says 0/0 because the stage table has no rows here.
  EXPECT_FALSE(bottom->RefreshStage());
  EXPECT_FALSE(bottom->stageBtn->LockState());
  EXPECT_EQ(bottom->stageBtn->progressText->text(), "0/0");
}

// ---- side buttons, badge, quest column

struct SideCase {
  int page;
  bool side, quest;
};

class HUDBottomSideTest : public HUDBottomTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(HUDBottomSideTest, TheSideButtonsShowOnlyOnTheVillagesOwnPages) {
  // Upgrades open (tutorial "2") and the flying bonus open (its content row, stage 1 recorded).
  ClearTutorial("2");
  auto row = std::make_shared<Kestovar::ContentsOpenData>();
  row->idx(1005);
  row->stage(1);
  row->value(0);
  AddRow<Kestovar::ContentsOpen>(row, "1005");
  // The record is not cleared: having one for stage 1 is enough to open the bonus.
  stage().stageState.Add(Kestovar::StageKey{1, -1}, std::make_shared<StageClearData>(1, -1, false, 1));
  Open();
  // Jumps without scrolling, so the page is already the current one when the side buttons are
  // asked for.
  bottom->ChangePage(GetParam().page, false);
  bottom->SetSideBtnVisible(true);
  EXPECT_EQ(bottom->sideBtnParent->activeSelf(), GetParam().side);
  EXPECT_EQ(bottom->flyAdsBtn->Allowed(), GetParam().side);
  EXPECT_EQ(bottom->questBtn->gameObject().activeSelf(), GetParam().quest);
  bottom->SetSideBtnVisible(false);
  // Switching off applies on whichever page is current.
  EXPECT_FALSE(bottom->sideBtnParent->activeSelf());
  EXPECT_FALSE(bottom->flyAdsBtn->Allowed());
  EXPECT_FALSE(bottom->questBtn->gameObject().activeSelf());
}

// Pages 1 and 2 show everything and pages 0 and 3 nothing. Page 4 keeps the side buttons and the
// flying bonus but not the quest button, so the two columns cannot share one rule.
INSTANTIATE_TEST_SUITE_P(EveryPage, HUDBottomSideTest,
                         ::testing::Values(SideCase{0, false, false}, SideCase{1, true, true},
                                           SideCase{2, true, true}, SideCase{3, false, false},
                                           SideCase{4, true, false}));

TEST_F(HUDBottomTest, TheQuestWidgetWaitsForUpgradesAndTheAdButtonForItsContent) {
  Open();
  bottom->SetSideBtnVisible(true);
  // The parent appears while both of its conditional buttons stay away: the page decides about the
  // parent, the opened contents about the buttons.
  EXPECT_TRUE(bottom->sideBtnParent->activeSelf());
  EXPECT_FALSE(bottom->flyAdsBtn->Allowed());
  EXPECT_FALSE(bottom->questBtn->gameObject().activeSelf());
}

TEST_F(HUDBottomTest, TheTreasureBadgeHidesWhileTheFarmTabIsOnAndFollowsTheHunt) {
  Open();
  EXPECT_FALSE(bottom->treasureObj->activeSelf());
  // The hunt starts while the village tab is on: the badge comes at once.
  farm().TreasureOpenProperty.Value(true);
  EXPECT_TRUE(bottom->treasureObj->activeSelf());
  EXPECT_EQ(bottom->treasureText->text(), "Treasure hunt");
  bottom->ChangePage(1);
  EXPECT_FALSE(bottom->treasureObj->activeSelf());
  Settle();
  // The hunt goes from open to done while the farm tab is on. The badge stays hidden, but the new
  // state must not be lost: leaving the tab shows it with the text for done.
  farm().TreasureOpenProperty.Value(false);
  farm().TreasureDoneProperty.Value(true);
  EXPECT_FALSE(bottom->treasureObj->activeSelf()) << "still the farm tab";
  bottom->ChangePage(4);
  EXPECT_TRUE(bottom->treasureObj->activeSelf());
  EXPECT_EQ(bottom->treasureText->text(), "Treasure found!");
  Settle();
  farm().TreasureDoneProperty.Value(false);
  EXPECT_FALSE(bottom->treasureObj->activeSelf()) << "the hunt is over";
}

TEST_F(HUDBottomTest, TheBadgeStopsFollowingTheFarmWhileThePagerIsAwayAndPicksItUpAgain) {
  Open();
  bottom->gameObject().SetActive(false);
  farm().TreasureOpenProperty.Value(true);
  EXPECT_FALSE(bottom->treasureObj->activeSelf());
  bottom->gameObject().SetActive(true);
  // The property does not change again after the pager returns, so the badge has to be worked out
  // from the present value when the pager is enabled.
  EXPECT_TRUE(bottom->treasureObj->activeSelf());
}

TEST_F(HUDBottomTest, TheQuestColumnShowsOnTheVillageFarmAndSubjugationPages) {
  // The column is requested before the pager opens, so it is there to be switched with the pages.
  ui().OpenUI<HUDQuest>();
  Open();
  HUDQuest* column = ui().GetUI<HUDQuest>();
  ASSERT_NE(column, nullptr);
  for (int tab : {0, 1, 3, 4, 2}) {
    // 2 comes last because it is the page the pager starts on; the loop reaches it by a real
    // change.
    bottom->ChangePage(tab, false);
    EXPECT_EQ(column->gameObject().activeSelf(), tab == 1 || tab == 2 || tab == 4) << "tab " << tab;
  }
}

TEST_F(HUDBottomTest, AQuestColumnWhoseWaiterWasTakenIsFoundInTheCacheAgain) {
  Open(false);
  // Start is not used, because its longer wait is not wanted here: two frames let the pager begin
  // waiting for the column before that place is taken.
  bottom->WaitComplete = true;
  h.Step(2);
  // Another screen's waiter takes the single place, then the column loads.
  ui().GetUI<Kestovar::PopupToastmessage>([](Kestovar::UIBase&) {});
  ui().OpenUI<HUDQuest>();
  ASSERT_TRUE(h.StepUntil([&] { return ui().GetUI<HUDQuest>() != nullptr; }, 2));
  Settle();
  // The pager was not told of the column, so its reference is still empty. The next page change
  // has to look it up, hide it and keep the reference.
  EXPECT_FALSE(bottom->hudQuest);
  bottom->ChangePage(0, false);
  EXPECT_FALSE(ui().GetUI<HUDQuest>()->gameObject().activeSelf());
  EXPECT_TRUE(bottom->hudQuest);
}

// ---- hooks, slide and the rest

TEST_F(HUDBottomTest, HeroRewardsFlyToTheHeroTabAndTheSubjugationPageIsToldOnlyOnPageFour) {
  Open();
  // Tab 0 is the hero tab. Just x and y of the landing point are compared.
  const engine::Vector3 centre = bottom->toggleCenterTrans[0]->position();
  const engine::Vector3 landing = root->GetRewardEndPos(2, 10101, false);
  EXPECT_EQ(landing.x, centre.x);
  EXPECT_EQ(landing.y, centre.y);
  // Held by reference, so the calls below ask whatever the pager has put there at that moment.
  auto& question = Kestovar::RewardScreens::Current().IsSubjugationPage;
  ASSERT_TRUE(question);
  for (int tab = 0; tab < HUDBottom::PageCount; ++tab) {
    bottom->ChangePage(tab, false);
    EXPECT_EQ(question(), tab == 4) << "tab " << tab;
  }
  bottom->gameObject().SetActive(false);
  // Page 4 was the last one chosen, so the answer must also depend on the pager being active.
  EXPECT_FALSE(question()) << "no pager open";
}

TEST_F(HUDBottomTest, ThePagerSlidesWithTheBottomGroupAndComesOnTopAtItsTopOrder) {
  Open();
  // The pager belongs to the bottom group but also answers to All, so it can leave with one and
  // come back with the other.
  ui().ScreenAction(false, Kestovar::UIBase::HUDType::OnlyBottom);
  h.StepSeconds(1);
  EXPECT_FALSE(bottom->appear);
  EXPECT_FALSE(ui().IsScreenAction(Kestovar::UIBase::HUDType::OnlyBottom));
  ui().ScreenAction(true, Kestovar::UIBase::HUDType::All);
  h.StepSeconds(1);
  EXPECT_TRUE(bottom->appear);
  EXPECT_EQ(bottom->canvas()->sortingOrder(), 100);
  ui().ScreenTopOn(true, Kestovar::UIBase::HUDType::OnlyBottom);
  EXPECT_TRUE(bottom->IsScreenTopOn());
  // On top its order goes from 100 to 20000, and the last call must restore 100, although it names
  // All and not the group that raised it.
  EXPECT_EQ(bottom->canvas()->sortingOrder(), 20000);
  ui().ScreenTopOn(false, Kestovar::UIBase::HUDType::All);
  EXPECT_EQ(bottom->canvas()->sortingOrder(), 100);
}

TEST_F(HUDBottomTest, ATabAnimationAskedWhileThePagerIsAwayPlaysWhenItComesBack) {
  Open();
  bottom->gameObject().SetActive(false);
  // The animation cannot play on an inactive pager, so the request is remembered in toggleAnim and
  // is played and cleared when the pager is enabled.
  bottom->OnChangeToggleValue(true, 3);
  EXPECT_TRUE(bottom->toggleAnim);
  bottom->gameObject().SetActive(true);
  EXPECT_FALSE(bottom->toggleAnim);
  h.Step(2);
  EXPECT_EQ(bottom->toggleAnims[3]->CurrentState(0).name, "Selected");
}

TEST_F(HUDBottomTest, EachTabAnimationFollowsItsToggleAndStays) {
  Open();
  bottom->ChangePage(0);
  Settle();
  // Half a second after the move the states must still hold, so an animation that falls back after
  // playing would be noticed.
  h.StepSeconds(0.5);
  EXPECT_EQ(bottom->toggleAnims[0]->CurrentState(0).name, "Selected");
  EXPECT_EQ(bottom->toggleAnims[2]->CurrentState(0).name, "Normal");
  bottom->ChangePage(2);
  Settle();
  h.StepSeconds(0.5);
  EXPECT_EQ(bottom->toggleAnims[0]->CurrentState(0).name, "Normal");
  EXPECT_EQ(bottom->toggleAnims[2]->CurrentState(0).name, "Selected");
  // The refresh applies the states again without a page change, so the tab and the unit button
  // must end where they were.
  bottom->RefreshButtonAni();
  h.StepSeconds(0.5);
  EXPECT_EQ(bottom->toggleAnims[2]->CurrentState(0).name, "Selected");
  EXPECT_EQ(bottom->createUnitAnim->CurrentState(0).name, "Show");
}

TEST_F(HUDBottomTest, ASwipeOnTheCameraDragsThePagerAndPutsTheCameraWhereItSays) {
  Open();
  bottom->scrollRect->enabled(true);
  const float before = bottom->scrollContent->anchoredPosition().x;
  bottom->OnCameraSwipeStart({500, 900});
  // A movement to the left pulls the content to the left, towards the next page.
  bottom->OnCameraSwipe({-200, 0});
  EXPECT_LT(bottom->scrollContent->anchoredPosition().x, before);
  EXPECT_TRUE(camera->StopBoundsCheck());
  const float q = bottom->scrollRect->horizontalNormalizedPosition();
  // A swipe places the camera by a mapping of its own, W * (3q - 1), and not by the one used for
  // scroll changes: q = 0.5 would give 12.5 here and 0 there.
  EXPECT_NEAR(CameraX(), 2 * kW * q / 0.6666667f - kW, 1e-3f);
  bottom->OnCameraSwipeEnd({300, 900});
  EXPECT_EQ(Errors(), 0);
}

TEST_F(HUDBottomTest, ScrollingCanBeSwitchedOffAndPagesHiddenOneByOne) {
  Open();
  bottom->OnOffScroll(false);
  // The scroll view and its snapping are switched off together, so neither can move the pages
  // alone.
  EXPECT_FALSE(bottom->scrollRect->enabled());
  EXPECT_FALSE(bottom->mainScrollSanp->enabled());
  bottom->OnOffScroll(true);
  EXPECT_TRUE(bottom->mainScrollSanp->enabled());
  bottom->VisibleTab(3, true);
  EXPECT_TRUE(PageShown(3));
  bottom->VisibleTab(3, false);
  EXPECT_FALSE(PageShown(3));
  // Slot 9 does not exist, and the call must pass without an error.
  bottom->VisibleTab(9, true);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(HUDBottomTest, APageChangeToATabThatDoesNotExistIsRefused) {
  Open();
  // One number above the last tab and one below the first: the village page stays, and neither
  // call reports an error.
  bottom->ChangePage(7);
  bottom->ChangePage(-1);
  EXPECT_EQ(bottom->UIState(), 2);
  EXPECT_EQ(Errors(), 0);
}

}  // namespace
}  // namespace screenstest
