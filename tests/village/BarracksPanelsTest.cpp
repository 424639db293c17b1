/*
 * Checks the village's bottom panels: production for all barracks or for one, production for the
 * subjugation army, and upgrades. The fixture fills the unit and icon tables before any panel
 * opens, and Open loads a panel through the UI manager and waits for its show to end. Tests then
 * press buttons or hide the panel and read its cards, arrows and widgets. The counter closes tells
 * how often the opener's close action ran, which matters because hiding takes time and that action
 * must run once, at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/Utility.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/BarracksUnitExtention.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes_shop/FlyADSystem.h"
#include "screens/HUDBottom.h"
#include "screens/HUDQuestComponenet.h"
#include "screens/HUDUnitInfoComponent.h"
#include "screens/PageIngame.h"
#include "tests/village/CardFixture.h"
#include "tutorial/TutorialRegister.h"
#include "tutorial/TutorialSystem.h"
#include "ui/widgets/ButtonPressed.h"
#include "village/FlyAdsButton.h"
#include "village/InGameAllUnitBuyUI.h"
#include "village/ItemBarracksBtn.h"
#include "village/ItemCardButtonUnit.h"
#include "village/ItemCardButtonUpgrade.h"
#include "village/PopupBarracksUnitList.h"
#include "village/PopupBarracksUnitListSub.h"
#include "village/PopupBarracksUpgrade.h"

// The three bottom panels over the village: their shared hide, the production panel for every
// barracks and for one, the upgrade panel, and the small layout classes of the family.

namespace {

class BarracksPanelsTest : public CardFixture {
 protected:
  BarracksPanelsTest() {
    // Three lines per barracks: line 1 has a researched unit and a better one not researched yet,
    // line 2 only units not researched, line 3 one researched unit.
    Line(1101, 1);
    Line(1102, 1);
    // The rows with 1500 here are the ones that start out not researched, while those with -1
    // count as researched.
    Unit(1201, 1, 1500, 1000, 500);
    Line(1201, 2);
    Unit(1202, 1, 1500, 1000, 500);
    Line(1202, 2);
    Unit(1301, 1, -1, 1000, 500);
    Line(1301, 3);
    for (int b = 2; b <= 3; ++b)
      for (int line = 1; line <= 3; ++line) {
        const int uid = b * 1000 + line * 100 + 1;
        // The first line's rows may exist already from the base fixture. Those are kept with their
        // values and only get a line number.
        if (!UnitRow(uid)) Unit(uid, b, -1, 1000, 500);
        Line(uid, line);
      }
    for (int b = 1; b <= 3; ++b)
      tables->GetTable<Kestovar::BarracksBasic>()->GetData(b)->barracks_icon("Icon_B" + std::to_string(b));
    auto* config = Kestovar::Config::Instance();
    for (const char* name : {"Icon_B1", "Icon_B2", "Icon_B3"}) {
      // The atlas sprites carry the names written into the barracks rows above, so a test can tell
      // an icon by its sprite name.
      auto sprite = std::make_shared<engine::Sprite>();
      sprite->name = name;
      config->DynamicAtlas->Add(sprite);
    }
    // The cache is built from the unit rows, so it has to be dropped after they change. The
    // destructor drops it again, so that no later test sees these rows.
    Kestovar::BarracksUnitExtention::ResetCache();
    OpenFloors(3);
  }
  ~BarracksPanelsTest() override { Kestovar::BarracksUnitExtention::ResetCache(); }

  void Line(int uid, int line) { UnitRow(uid)->unit_horizontal(line); }
  // Opens panel T through the manager, with its opener's close action counting into `closes`.
  template <class T>
  T& Open(std::function<void(T&)> init = {}) {
    // Loading is asynchronous: init runs in the load callback, and the extra second lets the show
    // finish before a test touches the panel.
    T* loaded = nullptr;
    root.UISystem().OpenUI<T>(
        [&](T& panel) {
          loaded = &panel;
          if (init) init(panel);
        },
        [this] { ++closes; });
    EXPECT_TRUE(h.StepUntil([&] { return loaded != nullptr; }, 2));
    h.StepSeconds(1);
    return *loaded;
  }
  PopupBarracksUnitList& Global() {
    return Open<PopupBarracksUnitList>([](PopupBarracksUnitList& p) { p.InitGlobal(); });
  }
  PopupBarracksUnitList& Page(int b) {
    return Open<PopupBarracksUnitList>([b](PopupBarracksUnitList& p) { p.Init(b); });
  }
  // The pager as the village opens it, on its village page.
  HUDBottom& Pager() {
    // GetUI gives null until the pager has loaded, so it is polled for up to two seconds.
    root.UISystem().OpenUI<HUDBottom>();
    HUDBottom* bottom = nullptr;
    EXPECT_TRUE(h.StepUntil([&] { return (bottom = root.UISystem().GetUI<HUDBottom>()) != nullptr; }, 2));
    bottom->WaitComplete = true;
    h.StepSeconds(1);
    return *bottom;
  }
  // A missing reference counts as not shown, so this can be used for widgets that a panel lacks,
  // such as the subjugation panel's quest button.
  static bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
  template <class T>
  static bool On(const engine::Ref<T>& c) {
    return c && c->gameObject().activeSelf();
  }
  int Played(const std::string& key) const {
    return static_cast<int>(std::count(sound->played.begin(), sound->played.end(), key));
  }
  int closes = 0;
};

// ---- the shared hide

struct HideCase {
  const char* name;
  int panel;  // 0 village production, 1 subjugation production, 2 upgrade
};

class BottomPanelHideTest : public BarracksPanelsTest, public ::testing::WithParamInterface<HideCase> {
 protected:
  // Switches both side parts, those of the pager and those of the in-game page, because the
  // village panels take away and restore the two together.
  static void BottomPanelSide(HUDBottom& bottom, bool show) {
    bottom.SetSideBtnVisible(show);
    bottom.IngameUI()->ShowSideUI(show);
  }
  Kestovar::UIBase& OpenPanel() {
    switch (GetParam().panel) {
      case 0:
        return Global();
      case 1:
        return Open<PopupBarracksUnitListSub>();
      default:
        return Open<PopupBarracksUpgrade>([](PopupBarracksUpgrade& p) { p.Init(); });
    }
  }
};

// The popup count drops at once, while the close action waits until the hide has ended. The second
// Hide, called while the first is running, must not run that action again, and neither must the
// extra second at the end. The village panels bring the side parts back, whereas the subjugation
// panel leaves them hidden as it found them.
TEST_P(BottomPanelHideTest, TheOpenersActionWaitsForTheEndOfTheHideAndSurvivesASecondHide) {
  LaidOutStage();
  HUDBottom& bottom = Pager();
  const bool village = GetParam().panel != 1;
  // The subjugation panel leaves the pager as it finds it: here with its side parts away.
  if (!village) BottomPanelSide(bottom, false);
  Kestovar::UIBase& panel = OpenPanel();
  // The village panels take the pager's side parts away while they are open.
  EXPECT_FALSE(bottom.sideBtnParent->activeSelf());
  EXPECT_FALSE(On(bottom.IngameUI()->sideUI));
  const int open = root.UISystem().GetOpenPopupCount();
  panel.Hide();
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(root.UISystem().GetOpenPopupCount(), open - 1);  // the back key no longer finds it
  panel.Hide();
  h.StepSeconds(1);
  EXPECT_FALSE(panel.gameObject().activeSelf());
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(bottom.sideBtnParent->activeSelf(), village);
  EXPECT_EQ(On(bottom.IngameUI()->sideUI), village);
  h.StepSeconds(1);
  EXPECT_EQ(closes, 1);
}

INSTANTIATE_TEST_SUITE_P(Panels, BottomPanelHideTest,
                         ::testing::Values(HideCase{"village", 0}, HideCase{"subjugation", 1},
                                           HideCase{"upgrade", 2}));

// Flipping the value to false and back to true sends a real change after the hide. A button still
// bound to it would become active again.
TEST_F(BarracksPanelsTest, AfterTheHideTheWidgetsAreUnbound) {
  LaidOutStage();
  PopupBarracksUnitList& list = Global();
  root.FlyADSystem().IsFlyAdsOn.Value(true);
  EXPECT_TRUE(list.adsFlyBtn->gameObject().activeSelf());
  list.Hide();
  h.StepSeconds(1);
  root.FlyADSystem().IsFlyAdsOn.Value(false);
  root.FlyADSystem().IsFlyAdsOn.Value(true);
  EXPECT_FALSE(list.adsFlyBtn->gameObject().activeSelf());
}

// The panel binds its bar to the subjugation army while it is open. An empty barracksList after
// the hide shows that the bar has been released.
TEST_F(BarracksPanelsTest, TheSubjugationPanelHidesItsBarAndHasNoQuestWidget) {
  LaidOutStage();
  PopupBarracksUnitListSub& sub = Open<PopupBarracksUnitListSub>();
  EXPECT_FALSE(On(sub.questBtn));
  EXPECT_TRUE(sub.createBtn->subjugation);
  EXPECT_FALSE(sub.createBtn->barracksList.empty());
  ASSERT_EQ(sub.itemList.size(), 3u);
  EXPECT_TRUE(sub.itemList[0]->subjugation);
  EXPECT_EQ(sub.itemList[2]->unitIdx, 3301);
  // The subjugation tutorial points at its buy-all button.
  TutorialRegister* all = root.TutorialSystem().GetRegister(TutorialIdent::Subjugation_CreateUnitAllBtn);
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->Target.get(), &sub.createBtn->createAllBtn->gameObject());
  sub.Hide();
  h.StepSeconds(1);
  EXPECT_TRUE(sub.createBtn->barracksList.empty());
}

// ---- every barracks

TEST_F(BarracksPanelsTest, GlobalShowsTheBestUnitOfEachBarracksAndKeepsACardWithout) {
  stage().UpgradeData->researchDict.Set(3101, false);
  stage().UpgradeData->researchDict.Set(3201, false);
  stage().UpgradeData->researchDict.Set(3301, false);
  stage().UpgradeData->ResearchComplete(2301);
  LaidOutStage();
  HUDBottom& bottom = Pager();
  // Opens page 3 first so that the third card holds the locked unit 3301. All of barracks 3 is
  // unresearched, so opening the panel for every barracks has no unit to put there and must leave
  // the card alone.
  PopupBarracksUnitList& list = Page(3);
  EXPECT_EQ(list.itemList[2]->unitIdx, 3301);  // a locked card of the page
  EXPECT_TRUE(list.itemList[2]->isLock);
  list.Hide();
  h.StepSeconds(1);
  // The result isn't needed, because the manager shows the same panel object again and list still
  // refers to it.
  Global();
  EXPECT_EQ(list.itemList[0]->unitIdx, 1301);  // the best rank, then the best column
  EXPECT_EQ(list.itemList[1]->unitIdx, 2301);
  EXPECT_EQ(list.itemList[2]->unitIdx, 3301);  // nothing researched: left as it was
  EXPECT_EQ(list.curBID, 3);                   // the page's fields survive
  EXPECT_FALSE(On(list.sideBtnArr[0]));
  EXPECT_FALSE(On(list.sideBtnArr[1]));
  EXPECT_FALSE(On(list.iconImage));
  EXPECT_TRUE(On(list.allUnitBuyUI));
  EXPECT_FALSE(bottom.sideBtnParent->activeSelf());
  EXPECT_FALSE(On(bottom.IngameUI()->sideUI));
}

// Compares each button with its floor's world position converted to the panel's canvas. The last
// check makes sure that the floors are at different heights, as otherwise matching positions would
// prove little.
TEST_F(BarracksPanelsTest, TheBarracksButtonsStandOverTheirFloors) {
  InGameStage& st = LaidOutStage();
  PopupBarracksUnitList& list = Global();
  ASSERT_EQ(list.barracksBtnArr.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const engine::Vector3 expected =
        Kestovar::Utility::worldToUISpace(list.canvas(), st.GetBarracksByOrder(i)->transform().position());
    const engine::Vector3 at = list.barracksBtnArr[i]->transform().position();
    EXPECT_NEAR(at.x, expected.x, 0.01f);
    EXPECT_NEAR(at.y, expected.y, 0.01f);
  }
  EXPECT_NE(list.barracksBtnArr[0]->transform().position().y,
            list.barracksBtnArr[1]->transform().position().y);
}

// The press hides the panel, runs its close action and then taps the floor, which opens the panel
// again for every barracks, hence the curBID of -1. Two seconds cover both the hide and the new
// opening.
TEST_F(BarracksPanelsTest, AnOpenFloorsButtonReopensThePanelThroughThatFloorsTap) {
  OpenFloors(2);
  LaidOutStage();
  PopupBarracksUnitList& list = Global();
  const int clicks = Played("ui_vorel_basic_btn");
  list.barracksBtnArr[1]->onClick.Invoke();
  h.StepSeconds(2);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(Played("ui_vorel_basic_btn"), clicks + 1);  // the floor's own tap ran
  EXPECT_TRUE(list.gameObject().activeSelf());
  EXPECT_EQ(list.curBID, -1);
}

// The third floor is closed, so the panel hides as before, but no tap follows: no click sound, and
// the panel stays away.
TEST_F(BarracksPanelsTest, AClosedFloorsButtonOnlyHidesThePanel) {
  OpenFloors(2);
  LaidOutStage();
  PopupBarracksUnitList& list = Global();
  const int clicks = Played("ui_vorel_basic_btn");
  list.barracksBtnArr[2]->onClick.Invoke();
  h.StepSeconds(2);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(Played("ui_vorel_basic_btn"), clicks);
  EXPECT_FALSE(list.gameObject().activeSelf());
}

// Button 1 stands for barracks 2, the page already open, so the press must not even start a hide.
TEST_F(BarracksPanelsTest, ThePagesOwnBarracksButtonDoesNothing) {
  LaidOutStage();
  PopupBarracksUnitList& list = Page(2);
  list.barracksBtnArr[1]->onClick.Invoke();
  h.StepSeconds(1);
  EXPECT_TRUE(list.gameObject().activeSelf());
  EXPECT_EQ(closes, 0);
}

// ---- one barracks

TEST_F(BarracksPanelsTest, FixBarracksIdWrapsIntoOneToThree) {
  const std::pair<int, int> cases[] = {{4, 1}, {0, 3}, {-2, 3}, {1, 1}, {2, 2}, {3, 3}, {7, 1}};
  for (auto [in, out] : cases) EXPECT_EQ(PopupBarracksUnitList::FixBarracksId(in), out) << in;
}

struct ArrowCase {
  // The number of open floors and the page to show, followed by the arrows expected and the
  // neighbours they lead to.
  int open, page;
  bool left, right;
  int leftBID, rightBID;
};

class PageArrowTest : public BarracksPanelsTest, public ::testing::WithParamInterface<ArrowCase> {};

// The neighbour ids and their icons wrap around even where the arrow is hidden. On page 1 of three
// open floors leftBID is 3, yet the left arrow stays away. With two floors open, page 2 hides its
// right arrow because barracks 3 is closed.
TEST_P(PageArrowTest, AnArrowShowsOnlyTowardAnOpenBarracksAndNeverWraps) {
  const ArrowCase& c = GetParam();
  OpenFloors(c.open);
  LaidOutStage();
  PopupBarracksUnitList& list = Page(c.page);
  EXPECT_EQ(list.curBID, c.page);
  EXPECT_EQ(list.leftBID, c.leftBID);
  EXPECT_EQ(list.rightBID, c.rightBID);
  EXPECT_EQ(On(list.sideBtnArr[0]), c.left);
  EXPECT_EQ(On(list.sideBtnArr[1]), c.right);
  EXPECT_EQ(list.sideBtnIconArr[0]->sprite()->name, "Icon_B" + std::to_string(c.leftBID));
  EXPECT_EQ(list.sideBtnIconArr[1]->sprite()->name, "Icon_B" + std::to_string(c.rightBID));
  EXPECT_EQ(list.iconImage->sprite()->name, "Icon_B" + std::to_string(c.page));
  EXPECT_FALSE(On(list.allUnitBuyUI));
}

INSTANTIATE_TEST_SUITE_P(Arrows, PageArrowTest,
                         ::testing::Values(ArrowCase{3, 1, false, true, 3, 2},
                                           ArrowCase{3, 3, true, false, 2, 1},
                                           ArrowCase{3, 2, true, true, 1, 3},
                                           ArrowCase{2, 2, true, false, 1, 3},
                                           ArrowCase{1, 1, false, false, 3, 2}));

TEST_F(BarracksPanelsTest, APageCardShowsTheBestResearchedUnitOrTheLinesSmallestLocked) {
  LaidOutStage();
  PopupBarracksUnitList& list = Page(1);
  EXPECT_EQ(list.unitIDList[0], 1101);  // 1102 is not researched
  EXPECT_EQ(list.unitIDList[1], 1201);  // nothing researched: the smallest key
  EXPECT_EQ(list.unitIDList[2], 1301);
  EXPECT_EQ(list.itemList[1]->unitIdx, 1201);
  EXPECT_TRUE(list.itemList[1]->isLock);
  EXPECT_FALSE(list.itemList[0]->isLock);
  stage().UpgradeData->ResearchComplete(1102);
  list.ChangePage(1);
  EXPECT_EQ(list.unitIDList[0], 1102);
}

TEST_F(BarracksPanelsTest, ALineWithoutAnyUnitRowHidesItsCardWithAWarning) {
  DropUnitRow(3201);
  // The constructor's rows may be cached by now, so the cache is dropped for the page to notice
  // the missing row.
  Kestovar::BarracksUnitExtention::ResetCache();
  LaidOutStage();
  PopupBarracksUnitList& list = Page(3);
  EXPECT_FALSE(On(list.itemList[1]));
  EXPECT_TRUE(On(list.itemList[0]));
  EXPECT_GE(h.CountLogs(engine::LogType::Warning), 1);
  // Barracks 2 has a unit in this line, so the hidden card has to come back when the same three
  // cards are filled for it.
  list.ChangePage(2);
  EXPECT_TRUE(On(list.itemList[1]));
}

TEST_F(BarracksPanelsTest, ChangePagePlaysTheTitleAndTheSoundAndLeavesTheBarAlone) {
  LaidOutStage();
  PopupBarracksUnitList& list = Global();
  ASSERT_TRUE(On(list.allUnitBuyUI));
  const int clicks = Played("ui_vorel_basic_btn");
  // The panel for every barracks hides its arrows and sets no neighbours for them, so the test
  // supplies both in order to press one.
  list.sideBtnArr[1]->gameObject().SetActive(true);
  list.rightBID = 2;
  list.sideBtnArr[1]->onClick.Invoke();
  EXPECT_EQ(list.curBID, 2);
  // The animator enters the state it was told to play in the next frame.
  h.Step(1);
  EXPECT_EQ(list.titleAnim->CurrentState(0).name, "ScaleShow");
  EXPECT_EQ(Played("ui_vorel_basic_btn"), clicks + 1);
  EXPECT_TRUE(On(list.allUnitBuyUI));
  // The argument true means the left arrow, which leads from page 2 to page 1.
  list.OnClickSideBtn(true);
  EXPECT_EQ(list.curBID, 1);
}

// ---- the upgrade panel

TEST_F(BarracksPanelsTest, TheUpgradePanelClearsItsRedDotAtEveryOpening) {
  LaidOutStage();
  // Creates the notification entries, without which GetData has nothing to return.
  root.GameNotification().Create();
  auto* dot = root.GameNotification().GetData(NotificationCategory::UnitUpgrade, -1, -1);
  ASSERT_NE(dot, nullptr);
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    dot->on.Value(true);
    PopupBarracksUpgrade& panel = Open<PopupBarracksUpgrade>([](PopupBarracksUpgrade& p) { p.Init(); });
    EXPECT_FALSE(dot->on.Value());
    panel.Hide();
    h.StepSeconds(1);
  }
}

// Of the three cards, one drops out because its line is at level 5, its maximum, and one because
// barracks 3 is closed. Only card 0 remains, and both lists must agree on it.
TEST_F(BarracksPanelsTest, TheUpgradeTargetsLeaveOutClosedBarracksAndLinesAtTheirMaximum) {
  OpenFloors(2);
  stage().UpgradeData->rangedLevelProperty.Value(5);
  LaidOutStage();
  PopupBarracksUpgrade& panel = Open<PopupBarracksUpgrade>([](PopupBarracksUpgrade& p) { p.Init(); });
  ASSERT_EQ(panel.cardList.size(), 3u);
  const auto cards = panel.GetUpgradeCardPos();
  const auto buttons = panel.GetUpgradeBtnPos();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0], &panel.cardList[0]->transform());
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0], panel.cardList[0]->GetUpBtnTrans());
  EXPECT_EQ(panel.cardList[2]->prop, 3);
  ASSERT_NE(panel.GetQuestBtn(), nullptr);
  EXPECT_EQ(panel.GetQuestBtn()->name(), "RewardBtn");
}

// ---- layout classes

TEST_F(BarracksPanelsTest, TheManagerCountShowsItsNumbersAndItsCheckAtTheLimit) {
  auto* config = Kestovar::Config::Instance();
  config->ImageColorDefines = {{"Image_Disable", {0.5f, 0.5f, 0.5f, 1}}, {"Image_CardItemBg", {1, 1, 1, 1}}};
  // The colours are looked up by name, so they have to be loaded before the first Init.
  config->Load();
  auto go = engine::GameObject::CreateUI("Manager");
  auto text = [&](const char* name) -> engine::ui::Text& {
    return engine::GameObject::CreateUI(name, &go->transform())->AddComponent<engine::ui::Text>();
  };
  auto& manager = go->AddComponent<ManagerAutoComponent>();
  manager.levelText = &text("Level");
  manager.countText = &text("Count");
  manager.limitText = &text("Limit");
  manager.completeCheck = engine::GameObject::CreateUI("Check", &go->transform()).get();
  manager.bgImg = &go->AddComponent<engine::ui::Image>();
  struct Case {
    int level, owned, limit;
    bool check;
    engine::Color colour;
  } cases[] = {
      {3, 2, 5, false, {0.5f, 0.5f, 0.5f, 1}}, {4, 5, 5, true, {1, 1, 1, 1}}, {1, 7, 5, true, {1, 1, 1, 1}}};
  for (const Case& c : cases) {
    manager.Init(c.level, c.owned, c.limit);
    EXPECT_EQ(manager.levelText->text(), std::to_string(c.level));
    EXPECT_EQ(manager.countText->text(), std::to_string(c.owned));
    EXPECT_EQ(manager.limitText->text(), "/" + std::to_string(c.limit));
    EXPECT_EQ(manager.completeCheck->activeSelf(), c.check);
    EXPECT_EQ(manager.bgImg->color(), c.colour);
  }
}

// One floor is open, so barracks 2 shows the lock and no button, while barracks 1 shows the
// reverse. The same item is used for both, so Init has to set each part in either direction.
TEST_F(BarracksPanelsTest, ABarracksSelectorIsLockedUntilItsBarracksOpens) {
  OpenFloors(1);
  auto go = engine::GameObject::CreateUI("Selector");
  auto& item = go->AddComponent<ItemBarracksBtn>();
  item.lockObj = engine::GameObject::CreateUI("Lock", &go->transform()).get();
  item.classImage =
      &engine::GameObject::CreateUI("Class", &go->transform())->AddComponent<engine::ui::Image>();
  auto selectObject = engine::GameObject::CreateUI("Select", &go->transform());
  auto& select = selectObject->AddComponent<engine::ui::Button>();
  item.selectBtn = &select;
  int clicks = 0;
  item.Init(2);
  EXPECT_TRUE(item.lockObj->activeSelf());
  EXPECT_FALSE(select.gameObject().activeSelf());
  item.Init(1);
  EXPECT_FALSE(item.lockObj->activeSelf());
  EXPECT_TRUE(select.gameObject().activeSelf());
  EXPECT_EQ(item.classImage->sprite()->name, "Icon_B1");
  item.SetOnClickBarracks([&] { ++clicks; });
  // A second action is added to the first and doesn't replace it: 1 + 10 = 11 shows that both ran.
  // Init empties the list, so an item used again doesn't keep the actions of its earlier barracks.
  item.SetOnClickBarracks([&] { clicks += 10; });
  ASSERT_EQ(item.onClickBtn.size(), 2u);
  for (auto& action : item.onClickBtn) action();
  EXPECT_EQ(clicks, 11);
  item.Init(1);
  EXPECT_TRUE(item.onClickBtn.empty());
}

}  // namespace
