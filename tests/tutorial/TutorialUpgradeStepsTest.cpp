/*
 * Plays the two upgrade steps of the tutorial against a real barracks panel, with taps sent to
 * screen points and results read from levels, money and toasts. Panel opens the screen, Run starts
 * a map that holds the step under test followed by a HoldStep, and Finished reports whether that
 * second step has had its turn. The barracks step is tapped through its proxies and the unit step
 * through the melee card's own button. Levels and money are mostly set before the panel opens, and
 * the panel must be open before Run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/village/CardFixture.h"
#include "tutorial/TutorialEntityWaitBarracksUpgrade.h"
#include "tutorial/TutorialEntityWaitUnitUpgrade.h"
#include "tutorial/TutorialMap.h"
#include "tutorial/TutorialMapBuilder.h"
#include "tutorial/TutorialRegister.h"
#include "ui/widgets/ButtonPressed.h"
#include "village/PopupBarracksUpgrade.h"

// The upgrade click-throughs over the real barracks-upgrade panel and its cards.

namespace {

using Kestovar::TutorialMapBuilder;

// Waits until the test or a skip ends it.
class HoldStep : public TutorialEntity {};

class TutorialUpgradeStepsTest : public CardFixture {
 protected:
  // Opens three floors; the first test then expects three upgrade buttons, and one proxy over
  // each.
  TutorialUpgradeStepsTest() {
    OpenFloors(3);
    LaidOutStage();
  }
  // The panel arrives through a callback that writes to a local, so the method steps frames until
  // it has run. The extra second lets the opening settle before a test takes screen positions.
  PopupBarracksUpgrade& Panel() {
    PopupBarracksUpgrade* loaded = nullptr;
    root.UISystem().OpenUI<PopupBarracksUpgrade>([&](PopupBarracksUpgrade& p) {
      loaded = &p;
      p.Init();
    });
    EXPECT_TRUE(h.StepUntil([&] { return loaded != nullptr; }, 2));
    h.StepSeconds(1);
    return *loaded;
  }
  void Levels(int melee, int ranged, int tanker) {
    stage().UpgradeData->GetLevelProperty(1)->Value(melee);
    stage().UpgradeData->GetLevelProperty(2)->Value(ranged);
    stage().UpgradeData->GetLevelProperty(3)->Value(tanker);
  }
  template <class T>
  T* Run(std::function<void(TutorialMapBuilder&, T&)> setup) {
    // `setup` is captured by value because the builder keeps the function and runs it when the map
    // is loaded, in the step below. Locals that a test captures by reference are still alive then.
    Kestovar::TutorialMapBuilder::Register(h.catalog(), "Tutorial_2", 2, [setup](TutorialMapBuilder& map) {
      auto& step = map.AddStep<T>("Step");
      if (setup) setup(map, step);
      // Keeps the map open after the tested step ends, so Finished still has something to look at.
      map.AddStep<HoldStep>("After");
    });
    root.TutorialSystem().StartTutorial("2");
    h.Step();
    engine::GameObject* map = h.Find("UIRoot/Tutorial_2");
    if (!map) return nullptr;
    for (T* step : map->GetComponentsInChildren<T>(true)) return step;
    return nullptr;
  }
  // "After" is inactive until its turn, so finding it active means the tested step has ended. The
  // search must include inactive objects. Once the map is gone, as after a skip, the answer is
  // false.
  bool Finished() {
    engine::GameObject* map = h.Find("UIRoot/Tutorial_2");
    if (!map) return false;
    for (HoldStep* after : map->GetComponentsInChildren<HoldStep>(true))
      return after->gameObject().activeSelf();
    return false;
  }
  void Skip() {
    if (engine::GameObject* map = h.Find("UIRoot/Tutorial_2"))
      map->GetComponent<TutorialMap>()->OnClickSkip();
    h.Step(2);
  }
  int Sum() { return TutorialEntityWaitBarracksUpgrade::SummedLevel(); }
  // Empty card slots are passed over, so the answer covers only the cards that exist.
  bool AllInTutorialMode(PopupBarracksUpgrade& panel, bool on) {
    for (const auto& card : panel.cardList)
      if (card && card->isTutorialMode != on) return false;
    return true;
  }
};

TEST_F(TutorialUpgradeStepsTest, AProxyLiesOverEachUnlockedUpgradeButtonAtTheSizeOfANewElement) {
  PopupBarracksUpgrade& panel = Panel();
  const auto buttons = panel.GetUpgradeBtnPos();
  ASSERT_EQ(buttons.size(), 3u);
  auto* step = Run<TutorialEntityWaitBarracksUpgrade>(
      [](TutorialMapBuilder&, TutorialEntityWaitBarracksUpgrade& s) { s.targetLevel = 1; });
  ASSERT_NE(step, nullptr);
  // The expected size comes from a newly created element: a proxy takes its button's position but
  // not its size.
  const auto fresh = engine::GameObject::CreateUI("Fresh");
  ASSERT_EQ(step->Proxies().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    engine::GameObject* proxy = step->Proxies()[i].get();
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->GetComponent<engine::ui::Image>()->color(), (engine::Color{1, 1, 1, 0.1f}));
    EXPECT_NE(proxy->GetComponent<engine::ui::Button>(), nullptr);
    EXPECT_EQ(proxy->rectTransform()->sizeDelta(), fresh->rectTransform()->sizeDelta());
    EXPECT_NEAR(proxy->transform().position().x, buttons[i]->position().x, 0.01f);
    EXPECT_NEAR(proxy->transform().position().y, buttons[i]->position().y, 0.01f);
  }
}

TEST_F(TutorialUpgradeStepsTest, TheStepEndsInTheFrameAfterThePurchaseThatMakesTheCount) {
  // The count starts from the levels at the step's start: 2 + 1 + 1 = 4, so with targetLevel 1 the
  // step ends at 5.
  Levels(2, 1, 1);
  SetMoney(10000);
  PopupBarracksUpgrade& panel = Panel();
  auto* step = Run<TutorialEntityWaitBarracksUpgrade>(
      [](TutorialMapBuilder&, TutorialEntityWaitBarracksUpgrade& s) { s.targetLevel = 1; });
  ASSERT_NE(step, nullptr);
  EXPECT_TRUE(AllInTutorialMode(panel, false));
  // Held as a Ref and not a plain pointer, since frames pass between press and release.
  engine::Ref<engine::GameObject> ranged = step->Proxies()[1];
  // Press and release go in separate frames, so the test knows exactly in which frame the purchase
  // happens.
  h.PointerDown(h.ScreenPointOf(*ranged->GetComponent<engine::ui::Image>()));
  h.Step();
  h.PointerUp(h.ScreenPointOf(*ranged->GetComponent<engine::ui::Image>()));
  h.Step();
  EXPECT_EQ(Sum(), 5);
  EXPECT_EQ(stage().UpgradeData->GetLevel(2), 2);
  // Raising the ranged line from 1 to 2 costs 120.
  EXPECT_EQ(Money(), engine::BigInteger(10000 - 120));
  engine::Ref<TutorialEntityWaitBarracksUpgrade> waiting(step);
  // The purchase is booked in this frame, but the step only notices the new sum in its next one.
  // Until then the cards stay in tutorial mode.
  EXPECT_FALSE(waiting->Complete);
  EXPECT_TRUE(AllInTutorialMode(panel, true));
  h.Step();
  ASSERT_TRUE(waiting);
  EXPECT_TRUE(waiting->Complete);
  EXPECT_TRUE(AllInTutorialMode(panel, false));
  // Complete is set one frame before the map hands over, so "After" needs this further step to
  // become active.
  h.Step();
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialUpgradeStepsTest, AProxyTapShortOfMoneyShowsTheRefusalAndKeepsTheStep) {
  // Too little for the melee line's next level; the melee test below buys that same level with
  // 120.
  SetMoney(10);
  PopupBarracksUpgrade& panel = Panel();
  auto* step = Run<TutorialEntityWaitBarracksUpgrade>(
      [](TutorialMapBuilder&, TutorialEntityWaitBarracksUpgrade& s) { s.targetLevel = 1; });
  EXPECT_TRUE(h.Tap(*step->Proxies()[0]->GetComponent<engine::ui::Image>()));
  EXPECT_EQ(Toast(), "str_gold_lack_toast");
  EXPECT_EQ(Sum(), 3);
  EXPECT_EQ(Money(), engine::BigInteger(10));
  h.Step(3);
  EXPECT_FALSE(Finished());
  // In tutorial mode from that first tap.
  EXPECT_TRUE(AllInTutorialMode(panel, true));
}

TEST_F(TutorialUpgradeStepsTest, AProxyTapAtTheLinesLimitBuysNothing) {
  // The researched melee unit allows three levels.
  Levels(3, 1, 1);
  // Plenty of money, so the level limit is the only thing that can stop the purchase.
  SetMoney(10000);
  Panel();
  auto* step = Run<TutorialEntityWaitBarracksUpgrade>(
      [](TutorialMapBuilder&, TutorialEntityWaitBarracksUpgrade& s) { s.targetLevel = 1; });
  ASSERT_FALSE(step->Proxies().empty());
  EXPECT_TRUE(h.Tap(*step->Proxies()[0]->GetComponent<engine::ui::Image>()));
  EXPECT_EQ(stage().UpgradeData->GetLevel(1), 3);
  EXPECT_EQ(Money(), engine::BigInteger(10000));
  h.Step(3);
  EXPECT_FALSE(Finished());
}

TEST_F(TutorialUpgradeStepsTest, ASkippedBarracksStepTakesTheCardsOutOfTutorialMode) {
  SetMoney(10);
  PopupBarracksUpgrade& panel = Panel();
  auto* step = Run<TutorialEntityWaitBarracksUpgrade>(
      [](TutorialMapBuilder&, TutorialEntityWaitBarracksUpgrade& s) { s.targetLevel = 2; });
  // The purchase fails for lack of money, but the tap still puts the cards in tutorial mode, which
  // is the state the skip has to undo.
  h.Tap(*step->Proxies()[0]->GetComponent<engine::ui::Image>());
  ASSERT_TRUE(AllInTutorialMode(panel, true));
  Skip();
  EXPECT_EQ(h.Find("UIRoot/Tutorial_2"), nullptr);
  EXPECT_TRUE(AllInTutorialMode(panel, false));
}

TEST_F(TutorialUpgradeStepsTest, CardsLeaveTutorialModeAtTheEndAlsoWhenThePanelHasClosed) {
  SetMoney(10);
  PopupBarracksUpgrade& panel = Panel();
  auto* step = Run<TutorialEntityWaitBarracksUpgrade>(
      [](TutorialMapBuilder&, TutorialEntityWaitBarracksUpgrade& s) { s.targetLevel = 1; });
  h.Tap(*step->Proxies()[0]->GetComponent<engine::ui::Image>());
  ASSERT_TRUE(AllInTutorialMode(panel, true));
  panel.Hide();
  h.StepSeconds(1);
  // The panel is hidden but not destroyed, so its cards can still be checked through the
  // reference.
  ASSERT_FALSE(panel.gameObject().activeInHierarchy());
  // A level bought another way completes the count.
  stage().UpgradeData->GetLevelProperty(3)->Value(2);
  h.Step(3);
  EXPECT_TRUE(Finished());
  EXPECT_TRUE(AllInTutorialMode(panel, false));
}

TEST_F(TutorialUpgradeStepsTest, TheMeleeStepReadsTheLevelAtEachAcceptedTapAndCountsItsLevels) {
  PopupBarracksUpgrade& panel = Panel();
  ButtonPressed* melee = panel.cardList[0]->upBtn.get();
  ASSERT_NE(melee, nullptr);
  // The register ties the ident to the card's real button. It is added before Run, so the step can
  // find it when it starts.
  melee->gameObject().AddComponent<TutorialRegister>().AddData(TutorialIdent::UnitUpgrade_Melee);
  // Exactly the price of one level, so the first tap buys and the second is refused.
  SetMoney(120);
  engine::Ref<engine::ui::Text> counter;
  engine::Ref<engine::ui::RectTransform> mask;
  auto* step =
      Run<TutorialEntityWaitUnitUpgrade>([&](TutorialMapBuilder& map, TutorialEntityWaitUnitUpgrade& s) {
        s.id = TutorialIdent::UnitUpgrade_Melee;
        // Here the target is a level to reach, not a number to add. From level 1 to 3 there are
        // two levels to gain, so the counter starts at 0/2 and shows 1/2 at level 2.
        s.targetCount = 3;
        s.mask = true;
        s.maskTrans = mask = &map.AddMask(s);
        s.clickobj = &map.AddPointer(s);
        s.targetText = counter = &map.AddCounterText(s, {0, 300});
      });
  ASSERT_NE(step, nullptr);
  const std::string colour = "<color=\"#3EA4C8\">";
  EXPECT_EQ(counter->text(), colour + "0</color>/2");
  const engine::Vector2 at = h.ScreenPointOf(*melee);
  h.TapScreen(at);
  EXPECT_EQ(stage().UpgradeData->GetLevel(1), 2);
  EXPECT_EQ(counter->text(), colour + "1</color>/2");
  // Short of money: nothing bought, the counter written again with the same level.
  counter->text("");
  h.TapScreen(at);
  EXPECT_EQ(counter->text(), colour + "1</color>/2");
  EXPECT_FALSE(Finished());
  // A level reached another way is seen at the next accepted tap.
  SetMoney(1000);
  stage().UpgradeData->GetLevelProperty(1)->Value(3);
  // Level 3 is already the target, but this step checks only on a tap, unlike the barracks step,
  // which follows the levels from frame to frame.
  EXPECT_FALSE(Finished());
  h.TapScreen(at);
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialUpgradeStepsTest, AMeleeTapAtTheLinesLimitBuysNothing) {
  // The researched melee unit allows three levels.
  Levels(3, 1, 1);
  SetMoney(10000);
  PopupBarracksUpgrade& panel = Panel();
  ButtonPressed* melee = panel.cardList[0]->upBtn.get();
  melee->gameObject().AddComponent<TutorialRegister>().AddData(TutorialIdent::UnitUpgrade_Melee);
  Run<TutorialEntityWaitUnitUpgrade>([](TutorialMapBuilder& map, TutorialEntityWaitUnitUpgrade& s) {
    s.id = TutorialIdent::UnitUpgrade_Melee;
    // One above the line's limit of 3, so only a purchase past the limit could finish the step.
    // The mask and the counter text are left unset, and the tap goes through the same button.
    s.targetCount = 4;
    s.clickobj = &map.AddPointer(s);
  });
  h.TapScreen(h.ScreenPointOf(*melee));
  EXPECT_EQ(stage().UpgradeData->GetLevel(1), 3);
  EXPECT_EQ(Money(), engine::BigInteger(10000));
  EXPECT_FALSE(Finished());
}

}  // namespace
