/*
 * Checks the hero picker in its two forms, for a village slot and for a subjugation slot: which
 * heroes it lists, in what order, and what a row tap or quick equip writes to the slots. Heroes
 * fills the hero table and the player's roster, and slots are set before Picker opens the view,
 * whose Init builds the list. dataList holds the sorted hero indexes, and the shown rows of
 * itemList follow it. The village and subjugation slots are separate sets that constrain each
 * other, so many tests fill one to see its effect on the other. A tap also closes the picker, and
 * the close action runs only after the hide.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_screens/ItemBattleCharacterHero.h"
#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/player/SubjugationData.h"
#include "data/tables/HeroBasic.h"
#include "engine/ui/Button.h"
#include "heroes_shop/FlyADSystem.h"
#include "heroes_shop/PopupHeroList.h"
#include "screens/HUDBottom.h"
#include "screens/HUDQuestComponenet.h"
#include "screens/HUDUnitInfoComponent.h"
#include "screens/HUDUnitInfoSubjugation.h"
#include "screens/PageIngame.h"
#include "tests/heroes_shop/ShopScreensFixture.h"
#include "village/FlyAdsButton.h"

namespace {

class PopupHeroListTest : public ShopScreensFixture {
 protected:
  // Tests fill this by position: index, grade, share of hit points, sp, level, locked. What is
  // left out describes a healthy, unlocked level 1 hero with 100 sp.
  struct Spec {
    int hid, grade;
    float hpShare = 1;
    int sp = 100;
    int level = 1;
    bool locked = false;
  };
  PopupHeroListTest() {
    Text("str_max", "MAX");
    Define("upgrade_default_value", 10);
    Define("hero_hp_recovery_defult_time", 600);
  }
  SubjugationData& army() { return *mode().Subjugation(); }
  HeroData& Hero(const Spec& s) {
    HeroRow(s.hid, s.grade);
    auto row = Kestovar::PlayerContext::Table<Kestovar::HeroBasic>()->GetData(s.hid);
    // Every hero gets the same base hit points and attack, so that the values in Spec are what
    // tells them apart.
    row->hp(1000);
    row->atk(100);
    auto record = OwnedHero(s.hid, s.level, 0, s.locked);
    record->HeroSp = s.sp;
    // A wounded hero recovers over time, so its share holds when the rows bring it up to date.
    if (s.hpShare < 1) record->SetRecovery(record->stats.hp * s.hpShare);
    return *record;
  }
  void Heroes(const std::vector<Spec>& specs) {
    for (const Spec& s : specs) Hero(s);
  }
  // The slot's meaning depends on the last flag: an army slot when subjugation is true, otherwise
  // a village slot. The wait makes sure Init has run before the reference is returned.
  PopupHeroList& Picker(int slot, bool ingame, bool subjugation, std::function<void()> onClose = {}) {
    PopupHeroList* loaded = nullptr;
    root.UISystem().OpenUI<PopupHeroList>(
        [&](PopupHeroList& p) {
          loaded = &p;
          p.Init(slot, ingame, subjugation);
        },
        std::move(onClose));
    EXPECT_TRUE(h.StepUntil([&] { return loaded != nullptr; }, 2));
    return *loaded;
  }
  void CloseAndSettle(PopupHeroList& picker) {
    // The hide runs over time, so a second passes before the picker is opened again.
    picker.Hide();
    h.StepSeconds(1);
  }
  // The heroes the shown rows hold, in order.
  static std::vector<int> Rows(const PopupHeroList& picker) {
    // Rows are kept when a list gets shorter and the spare ones are switched off, so inactive rows
    // have to be skipped here.
    std::vector<int> shown;
    for (const auto& row : picker.itemList)
      if (row && row->gameObject().activeSelf()) shown.push_back(row->HeroIdx());
    return shown;
  }
  // An empty slot reads -1, and the result keeps slot order, so a test can compare the whole army
  // at once.
  std::vector<int> ArmySlots() {
    std::vector<int> slots;
    for (int i = 0; i < army().HeroSlot.Count(); ++i) slots.push_back(army().HeroSlot[i]);
    return slots;
  }
  std::vector<int> VillageSlots() {
    std::vector<int> slots;
    for (int i = 0; i < stage().HeroSlot.Count(); ++i) slots.push_back(stage().HeroSlot[i]);
    return slots;
  }
};

TEST_F(PopupHeroListTest, TheVillagePickerOrdersBySlotThenFitnessThenStrengthGradeLevelAndIndex) {
  Heroes({
      {3, 1, 1, 500},
      {4, 1, 0.09f, 10000},  // strong but under a tenth of its hit points
      {5, 1, 0.05f, 10},     // weak, wounded, but already in a village slot
      {6, 2, 1, 500},
      {7, 2, 1, 500, 3},
      {20, 1, 1, 500},
      {21, 1, 1, 500},
      {30, 3, 1, 900, 1, true},  // locked
      {31, 3, 1, 900},           // in the subjugation army
  });
  stage().HeroSlot.Set(2, 5);
  army().HeroSlot.Set(0, 31);
  PopupHeroList& picker = Picker(0, true, false);
  // Hero 5 leads because it holds a village slot, in spite of its wounds. The healthy ones all
  // have 500 sp, so grade puts 7 and 6 first, level puts 7 before 6, and the higher index comes
  // first among 21, 20 and 3. Hero 4 is last because of the tenth: even cut to its share, 10000 *
  // 0.09 = 900 would beat 500.
  const std::vector<int> expected{5, 7, 6, 21, 20, 3, 4};
  EXPECT_EQ(picker.dataList, expected);
  EXPECT_EQ(Rows(picker), expected);
  EXPECT_EQ(picker.GetFirstItem(), picker.itemList[0]->GetButtonObj());
  // Hero 6 is third in the order, so its button is that of row 2. A hero not in the list, such as
  // 31, gives null.
  EXPECT_EQ(picker.GetUnitItem(6), picker.itemList[2]->GetButtonObj());
  EXPECT_EQ(picker.GetUnitItem(31), nullptr);
}

TEST_F(PopupHeroListTest, TheSubjugationPickerListsUnlockedGradeOneHeroesOutsideTheVillageSlots) {
  // Hero 4 drops out for its lock, 5 for its grade and 6 for its village slot, which leaves 7 and
  // 3.
  Heroes({{3, 1}, {4, 1, 1, 100, 1, true}, {5, 2}, {6, 1}, {7, 1}});
  stage().HeroSlot.Set(0, 6);
  army().HeroSlot.Set(1, 7);  // already in the subjugation army: listed
  PopupHeroList& picker = Picker(2, true, true);
  EXPECT_EQ(picker.dataList, (std::vector<int>{7, 3}));
  EXPECT_FALSE(picker.info->gameObject().activeSelf());
  EXPECT_TRUE(picker.infoSubjugation->gameObject().activeSelf());
  EXPECT_FALSE(picker.questBtn->gameObject().activeSelf());
}

TEST_F(PopupHeroListTest, TheRowsAreMadeOnceAndAnEmptyListHasNoFirstItem) {
  Heroes({{3, 1}, {4, 1, 1, 100, 1, true}});
  PopupHeroList& picker = Picker(0, true, true);
  const std::size_t rows = picker.itemList.size();
  // The locked hero has a row as well, though it stays hidden, because rows are counted from the
  // table and not from the list.
  EXPECT_EQ(rows, 2u);  // one per hero row of the table
  EXPECT_EQ(Rows(picker), std::vector<int>{3});
  CloseAndSettle(picker);
  // Moving the one listed hero into the village empties the subjugation list, while the rows made
  // on the first visit remain.
  stage().HeroSlot.Set(0, 3);
  PopupHeroList& again = Picker(1, true, true);
  EXPECT_EQ(&again, &picker);
  EXPECT_EQ(again.itemList.size(), rows);
  EXPECT_TRUE(Rows(again).empty());
  EXPECT_EQ(again.GetFirstItem(), nullptr);
  EXPECT_EQ(again.GetUnitItem(3), nullptr);
}

TEST_F(PopupHeroListTest, ARowTapFillsTheSlotWithoutReSortingWhileOtherSlotChangesReSort) {
  Heroes({{3, 1, 1, 100}, {4, 1, 1, 300}, {5, 1, 1, 200}});
  PopupHeroList& picker = Picker(1, true, false);
  ASSERT_EQ(picker.dataList, (std::vector<int>{4, 5, 3}));
  stage().HeroSlot.Set(0, 3);  // a change made elsewhere while open
  // Hero 3 is the weakest with 100 sp but moves to the front, since heroes in a village slot come
  // first.
  EXPECT_EQ(picker.dataList, (std::vector<int>{3, 4, 5}));
  picker.itemList[2]->OnClickSelectBtn();
  EXPECT_EQ(stage().HeroSlot[1], 5);
  // Sorting again would bring hero 5 ahead of 4, as 5 now holds a slot. The unchanged order shows
  // that the picker leaves its own write out.
  EXPECT_EQ(picker.dataList, (std::vector<int>{3, 4, 5}));  // the tap's own change is not sorted in
}

TEST_F(PopupHeroListTest, ASubjugationTapFillsItsSlotOrDuringTutorialElevenTheWholeArmy) {
  Heroes({{1, 1, 1, 100}, {2, 1, 1, 200}, {3, 1, 1, 300}, {4, 1, 1, 400}, {5, 1, 1, 500}, {6, 1, 1, 600}});
  PopupHeroList& picker = Picker(3, true, true);
  // The argument is a place in the list, not a hero index: sorted by sp the list is 6, 5, 4, 3, 2,
  // 1, so place 4 is hero 2.
  picker.OnClickHero(4);
  EXPECT_EQ(ArmySlots(), (std::vector<int>{-1, -1, -1, 2, -1}));
  h.StepSeconds(1);

  tutorial->active = "11";
  // Hero 2 is still in the army from the first tap and would otherwise lead the new list.
  for (int i = 0; i < army().HeroSlot.Count(); ++i) army().HeroSlot.Set(i, -1);
  PopupHeroList& tuto = Picker(3, true, true);
  ASSERT_EQ(tuto.dataList, (std::vector<int>{6, 5, 4, 3, 2, 1}));
  tuto.OnClickHero(5);
  // Neither the tapped hero, 1, nor the chosen slot, 3, matters in this tutorial: the first five
  // of the list fill the five slots in order.
  EXPECT_EQ(ArmySlots(), (std::vector<int>{6, 5, 4, 3, 2}));
}

TEST_F(PopupHeroListTest, SubjugationQuickEquipTakesTheStrongestGradeOneHeroesOutsideTheVillage) {
  Heroes({{1, 1, 1, 100}, {2, 1, 1, 300}, {3, 1, 0.5f, 400}, {4, 1, 1, 900}, {5, 2, 1, 999}});
  stage().HeroSlot.Set(0, 4);  // the village's hero stays out of the subjugation army
  army().HeroSlot.Set(3, 1);
  // A grade 2 hero is put into the army directly, to show that quick equip removes it as well.
  army().HeroSlot.Set(4, 5);
  PopupHeroList& picker = Picker(0, true, true);
  picker.quickEquipBtn->onClick.Invoke();
  // The army is filled afresh from slot 0, so hero 1 moves from slot 3 to slot 2 and the slots
  // without a candidate end up empty.
  EXPECT_EQ(ArmySlots(), (std::vector<int>{2, 3, 1, -1, -1}));  // 3 counts 200 at half its hit points
  EXPECT_EQ(stage().HeroSlot[0], 4);
  // Quick equip leaves the picker open, whereas a row tap closes it.
  EXPECT_NE(picker.showPhase(), Kestovar::UIBase::ShowPhase::Hiding);
}

TEST_F(PopupHeroListTest, VillageQuickEquipFillsTheFirstSlotsAndLeavesTheRestAndTheSubjugationArmy) {
  Heroes({{1, 1, 1, 100}, {2, 2, 1, 300}, {3, 3, 1, 900}, {4, 1, 1, 50, 1, true}});
  stage().activeHeroSlot.Value(4);
  stage().HeroSlot.Set(3, 4);  // a hero no quick equip takes
  army().HeroSlot.Set(0, 3);   // the subjugation army's hero stays there
  PopupHeroList& picker = Picker(0, true, false);
  picker.OnClickQuickEquip();
  // Heroes 1 and 2 are the only candidates for four open slots. Slot 3 is not cleared for want of
  // a third, so the locked hero keeps it.
  EXPECT_EQ(VillageSlots(), (std::vector<int>{2, 1, -1, 4, -1}));
  EXPECT_EQ(army().HeroSlot[0], 3);
  EXPECT_EQ(picker.dataList, (std::vector<int>{2, 1}));  // the list followed the slots

  // With more heroes than open slots only the open ones are filled.
  stage().activeHeroSlot.Value(1);
  // Taking hero 3 out of the army makes it a candidate, and its 900 sp beats the 300 of hero 2.
  army().HeroSlot.Set(0, -1);
  picker.OnClickQuickEquip();
  // One open slot means one write: hero 3 replaces 2 in slot 0, and hero 1 keeps slot 1 although
  // that slot is no longer open.
  EXPECT_EQ(VillageSlots(), (std::vector<int>{3, 1, -1, 4, -1}));
}

TEST_F(PopupHeroListTest, TheBattlePickersShowNoFlyingBonusAndNoQuestWidget) {
  Heroes({{1, 1}});
  root.FlyADSystem().IsFlyAdsOn.Value(true);
  // Both extras are made available before the loop, so a hidden one is due to how the picker was
  // opened and not to a missing condition.
  ClearTutorial("2");  // opens the quest widget
  struct Case {
    bool ingame, adsOff;
    bool quest, fly;
  };
  // The battle case comes first on purpose: the picker object is reused, so the second case also
  // shows that SetAdsFlyOff does not outlast the visit it was called in.
  for (const Case& c : {Case{false, true, false, false}, Case{true, false, true, true}}) {
    SCOPED_TRACE(c.ingame);
    PopupHeroList& picker = Picker(0, c.ingame, false);
    if (c.adsOff) picker.SetAdsFlyOff();
    h.StepSeconds(1);
    EXPECT_EQ(picker.questBtn->gameObject().activeSelf(), c.quest);
    EXPECT_EQ(picker.adsFlyBtn->gameObject().activeSelf(), c.fly);
    EXPECT_TRUE(picker.info->gameObject().activeSelf());
    CloseAndSettle(picker);
  }
}

TEST_F(PopupHeroListTest, ThePagerSideMakesRoomAndTheOpenersCloseWaitsForTheEndOfTheHide) {
  // Hero 2 is at half its hit points, which gives one row a recovery to follow and the last check
  // something to find.
  Heroes({{1, 1}, {2, 1, 0.5f}});
  HUDBottom& bottom = Open<HUDBottom>();
  bottom.uiState = static_cast<int>(HUDBottom::BottomUIState::InGame);
  bottom.SetSideBtnVisible(true);
  PageIngame* page = bottom.IngameUI();
  ASSERT_NE(page, nullptr);
  page->ShowSideUI(true);
  std::vector<std::string> seen;
  PopupHeroList& picker = Picker(0, true, false, [&] {
    seen.push_back(std::string("close, side ") + (On(bottom.sideBtnParent.get()) ? "on" : "off"));
  });
  h.StepSeconds(1);
  EXPECT_FALSE(On(bottom.sideBtnParent.get()));
  EXPECT_FALSE(On(page->sideUI.get()));
  picker.OnClickHero(0);
  EXPECT_EQ(stage().HeroSlot[0], 1);
  const auto open = root.UISystem().openPopupList();
  // The picker has to leave the open list within the tap itself, while the opener's action still
  // waits for the hide.
  EXPECT_EQ(std::find(open.begin(), open.end(), &picker), open.end());
  EXPECT_TRUE(seen.empty());
  h.StepSeconds(1);
  // The recorded text shows that the side buttons were already back when the opener's action ran,
  // and the single entry shows that it ran once.
  EXPECT_EQ(seen, std::vector<std::string>{"close, side on"});
  EXPECT_TRUE(On(page->sideUI.get()));
  // The panels no longer follow the army, nor the rows the recovery.
  EXPECT_EQ(picker.info->disposables.Count(), 0);
  for (const auto& row : picker.itemList) EXPECT_EQ(row->recoveryDis.Count(), 0);
}

}  // namespace
