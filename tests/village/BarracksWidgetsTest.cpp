/*
 * Drives the open-floor button and the unit purchase panel on a stage laid out by the fixture,
 * with gold, army and table rows as inputs. A test usually sets those values first, lays out the
 * stage, then calls the click handlers directly and reads back texts, flags, gold and unit count.
 * Gold, era and the unit list are observed by the widgets, so writing to them redraws a bound
 * widget before the next line runs, without stepping a frame. Calling handlers directly also
 * reaches them while their button is disabled, so the handlers' own checks are tested.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/player/BarracksData.h"
#include "data/player/EraData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/village/GroundFixture.h"
#include "ui/UISystem.h"
#include "ui/widgets/ButtonPressed.h"
#include "village/InGameBarracksAddUI.h"
#include "village/InGameBarracksToastUI.h"

// The button that opens the next barracks floor and the barracks panel that buys units.

namespace {

class BarracksWidgetsTest : public GroundFixture {
 protected:
  engine::BigInteger Money() { return mode().Money().Value(); }
  void SetMoney(long long amount) { mode().Money().Value(engine::BigInteger(amount)); }
  bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
  // The open-floor button, revealed over the second floor.
  InGameBarracksAddUI& OpenButton(InGameStage& st) {
    EXPECT_TRUE(st.addUI);
    return *st.addUI;
  }
  // The load hands the panel over through a callback that writes the local `loaded`, so the
  // harness must be stepped inside this method, while the captured local is still alive.
  InGameBarracksToastUI& Panel() {
    InGameBarracksToastUI* loaded = nullptr;
    root.UISystem().LoadFloatingUI<InGameBarracksToastUI>([&](InGameBarracksToastUI& p) { loaded = &p; },
                                                          false);
    EXPECT_TRUE(h.StepUntil([&] { return loaded != nullptr; }, 1));
    return *loaded;
  }
  // The army holds `units` units of a cap of `cap`.
  void Army(int units, int cap) {
    stage().MAX_UNIT = cap;
    // The loop index goes in as the third argument, so no two units of the army share that value.
    for (int i = 0; i < units; ++i) stage().UnitList.Add(std::make_shared<UnitData>(1101, 1, i));
  }
};

TEST_F(BarracksWidgetsTest, TheOpenButtonTurnsAffordableAtExactlyThePriceAndBackBelowIt) {
  SetMoney(1000);  // the second floor's price
  InGameStage& st = LaidOutStage();
  InGameBarracksAddUI& button = OpenButton(st);
  ASSERT_TRUE(button.gameObject().activeSelf());
  EXPECT_EQ(button.buildCostText->text(), "1000");
  // The amounts cross the price of 1000 in both directions: 999 is one short, 1000 itself already
  // suffices, 5 must switch the button back off and 1001 on again.
  struct Step {
    long long money;
    bool affordable;
  } steps[] = {{999, false}, {1000, true}, {5, false}, {1001, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.money);
    SetMoney(s.money);
    EXPECT_EQ(button.curState, s.affordable ? InGameBarracksAddUI::State::ConditionComplete
                                            : InGameBarracksAddUI::State::ConditionGold);
    EXPECT_EQ(Shown(button.enableObj), s.affordable);
    EXPECT_EQ(Shown(button.disableObj), !s.affordable);
    // The era message belongs to neither of the two gold states, so it stays hidden on every step.
    EXPECT_FALSE(Shown(button.eraMsgObj));
    EXPECT_EQ(button.buildBtn->interactable(), s.affordable);
  }
}

TEST_F(BarracksWidgetsTest, TheInfoTapRunsItsActionWhenOneIsSet) {
  SetMoney(1000);
  InGameStage& st = LaidOutStage();
  // The first tap comes before an action is set and must pass without a crash; the single count at
  // the end comes from the second tap.
  OpenButton(st).OnClickInfo();
  int taps = 0;
  OpenButton(st).OnClick = [&] { ++taps; };
  OpenButton(st).OnClickInfo();
  EXPECT_EQ(taps, 1);
}

TEST_F(BarracksWidgetsTest, AFloorPriceOfMillionsShowsInThousands) {
  // The row is changed before the layout so that the button is built with the new price. 1234567 /
  // 1000 is 1234.567, and the text cuts it to one decimal: rounding would give 1,234.6k.
  tables->GetTable<Kestovar::BarracksBasic>()->GetData(2)->open_cost(1234567);
  SetMoney(2000000);
  InGameStage& st = LaidOutStage();
  EXPECT_EQ(OpenButton(st).buildCostText->text(), "1,234.5k");
}

TEST_F(BarracksWidgetsTest, OpeningFloorsPaysEachPriceAndTheLastOneHidesTheButtonForGood) {
  SetMoney(10000);
  InGameStage& st = LaidOutStage();
  InGameBarracksAddUI& button = OpenButton(st);
  // The first opening takes 1000 of the 10000 gold and moves the button to the next price, 1500;
  // the second leaves 9000 - 1500 = 7500. `barracksArr` counts from zero, so index 1 is the second
  // floor.
  button.OnClickOpenBarracks();
  EXPECT_EQ(Money(), engine::BigInteger(9000));
  EXPECT_EQ(stage().NextOpenOrder, 2);
  EXPECT_TRUE(st.barracksArr[1]->IsOpen());
  EXPECT_TRUE(button.gameObject().activeSelf());
  EXPECT_EQ(button.BuildCost, engine::BigInteger(1500));
  button.OnClickOpenBarracks();
  EXPECT_EQ(Money(), engine::BigInteger(7500));
  EXPECT_TRUE(stage().IsMaxFloor());
  EXPECT_FALSE(button.gameObject().activeSelf());
  // Gold changes are what redraw the button, so one drop and one rise check that neither brings it
  // back after the last floor.
  SetMoney(1);
  SetMoney(100000);
  h.Step(2);
  EXPECT_FALSE(button.gameObject().activeSelf());
  // A tap that reaches it anyway opens and takes nothing.
  button.OnClickOpenBarracks();
  EXPECT_EQ(Money(), engine::BigInteger(100000));
}

TEST_F(BarracksWidgetsTest, TooLittleGoldOpensNothing) {
  SetMoney(1000);
  InGameStage& st = LaidOutStage();
  // Gold drops to one below the price after the layout, and the handler is called past the
  // disabled button, so the handler itself has to refuse.
  SetMoney(999);
  OpenButton(st).OnClickOpenBarracks();
  EXPECT_EQ(stage().NextOpenOrder, 1);
  EXPECT_EQ(Money(), engine::BigInteger(999));
}

TEST_F(BarracksWidgetsTest, AFloorThatCannotOpenKeepsThePlayersGold) {
  SetMoney(5000);
  InGameStage& st = LaidOutStage();
  InGameBarracksAddUI& button = OpenButton(st);
  // The next floor's record is missing: the floor stays closed and nothing is taken.
  stage().BarracksState.erase(2);
  button.OnClickOpenBarracks();
  EXPECT_EQ(stage().NextOpenOrder, 1);
  EXPECT_EQ(Money(), engine::BigInteger(5000));
}

TEST_F(BarracksWidgetsTest, TheCreateButtonNeedsTwoFreePlacesAndTheUnitsPrice) {
  SetMoney(1000);
  // 8 of 10 leaves exactly the two free places the panel asks for. Buying one unit makes it 9 of
  // 10, which disables the button although 900 gold would pay for nine more.
  Army(8, 10);
  InGameStage& st = LaidOutStage();
  InGameBarracksToastUI& panel = Panel();
  panel.SetBarracks(st.barracksArr[0].get(), 1, 1);
  // Unit 1101: product 1000 / 10 x level 1.
  EXPECT_EQ(panel.unitPrice, engine::BigInteger(100));
  EXPECT_EQ(panel.priceText->text(), "100");
  ButtonPressed& create = *panel.createBtn;
  EXPECT_TRUE(create.Interactable());
  panel.OnClickCreate();
  EXPECT_EQ(stage().UnitList.Count(), 9);
  EXPECT_EQ(Money(), engine::BigInteger(900));
  // One free place left: the panel never takes it.
  EXPECT_FALSE(create.Interactable());
  stage().UnitList.RemoveAt(0);
  EXPECT_TRUE(create.Interactable());
  // With places free again, 99 gold against a price of 100 leaves the price as the one reason to
  // refuse.
  SetMoney(99);
  EXPECT_FALSE(create.Interactable());
  panel.OnClickCreate();
  EXPECT_EQ(stage().UnitList.Count(), 8);
}

TEST_F(BarracksWidgetsTest, ThePanelShowsTheUnitsBaseValuesAndTheErasBackdrop) {
  auto unit = tables->GetTable<Kestovar::BarracksUnit>()->GetData(1101);
  unit->unit_atk(1500);
  unit->unit_hp(12000);
  unit->unit_icon("Unit_Body_1101");
  Text("str_era_name_7", "Steam Age");
  Era(7, 70);
  tables->GetTable<Kestovar::Era>()->GetData(7)->name("str_era_name_7");
  SetEra(7, 0);
  InGameStage& st = LaidOutStage();
  InGameBarracksToastUI& panel = Panel();
  panel.SetBarracks(st.barracksArr[0].get(), 1, 1);
  // Both values are shown divided by 1000 without trailing zeros: 1500 becomes 1.5 and 12000
  // becomes 12.
  EXPECT_EQ(panel.atkText->text(), "1.5");
  EXPECT_EQ(panel.hpText->text(), "12");
  EXPECT_EQ(panel.eraText->text(), "Steam Age");
  ASSERT_TRUE(panel.eraImage->sprite());
  EXPECT_EQ(panel.eraImage->sprite()->name, "Dynamic_Era_Back_07");
  // The panel stays open here: the era change alone must swap the backdrop, whose name carries the
  // era padded to two digits.
  stage().EraState->CurrentEraProperty.Value(3);
  EXPECT_EQ(panel.eraImage->sprite()->name, "Dynamic_Era_Back_03");
}

TEST_F(BarracksWidgetsTest, ANewBarracksTakesThePanelOverAndAnEarlierOneNoLongerDrivesIt) {
  SetMoney(1000);
  Army(0, 10);
  InGameStage& st = LaidOutStage();
  InGameBarracksToastUI& panel = Panel();
  panel.SetBarracks(st.barracksArr[0].get(), 1, 1);
  // Binding again, even to the same floor, has to drop the earlier subscriptions first. Otherwise
  // the count would grow to 6 and one change would redraw the panel twice.
  panel.SetBarracks(st.barracksArr[0].get(), 1, 1);
  // Two bindings, one set of subscriptions.
  EXPECT_EQ(panel.disposables.Count(), 3);
  panel.SetBarracks(st.barracksArr[1].get(), 2, 1);
  EXPECT_EQ(panel.disposables.Count(), 3);
  EXPECT_EQ(panel.barracks.get(), st.barracksArr[1].get());
  // Unit 2101: product 1500 / 10 x level 1.
  EXPECT_EQ(panel.unitPrice, engine::BigInteger(150));
}

TEST_F(BarracksWidgetsTest, APressThatProducesNoUnitTakesNoGold) {
  SetMoney(1000);
  Army(0, 10);
  InGameStage& st = LaidOutStage();
  InGameBarracksToastUI& panel = Panel();
  panel.SetBarracks(st.barracksArr[0].get(), 1, 1);
  // The line's researched unit is gone (a broken table row): the floor makes nothing.
  st.barracksArr[0]->unitTD = nullptr;
  // The cast picks the unit table out of the mixed list by its type. Gold and free places are
  // ample, so the missing unit is what stops the purchase, and payment must not come before
  // production.
  tables->tableList.erase(
      std::remove_if(
          tables->tableList.begin(), tables->tableList.end(),
          [](const auto& t) { return std::dynamic_pointer_cast<Kestovar::BarracksUnit>(t) != nullptr; }),
      tables->tableList.end());
  tables->Load();
  panel.OnClickCreate();
  EXPECT_EQ(stage().UnitList.Count(), 0);
  EXPECT_EQ(Money(), engine::BigInteger(1000));
}

TEST_F(BarracksWidgetsTest, CloseHidesThePanelAndPulsesTheStagesShowFlag) {
  InGameStage& st = LaidOutStage();
  InGameBarracksToastUI& panel = Panel();
  panel.SetBarracks(st.barracksArr[0].get(), 1, 1);
  // The flag starts raised, so reading false at the end proves that Close lowered it.
  stage().ShowUIProperty.Value(true);
  panel.Close();
  EXPECT_FALSE(panel.gameObject().activeSelf());
  EXPECT_FALSE(stage().ShowUIProperty.Value());
}

}  // namespace
