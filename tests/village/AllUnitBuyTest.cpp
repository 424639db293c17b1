/*
 * Checks the bar that buys one unit from each floor at one press. The fixture opens three floors
 * with known prices, and Bar builds the board and binds the bar to the village or to the
 * subjugation army. From then on the bar recounts when gold, army or floors change, so most tests
 * change one of these and read createCount, the price and the active state. A press is judged by
 * the units added, the gold left, the toast and the recorded sounds.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/player/BarracksData.h"
#include "engine/ui/Text.h"
#include "tests/village/CardFixture.h"
#include "ui/widgets/ButtonPressed.h"
#include "village/PopupBarracksUnitListSub.h"

// The buy-all bar: what it counts for the gold, what a press buys in floor order within the free
// places, the free tutorial form and the subjugation tutorial's fill.

namespace {

class AllUnitBuyTest : public CardFixture {
 protected:
  // Three open floors whose units cost 100, 500 and 50.
  AllUnitBuyTest() {
    // The row holds ten times the price paid: 5000 here is 500 gold, and 500 on the next line is
    // 50. Running totals over the floors are therefore 100, 600 and 650.
    UnitRow(2101)->product_cost(5000);
    UnitRow(3101)->product_cost(500);
    OpenFloors(3);
    // Gives the subjugation army five places, a limit separate from the village army's.
    Define("subjugation_produce_unit_max_vlaue", 5);
  }
  // The board must exist before Init. Gold and army may be set before this call or after it.
  InGameAllUnitBuyUI& Bar(bool subjugation = false) {
    LaidOutStage();
    BuildBoard();
    bar->Init(subjugation);
    return *bar;
  }
  int Played(const std::string& key) const {
    return static_cast<int>(std::count(sound->played.begin(), sound->played.end(), key));
  }
  // The unit ids in the order in which they joined the village army, so that tests can check the
  // buying order.
  std::vector<int> Units() {
    std::vector<int> ids;
    for (const auto& unit : stage().UnitList) ids.push_back(unit->idx);
    return ids;
  }
};

// With 150 gold the count takes the first floor and stops at the second, whose running total is
// 600. The press instead passes over the unaffordable floor: it pays 100, skips 500 and pays the
// last 50 for the third floor.
TEST_F(AllUnitBuyTest, TheCountStopsAtTheFirstFloorItCannotPayWhileThePressBuysPastIt) {
  SetMoney(150);
  Army(0, 10);
  InGameAllUnitBuyUI& b = Bar();
  EXPECT_EQ(b.createCount, 1);
  EXPECT_EQ(b.priceText->text(), "100");
  EXPECT_EQ(b.priceTitle->text(), "str_barracks_one_product (+1)");
  EXPECT_TRUE(b.IsActive());
  b.OnClickCreateBtn();
  EXPECT_EQ(Units(), (std::vector<int>{1101, 3101}));
  EXPECT_EQ(Money(), engine::BigInteger(0));
  EXPECT_EQ(Played("effect_vorel_product"), 1);
  // Nothing left to pay: the bar counts none and cannot be pressed.
  EXPECT_EQ(b.createCount, 0);
  EXPECT_FALSE(b.IsActive());
  // With nothing affordable the bar still shows the first floor's price.
  EXPECT_EQ(b.priceText->text(), "100");
}

// Uses gold just below and exactly at the totals: 99 pays for none and 100 for one, 599 still for
// one and 600 for two. The bar isn't called between cases, so it has to recount from the gold
// change alone.
TEST_F(AllUnitBuyTest, TheCountTakesAFloorWhoseRunningTotalEqualsTheGold) {
  struct Case {
    long long gold;
    int count;
    const char* price;
  } cases[] = {{99, 0, "100"}, {100, 1, "100"}, {599, 1, "100"}, {600, 2, "600"}, {650, 3, "650"}};
  Army(0, 10);
  InGameAllUnitBuyUI& b = Bar();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gold);
    SetMoney(c.gold);
    EXPECT_EQ(b.createCount, c.count);
    EXPECT_EQ(b.priceText->text(), c.price);
    EXPECT_EQ(b.IsActive(), c.count > 0);
  }
}

// One place is free, so only the first floor sells and 1000 - 100 = 900 remains, although the gold
// would pay for all three.
TEST_F(AllUnitBuyTest, FewerFreePlacesThanFloorsBuyTheFirstFloorsThenSaySo) {
  SetMoney(1000);
  Army(9, 10);
  InGameAllUnitBuyUI& b = Bar();
  b.OnClickCreateBtn();
  EXPECT_EQ(stage().UnitList.Count(), 10);
  EXPECT_EQ(stage().UnitList[9]->idx, 1101);
  EXPECT_EQ(Money(), engine::BigInteger(900));
  EXPECT_EQ(Toast(), "str_max_unit_toast");
}

// The press still plays the button sound, but a running tutorial holds back the toast for a full
// army.
TEST_F(AllUnitBuyTest, AFullArmyDuringATutorialBuysNothingQuietly) {
  SetMoney(1000);
  Army(10, 10);
  InGameAllUnitBuyUI& b = Bar();
  tutorial->active = "3";
  b.OnClickCreateBtn();
  EXPECT_EQ(Toast(), "");
  EXPECT_EQ(Played("ui_vorel_basic_btn"), 1);
  EXPECT_EQ(Played("effect_vorel_product"), 0);
  EXPECT_EQ(Money(), engine::BigInteger(1000));
}

TEST_F(AllUnitBuyTest, AClosedFloorIsSkippedUntilItOpensWhileTheBarShows) {
  OpenFloors(2);
  SetMoney(1000);
  Army(0, 10);
  InGameAllUnitBuyUI& b = Bar();
  EXPECT_EQ(b.createCount, 2);
  b.OnClickCreateBtn();
  EXPECT_EQ(Units(), (std::vector<int>{1101, 2101}));
  // Gold is filled up again so that the count depends only on which floors are open: two make 600,
  // and the third brings the total to 650.
  SetMoney(1000);
  EXPECT_EQ(b.createCount, 2);
  stage().OpenBarracks();
  EXPECT_EQ(b.createCount, 3);
  EXPECT_EQ(b.priceText->text(), "650");
}

// The second floor is left out of both the running total and the purchase, so 100 + 50 is paid and
// 850 remains.
TEST_F(AllUnitBuyTest, AFloorWithoutAResearchedUnitIsNeitherCountedNorPaid) {
  SetMoney(1000);
  Army(0, 10);
  stage().UpgradeData->researchDict.Set(2101, false);
  InGameAllUnitBuyUI& b = Bar();
  EXPECT_EQ(b.createCount, 2);
  b.OnClickCreateBtn();
  EXPECT_EQ(Units(), (std::vector<int>{1101, 3101}));
  EXPECT_EQ(Money(), engine::BigInteger(850));
}

TEST_F(AllUnitBuyTest, TheTutorialPriceCountsOneFreeUnitAndBuysOneFromEveryOpenFloor) {
  SetMoney(0);
  Army(8, 10);
  // Set before the bar is built, so its first count is already the free one. Gold is 0 to show
  // that nothing depends on it.
  InGameAllUnitBuyUI::TutorialPrice = true;
  InGameAllUnitBuyUI& b = Bar();
  EXPECT_EQ(b.createCount, 1);
  EXPECT_EQ(b.priceText->text(), "str_free");
  EXPECT_TRUE(b.IsActive());
  b.OnClickCreateBtn();
  // Two free places: the first two floors.
  EXPECT_EQ(stage().UnitList.Count(), 10);
  EXPECT_EQ(Money(), engine::BigInteger(0));
}

// The dot needs an empty army, enough gold for a unit, and tutorial "1" not running. Each check
// breaks one of these while the others hold.
TEST_F(AllUnitBuyTest, TheRedDotInvitesOnlyAnEmptyArmyAfterTheFirstTutorial) {
  SetMoney(1000);
  stage().MAX_UNIT = 10;
  InGameAllUnitBuyUI& b = Bar();
  // Tutorial "1" is cleared by the fixture and does not run.
  EXPECT_TRUE(Shown(b.reddot));
  tutorial->active = "1";
  // Changing the active tutorial doesn't make the bar recount, so the test asks for it. Gold and
  // army changes further down need no such call.
  b.CalcCreateUnitCount();
  EXPECT_FALSE(Shown(b.reddot));
  tutorial->active.clear();
  b.CalcCreateUnitCount();
  EXPECT_TRUE(Shown(b.reddot));
  Army(1, 10);
  EXPECT_FALSE(Shown(b.reddot));
  stage().UnitList.Clear();
  SetMoney(0);
  EXPECT_FALSE(Shown(b.reddot));
}

// Init turns the free price on because tutorial "11" is running. The active tutorial is cleared
// before the end event, so the handler finds none running when it turns the price off.
TEST_F(AllUnitBuyTest, ASubjugationBarDuringItsTutorialIsFreeUntilThatTutorialEnds) {
  tutorial->active = "11";
  InGameAllUnitBuyUI& b = Bar(true);
  EXPECT_TRUE(InGameAllUnitBuyUI::TutorialPrice);
  tutorial->active.clear();
  tutorial->OnTutorialEnd.Invoke();
  EXPECT_FALSE(InGameAllUnitBuyUI::TutorialPrice);
  (void)b;
}

// Five places over three floors take two passes: one unit from each floor, then one each from the
// first two. The gold stays at 0 and the village army stays empty throughout.
TEST_F(AllUnitBuyTest, TheSubjugationTutorialFillsEveryFreePlaceInPassesOverTheFloors) {
  SetMoney(0);
  Army(0, 10);
  // A closed floor takes its turn too.
  stage().GetBarracks(3)->IsOpend = false;
  tutorial->active = "11";
  InGameAllUnitBuyUI& b = Bar(true);
  PopupBarracksUnitListSub* panel = nullptr;
  root.UISystem().OpenUI<PopupBarracksUnitListSub>([&](PopupBarracksUnitListSub& p) { panel = &p; });
  ASSERT_TRUE(h.StepUntil([&] { return panel != nullptr; }, 2));
  h.Step(2);
  b.OnClickCreateBtn();
  // The press also starts hiding the panel, so that the arriving units can be seen.
  EXPECT_NE(panel->showPhase(), Kestovar::UIBase::ShowPhase::Shown);
  // The first pass over the three floors starts at once, the second 0.1 s later.
  EXPECT_EQ(village->activeObjs.size(), 3u);
  // Every place of the fill is held from the press on: a second press finds none.
  EXPECT_EQ(Kestovar::UnitPurchase::Pending(true) + subj().UnitList.Count(), 5);
  b.OnClickCreateBtn();
  // Only 0.05 s have passed, so the second pass hasn't started. The next step reaches 0.15 s and
  // adds its two walkers.
  h.StepSeconds(0.05);
  EXPECT_EQ(village->activeObjs.size(), 3u);
  h.StepSeconds(0.1);
  EXPECT_EQ(village->activeObjs.size(), 5u);
  SettleWalkers();
  std::vector<int> army(subj().UnitList.begin(), subj().UnitList.end());
  // Units join when their walkers arrive, so the order of the list isn't fixed and is sorted
  // before comparing.
  std::sort(army.begin(), army.end());
  EXPECT_EQ(army, (std::vector<int>{1101, 1101, 2101, 2101, 3101}));
  EXPECT_EQ(Money(), engine::BigInteger(0));
  EXPECT_EQ(stage().UnitList.Count(), 0);
  EXPECT_EQ(Played("effect_vorel_product"), 2);
}

// Lowers the limit to two before the bar is built. The press then pays 100 + 500 from 1000 and has
// no place for the third floor, hence the toast with 400 left.
TEST_F(AllUnitBuyTest, ASubjugationPressPaysEachUnitAndStopsAtItsRoom) {
  tables->GetTable<Kestovar::Define>()->GetData("subjugation_produce_unit_max_vlaue")->value(2);
  SetMoney(1000);
  Army(0, 10);
  InGameAllUnitBuyUI& b = Bar(true);
  b.OnClickCreateBtn();
  EXPECT_EQ(Money(), engine::BigInteger(400));
  EXPECT_EQ(Toast(), "str_max_unit_toast");
  // The bought units count in the subjugation army only once their walkers have arrived.
  SettleWalkers();
  EXPECT_EQ(subj().UnitList.Count(), 2);
  // Full: the next press toasts before anything.
  sound->played.clear();
  b.OnClickCreateBtn();
  EXPECT_EQ(Toast(), "str_max_unit_toast");
  EXPECT_EQ(Played("ui_vorel_basic_btn"), 1);
  EXPECT_EQ(Money(), engine::BigInteger(400));
}

}  // namespace
