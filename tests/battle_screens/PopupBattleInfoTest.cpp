// The battle information popup: what Init shows of a stage row, the army it buys, the strength
// warning, and the checks and fade of the start.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle_screens/ItemBattleCharacterHero.h"
#include "battle_screens/ItemBattleCharacterMonster.h"
#include "battle_screens/ItemBattleCharacterUnit.h"
#include "battle_screens/PageBattle.h"
#include "battle_screens/PopupBattleInfo.h"
#include "battle_screens/PopupBattleInfoQuick.h"
#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/BarracksData.h"
#include "data/player/EraData.h"
#include "data/player/PlayerContext.h"
#include "data/player/UpgradeData.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/BattleStage.h"
#include "data/tables/Localize.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "heroes_shop/PopupHeroChoice.h"
#include "heroes_shop/PopupHeroList.h"
#include "screens/HUDUnitInfoComponent.h"
#include "screens/PopupDimFadeInOut.h"
#include "tests/support/BattleFixture.h"
#include "ui/popups/ItemReward.h"
#include "ui/popups/PopupMessage.h"
#include "ui/popups/PopupToastmessage.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::SharedPopups;

namespace {

// A village that loads nothing: with both loaders emptied it can be added to a bare object and
// needs no assets or UI of its own.
class BedVillage : public InGameTycoon {
 public:
  void Load() override {}
  void LoadUI() override {}
};

// Builds a small fixed economy: two open barracks with units at 120 and 80, places for three units
// and two open hero slots. The prices, strengths and locks expected in the tests follow from these
// numbers.
class PopupBattleInfoTest : public BattleFixture {
 protected:
  PopupBattleInfoTest() {
    Text("str_stage", "Stage {0}");
    Text("str_hidden_stage_title", "Hidden {0}");
    Define("sp_correction_value", 100);
    // A percentage: the popup turns 20 into the share 0.2.
    Define("battle_stage_warning_value", 20);
    // Divides the units' product cost, so 1200 and 800 become prices of 120 and 80.
    Define("barracks_production_cost_divide", 10);
    auto units = Kestovar::PlayerContext::Table<Kestovar::BarracksUnit>();
    units->GetData(kMeleeUnit)->product_cost(1200);
    units->GetData(kTankerA)->product_cost(800);
    for (int b = 1; b <= 3; ++b) {
      // The second barracks is closed, which leaves a gap in the middle. It shows that the popup's
      // rows keep to the barracks' places and do not move up.
      stage().BarracksState[b] = std::make_shared<BarracksData>(b, b != 2);
      auto basic = std::make_shared<Kestovar::BarracksBasicData>();
      basic->idx(b);
      basic->order(b - 1);
      AddRow<Kestovar::BarracksBasic>(basic, std::to_string(b));
    }
    stage().UpgradeData->ResearchComplete(kMeleeUnit);
    stage().UpgradeData->ResearchComplete(kTankerA);
    stage().UnitList.Clear();
    // Kept small so that a test can fill the army with a few units.
    stage().MAX_UNIT = 3;
    // -1 marks an empty hero slot.
    Slot({-1, -1, -1, -1, -1});
    // Only the first two of the five slots are open; the rest show their lock.
    stage().activeHeroSlot.Value(2);
  }

  // Adds a stage row under its number and sub number, where a sub of -1 means a main stage. The
  // monster and count lists belong together by position, and so do the three reward lists. Tests
  // get back the same row object that went into the table.
  std::shared_ptr<Kestovar::BattleStageData> Row(int num, int sub, std::vector<int> monsters,
                                                 std::vector<int> counts, std::vector<int> rewardTypes = {},
                                                 std::vector<int> rewardIdxs = {},
                                                 std::vector<int> rewardValues = {}) {
    auto row = std::make_shared<Kestovar::BattleStageData>();
    row->chapter_group(1);
    row->stage_num(num);
    row->stage_sub(sub);
    row->boss(-1);
    row->monster_idx(std::move(monsters));
    row->appear_value(std::move(counts));
    row->clear_reward_type(std::move(rewardTypes));
    row->clear_reward_idx(std::move(rewardIdxs));
    row->clear_reward_value(std::move(rewardValues));
    AddRow<Kestovar::BattleStage>(row, std::to_string(num), std::to_string(sub));
    return row;
  }
  PopupBattleInfo& Open(const std::shared_ptr<Kestovar::BattleStageData>& row) {
    PopupBattleInfo* popup = nullptr;
    // The screen may not be ready when OpenUI returns, so the popup is taken from the callback,
    // after its Init has run, and the steps below wait for it.
    root.UISystem().OpenUI<PopupBattleInfo>([&](PopupBattleInfo& p) {
      p.Init(row);
      popup = &p;
    });
    EXPECT_TRUE(h.StepUntil([&] { return popup != nullptr; }, 2));
    h.StepSeconds(0.6);
    return *popup;
  }
  // The village with the battle field, for a start that goes all the way to the battle page.
  void Village() {
    auto& village = engine::GameObject::Create("Village")->AddComponent<BedVillage>();
    // The village is registered and its stage given the battle field, so the battle page that a
    // start opens has a field to work with.
    root.InGameSystem().RegisteInGame(&village);
    auto& stageObject = engine::GameObject::Create("StageBG_01")->AddComponent<InGameStage>();
    stageObject.ingameBattle = &Field();
    village.curInGameStage = &stageObject;
  }
  void Money(int value) { mode().Money().Value(engine::BigInteger(value)); }
  template <class T>
  T* Shown() {
    // A closed screen can still be returned by the UI system. Checking that it is active makes
    // Shown return null for a hidden one, where a bare GetUI would not.
    T* screen = root.UISystem().GetUI<T>();
    return screen && screen->gameObject().activeInHierarchy() ? screen : nullptr;
  }
  // Counts the visible rows only, because rows that are no longer needed are hidden and stay in
  // the list.
  static int ShownCount(const std::vector<engine::Ref<ItemBattleCharacterMonster>>& rows) {
    int n = 0;
    for (const auto& r : rows) n += r && r->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(PopupBattleInfoTest, TheTitleNamesAMainOrAHiddenStageAndOnlyAHiddenOneShowsItsNote) {
  // An earlier hidden stage, there only so that the one under test is the second and its number is
  // 2.
  Row(1, 1, {kMelee}, {1});
  auto hidden = Row(2, 1, {kMelee}, {1});
  auto main = Row(2, -1, {kMelee}, {1});
  PopupBattleInfo& popup = Open(main);
  EXPECT_EQ(popup.titleText->text(), "Stage 2");
  EXPECT_FALSE(popup.subStageMsg->activeSelf());
  // Init runs again on the open popup: title and note must change over without a reopening.
  popup.Init(hidden);
  EXPECT_EQ(ProjectUtility::GetHiddenStageName(2, 1), 2);
  EXPECT_EQ(popup.titleText->text(), "Hidden 2");
  EXPECT_TRUE(popup.subStageMsg->activeSelf());
}

TEST_F(PopupBattleInfoTest, MonsterRowsOnlyGrowAndTheirStrengthsAddUp) {
  auto five = Row(3, -1, {kMelee, kRanged, kTanker, kMiddleBoss, kBoss}, {1, 2, 3, 1, 1});
  // Four counts for three monsters. The surplus 7 must add neither a row nor any strength.
  auto three = Row(4, -1, {kMelee, kRanged, kTanker}, {4, 5, 6, 7});
  PopupBattleInfo& popup = Open(five);
  ASSERT_EQ(popup.monCharList.size(), 5u);
  EXPECT_EQ(ShownCount(popup.monCharList), 5);
  popup.Init(three);
  EXPECT_EQ(popup.monCharList.size(), 5u);
  // The two rows left over from the larger stage are hidden and kept for reuse.
  EXPECT_EQ(ShownCount(popup.monCharList), 3);
  const int sum = ProjectUtility::GetMonsterSp(kMelee, 4) + ProjectUtility::GetMonsterSp(kRanged, 5) +
                  ProjectUtility::GetMonsterSp(kTanker, 6);
  // Keeps the comparison below from passing with zero on both sides.
  EXPECT_GT(sum, 0);
  EXPECT_EQ(popup.monsterSp, sum);
  EXPECT_EQ(popup.spTextMon->text(), std::to_string(sum));
  // The clones stand under the template's parent.
  for (const auto& row : popup.monCharList) EXPECT_EQ(row->transform().parent(), popup.monCharParent.get());
}

TEST_F(PopupBattleInfoTest, RewardsShowTheRowsTriplesWithTheMoneyAtTheArmysWorth) {
  // Read by position this gives two rewards: type 1, index 1, value 5, and type 3, index 101,
  // value 2.
  auto row = Row(5, -1, {kMelee}, {1}, {1, 3}, {1, 101}, {5, 2});
  PopupBattleInfo& popup = Open(row);
  // The third entry must exist before it can be checked as hidden.
  ASSERT_GE(popup.rewardArr.size(), 3u);
  EXPECT_TRUE(popup.rewardArr[0]->gameObject().activeSelf());
  EXPECT_TRUE(popup.rewardArr[1]->gameObject().activeSelf());
  EXPECT_FALSE(popup.rewardArr[2]->gameObject().activeSelf());
  const engine::BigInteger money = ProjectUtility::GetStageMoneyReward();
  // Both open barracks' prices, 120 and 80, times three make 600. The money entry shows this
  // amount and not the 5 in the row.
  EXPECT_EQ(money, engine::BigInteger((120 + 80) * 3));
  EXPECT_EQ(popup.rewardArr[0]->rewardText->text(), Kestovar::ItemReward::AmountText(1, 1, money));
  EXPECT_EQ(popup.rewardArr[1]->type, 3);
  EXPECT_EQ(popup.rewardArr[1]->rewardText->text(),
            Kestovar::ItemReward::AmountText(3, 101, engine::BigInteger(2)));
}

TEST_F(PopupBattleInfoTest, HeroRowsLockTheClosedSlotsAndFollowReplacementsWithTheStrength) {
  auto hero = OwnHero(kHero, 100);
  // Overwrites the strength with a round figure, so the sum and the text can be checked exactly.
  hero->HeroSp = 250;
  auto row = Row(6, -1, {kMelee}, {1});
  PopupBattleInfo& popup = Open(row);
  ASSERT_EQ(popup.heroCharList.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // Two slots are open, so the rows at index 0 and 1 are free and 2 to 4 are locked.
    EXPECT_EQ(popup.heroCharList[static_cast<size_t>(i)]->lockObj->activeSelf(), i >= 2);
  }
  // No hero strength: the player's strength alone.
  EXPECT_EQ(popup.heroSp, 0);
  // The hero is owned but stands in no slot, so it adds nothing and no bracket follows the number.
  EXPECT_EQ(popup.spTextPlayer->text(), std::to_string(popup.playerSp));
  // The slot changes on the stage, not through the popup; row and strength must follow without
  // another Init.
  stage().HeroSlot.Set(1, kHero);
  EXPECT_EQ(popup.heroCharList[1]->HeroIdx(), kHero);
  EXPECT_EQ(popup.heroSp, 250);
  // Without the registry the colour is plain white.
  Kestovar::Config* config = Kestovar::Config::Instance();
  const engine::Color plus = config ? config->GetTextColor("SP_Plus") : engine::Color::white;
  EXPECT_EQ(popup.spTextPlayer->text(),
            std::to_string(popup.playerSp) + ProjectUtility::GetColoredText(plus, "(+250)"));
  // Hidden, the popup follows the slots no more.
  popup.Hide();
  // Empties the slot after the hide. The row keeps the old hero, which shows that the popup no
  // longer listens.
  stage().HeroSlot.Set(1, -1);
  EXPECT_EQ(popup.heroCharList[1]->HeroIdx(), kHero);
}

TEST_F(PopupBattleInfoTest, AHeroSlotTapOpensThePickerOrTheDetailAndMarksTheSlotWhileItIsOpen) {
  OwnHero(kHero, 100);
  Slot({kHero, -1, -1, -1, -1});
  auto row = Row(6, -1, {kMelee}, {1});
  PopupBattleInfo& popup = Open(row);
  ItemBattleCharacterHero& empty = *popup.heroCharList[1];
  // The tap depends on the slot's content: an empty one opens the list of heroes, a taken one the
  // details of its hero.
  empty.selectBtn->onClick.Invoke();
  PopupHeroList* list = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (list = Shown<PopupHeroList>()) != nullptr; }, 2));
  EXPECT_EQ(list->selectedSlot, 1);
  // The list is told that it serves a normal battle and not the subjugation.
  EXPECT_FALSE(list->subjugation);
  EXPECT_TRUE(empty.selectObj->activeSelf());
  list->Hide();
  // The mark goes only with the closing of the list, so the hide has to run to its end first.
  h.StepSeconds(1);
  EXPECT_FALSE(empty.selectObj->activeSelf());

  ItemBattleCharacterHero& taken = *popup.heroCharList[0];
  taken.selectBtn->onClick.Invoke();
  PopupHeroChoice* choice = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (choice = Shown<PopupHeroChoice>()) != nullptr; }, 2));
  EXPECT_EQ(choice->selectedSlot, 0);
  EXPECT_EQ(choice->heroIdx, kHero);
  EXPECT_TRUE(taken.selectObj->activeSelf());
  // The release empties the slot; the rows follow.
  choice->OnClickRelease();
  EXPECT_EQ(taken.HeroIdx(), -1);
  EXPECT_TRUE(taken.emptyObj->activeSelf());
  h.StepSeconds(1);
  EXPECT_FALSE(taken.selectObj->activeSelf());
}

TEST_F(PopupBattleInfoTest, TheBuyButtonBuysInTurnOverTheOpenBarracksAsFarAsTheMoneyGoes) {
  // Enough for one round: 250 less 120 leaves 130, less 80 leaves 50, and 50 pays for neither
  // unit. One place in the army stays free, so it is the money that stops the purchase.
  Money(250);
  auto row = Row(7, -1, {kMelee}, {1});
  PopupBattleInfo& popup = Open(row);
  EXPECT_TRUE(popup.unitCharList[0]->gameObject().activeSelf());
  // The closed barracks' row is hidden in its place, so the tanker's row and price stay at index
  // 2.
  EXPECT_FALSE(popup.unitCharList[1]->gameObject().activeSelf());
  EXPECT_TRUE(popup.unitCharList[2]->gameObject().activeSelf());
  EXPECT_EQ(popup.unitPrice[0], engine::BigInteger(120));
  EXPECT_EQ(popup.unitPrice[2], engine::BigInteger(80));
  // The button shows the total of what the purchase would take, 120 plus 80, not the price of one
  // unit.
  EXPECT_EQ(popup.createUnitPriceText->text(),
            Kestovar::Utility::CalculateMoneyToString(engine::BigInteger(200)));
  EXPECT_TRUE(popup.createUnitBtn->interactable());
  const int spBefore = popup.playerSp;
  popup.createUnitBtn->onClick.Invoke();
  EXPECT_EQ(mode().Money().Value(), engine::BigInteger(50));
  ASSERT_EQ(stage().UnitList.Count(), 2);
  // One from each open barracks in their order, not two of the first kind.
  EXPECT_EQ(stage().UnitList[0]->idx, kMeleeUnit);
  EXPECT_EQ(stage().UnitList[1]->idx, kTankerA);
  // The rows, the price and the strength follow.
  EXPECT_EQ(popup.unitCharList[0]->unitCountText->text(), "1");
  EXPECT_EQ(popup.unitCharList[2]->unitCountText->text(), "1");
  EXPECT_GT(popup.playerSp, spBefore);
  // With nothing affordable left the price reads zero and the button locks, although a place is
  // still free.
  EXPECT_EQ(popup.createUnitPriceText->text(),
            Kestovar::Utility::CalculateMoneyToString(engine::BigInteger(0)));
  EXPECT_FALSE(popup.createUnitBtn->interactable());
  // A full army buys nothing, whatever the money.
  Money(100000);
  // The third unit fills the army, so from here the limit of three stops a purchase that the money
  // would allow.
  stage().AddUnit(kMeleeUnit, 1, false);
  popup.Init(row);
  EXPECT_FALSE(popup.createUnitBtn->interactable());
  // Called directly because the button is locked: the handler must refuse by itself and leave the
  // money alone.
  popup.OnClickCreateBtn();
  EXPECT_EQ(stage().UnitList.Count(), 3);
  EXPECT_EQ(mode().Money().Value(), engine::BigInteger(100000));
}

TEST_F(PopupBattleInfoTest, TheWarningShowsWhenThePlayerFallsShortByMoreThanTheShare) {
  // The player may fall short by the share of the monsters' strength and no more. 20 percent of
  // 1000 is 200, so 800 is still enough and 799 warns. With 1002 and a margin of 250 the limit is
  // 752. A share of 0 warns at any shortfall.
  struct Case {
    int percent, monster, player;
    bool warn;
  };
  // 25% of 1002 is 250.5, which rounds half to even to 250.
  const Case cases[] = {{20, 1000, 799, true},  {20, 1000, 800, false}, {25, 1002, 751, true},
                        {25, 1002, 752, false}, {0, 10, 9, true},       {0, 10, 10, false}};
  auto hero = OwnHero(kHero, 100);
  // With no units in the army this hero's strength is the player's whole strength, so a case can
  // set it to the exact number.
  Slot({kHero, -1, -1, -1, -1});
  auto row = Row(8, -1, {kMelee}, {1});
  PopupBattleInfo& popup = Open(row);
  EXPECT_FLOAT_EQ(popup.spWarningValue, 0.2f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.player);
    hero->HeroSp = c.player;
    popup.spWarningValue = static_cast<float>(c.percent) / 100.0f;
    // Replaces the sum taken from the stage row. Only the player's side is refreshed afterwards,
    // so the value holds for the comparison.
    popup.monsterSp = c.monster;
    popup.RefreshPlayerSp();
    // Guards the setup: if anything else added strength, the cases would no longer lie on the
    // limit.
    ASSERT_EQ(popup.playerSp, c.player);
    EXPECT_EQ(popup.spWarningObj->activeSelf(), c.warn);
  }
}

TEST_F(PopupBattleInfoTest, AnEmptyArmyStopsTheStartWithAToastOutsideATutorial) {
  // No tutorial is active and the army is empty, which together lead to the toast.
  auto row = Row(9, -1, {kMelee}, {1});
  PopupBattleInfo& popup = Open(row);
  popup.startBtn->onClick.Invoke();
  auto* toast = Shown<Kestovar::PopupToastmessage>();
  ASSERT_TRUE(h.StepUntil([&] { return (toast = Shown<Kestovar::PopupToastmessage>()) != nullptr; }, 1));
  EXPECT_EQ(toast->message->text(), SharedPopups::Text("str_stage_no_entry"));
  // The refused start must leave the button usable, so the player can buy units and try again.
  EXPECT_TRUE(popup.startBtn->interactable());
  EXPECT_EQ(root.UISystem().GetUI<PageBattle>(), nullptr);
}

TEST_F(PopupBattleInfoTest, TheStartAsksWhenTheArmyOrTheSlotsAreWeakFirstMatchFirst) {
  struct Case {
    const char* name;
    // Whether the tutorial step that opens the hero gacha is cleared. Without it an owned hero
    // outside the slots does not count as idle.
    bool gate;
    std::vector<int> slots;
    // An army of 1 out of 10 counts as small and one of 5 does not. That rule applies only after
    // the first era.
    int army, maxUnit, era;
    // Text key of the expected question; an empty key means that the start goes ahead without one.
    const char* key;
  };
  // The expected order is: no slot filled while a hero is idle, then the small army, then an open
  // slot left empty while a hero is idle. The second and third cases differ only in the era: in
  // the first era the army rule is passed over, and the slot rule answers instead.
  const Case cases[] = {
      {"all slots empty and an idle hero", true, {-1, -1, -1, -1, -1}, 1, 10, 2, "str_battle_enter_desc_1"},
      {"a small army in a later era", true, {kHero2, -1, -1, -1, -1}, 1, 10, 2, "str_battle_enter_desc_3"},
      {"a small army in the first era", true, {kHero2, -1, -1, -1, -1}, 1, 10, 1, "str_battle_enter_desc_2"},
      {"an open slot empty and an idle hero",
       true,
       {kHero2, -1, -1, -1, -1},
       5,
       10,
       2,
       "str_battle_enter_desc_2"},
      {"before the gacha opens no hero is idle",
       false,
       {-1, -1, -1, -1, -1},
       1,
       10,
       2,
       "str_battle_enter_desc_3"},
      {"before the gacha opens, first era", false, {-1, -1, -1, -1, -1}, 1, 10, 1, ""},
      {"every open slot filled", true, {kHero2, kHero, -1, -1, -1}, 5, 10, 2, ""},
  };
  // Both heroes are owned, so whichever one is not in a slot is the idle one.
  OwnHero(kHero, 100);
  OwnHero(kHero2, 100);
  auto row = Row(10, -1, {kMelee}, {1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Tutorial, slots and army are set anew for each case, since the cases share one fixture and
    // the gate must not stay open from the case before.
    user().Tutorial.clear();
    if (c.gate) ClearTutorial("3");
    Slot(c.slots);
    stage().UnitList.Clear();
    Army(kMeleeUnit, c.army);
    stage().MAX_UNIT = c.maxUnit;
    stage().EraState->CurrentEra = c.era;
    PopupBattleInfo& popup = Open(row);
    // Enters at the question itself, past the button's check for an empty army.
    popup.CheckWarningPopup();
    h.Step(2);
    Kestovar::PopupMessage* message = Shown<Kestovar::PopupMessage>();
    if (std::string(c.key).empty()) {
      EXPECT_EQ(message, nullptr);
      // Without a question the start has already begun, and a locked button is its first sign.
      EXPECT_FALSE(popup.startBtn->interactable());
    } else {
      ASSERT_NE(message, nullptr);
      EXPECT_EQ(message->textTitle->text(), SharedPopups::Text("str_battle_popup_fight"));
      EXPECT_EQ(message->textMessage->text(), SharedPopups::Text(c.key));
      EXPECT_EQ(message->textYesBtn->text(), SharedPopups::Text("str_battle_popup_fight"));
      EXPECT_EQ(message->textNoBtn->text(), SharedPopups::Text("str_button_cancel"));
      EXPECT_TRUE(message->NoBtn->gameObject().activeSelf());
      // No: the popup stays for another try.
      message->NoBtn->onClick.Invoke();
      h.StepSeconds(1);
      EXPECT_EQ(Shown<Kestovar::PopupMessage>(), nullptr);
      EXPECT_TRUE(popup.startBtn->interactable());
      EXPECT_NE(Shown<PopupBattleInfo>(), nullptr);
    }
    // Closed before the next case, so each one opens the popup afresh with its button free.
    popup.Hide();
    h.StepSeconds(1);
  }
}

TEST_F(PopupBattleInfoTest, DuringATutorialTheStartGoesAtOnceEvenWithAnEmptyArmy) {
  Village();
  // An active tutorial takes precedence over the checks: the army is empty here, and outside a
  // tutorial that would end in the toast.
  tutorial->active = "2";
  auto row = Row(1, -1, {kMelee}, {1});
  PopupBattleInfo& popup = Open(row);
  popup.startBtn->onClick.Invoke();
  EXPECT_EQ(Shown<Kestovar::PopupToastmessage>(), nullptr);
  PageBattle* page = nullptr;
  // The page opens some frames after the click, so it is awaited, while the toast can be ruled out
  // at once.
  ASSERT_TRUE(h.StepUntil([&] { return (page = root.UISystem().GetUI<PageBattle>()) != nullptr; }, 2));
  EXPECT_EQ(page->stageNum, 1);
}

TEST_F(PopupBattleInfoTest, StartingLocksTheButtonHidesThePopupAndOpensTheBattleBehindAFadeThatStays) {
  Village();
  // A full army and no owned hero, so neither the toast nor a question comes between the click and
  // the start.
  Army(kMeleeUnit, 3);
  auto row = Row(2, -1, {kMelee}, {1});
  PopupBattleInfo& popup = Open(row);
  popup.startBtn->onClick.Invoke();
  // Locked within the click itself, so a second tap during the fade cannot start the battle twice.
  EXPECT_FALSE(popup.startBtn->interactable());
  PageBattle* page = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (page = root.UISystem().GetUI<PageBattle>()) != nullptr; }, 2));
  EXPECT_EQ(page->stageNum, 2);
  EXPECT_EQ(page->stageSub, -1);
  EXPECT_EQ(page->subjugation, false);
  h.StepSeconds(1);
  EXPECT_EQ(Shown<PopupBattleInfo>(), nullptr);
  auto* fade = root.UISystem().GetUI<PopupDimFadeInOut>();
  ASSERT_NE(fade, nullptr);
  // The fade must not end by its own timer; it stays up over the opening battle page.
  EXPECT_FALSE(fade->autoHide);
  // The callback that ran behind the fade is no longer held, so it cannot run again.
  EXPECT_FALSE(fade->onShowAfter);
}

// The quick variant: the same popup whose start hands over to its opener.
class PopupBattleInfoQuickTest : public PopupBattleInfoTest {
 protected:
  // Hands the popup an action to run on start. The action only counts, so a test can tell a start
  // that did not happen, happened once or was repeated.
  PopupBattleInfoQuick& OpenQuick(const std::shared_ptr<Kestovar::BattleStageData>& row) {
    PopupBattleInfoQuick* popup = nullptr;
    root.UISystem().OpenUI<PopupBattleInfoQuick>([&](PopupBattleInfoQuick& p) {
      p.Init(row, [this] { ++started; });
      popup = &p;
    });
    EXPECT_TRUE(h.StepUntil([&] { return popup != nullptr; }, 2));
    h.StepSeconds(0.6);
    return *popup;
  }
  // Row files the stage under group 1 first. Changing the group afterwards works because the table
  // holds this same object.
  std::shared_ptr<Kestovar::BattleStageData> InGroup(int group, int num, int sub) {
    auto row = Row(num, sub, {kMelee}, {1});
    row->chapter_group(group);
    return row;
  }
  int started = 0;
};

TEST_F(PopupBattleInfoQuickTest, AHiddenStageIsNumberedWithinItsChapterGroup) {
  // Added out of order, with other groups' hidden stages between them.
  auto third = InGroup(2, 12, 1);
  auto otherGroup = InGroup(1, 3, 1);
  auto first = InGroup(2, 11, 1);
  InGroup(3, 11, 2);
  auto second = InGroup(2, 11, 2);
  // A main stage of the same group, which must not take a number among the hidden ones.
  auto main = InGroup(2, 11, -1);
  PopupBattleInfoQuick& popup = OpenQuick(third);
  // Within group 2 the hidden stages run 11-1, 11-2, 12-1, so 12-1 is the third although it was
  // added first.
  EXPECT_EQ(popup.titleText->text(), "Hidden 3");
  struct Case {
    std::shared_ptr<Kestovar::BattleStageData> row;
    int expected;
  } cases[] = {{first, 1}, {second, 2}, {third, 3}, {main, 0}};
  for (const Case& c : cases) EXPECT_EQ(popup.GetSubStageIndex(*c.row), c.expected) << c.row->stage_sub();
  // A row of another group rebuilds the list for that group.
  EXPECT_EQ(popup.GetSubStageIndex(*otherGroup), 1);
  // This row is never added to the table, so it has no place in its group's list and yields 0, as
  // a main stage does.
  auto stray = std::make_shared<Kestovar::BattleStageData>();
  stray->chapter_group(1);
  stray->stage_num(99);
  stray->stage_sub(1);
  EXPECT_EQ(popup.GetSubStageIndex(*stray), 0);
}

TEST_F(PopupBattleInfoQuickTest, StartHidesThenRunsTheActionWithNoToastNoFadeAndNoPage) {
  // An empty army does not stop it.
  auto row = Row(9, -1, {kMelee}, {1});
  PopupBattleInfoQuick& popup = OpenQuick(row);
  // The quick popup has to work without a close button, so the shared code must cope with a null
  // one.
  EXPECT_EQ(popup.closeButton.get(), nullptr);
  popup.startBtn->onClick.Invoke();
  // The action runs within the click and exactly once; the popup's hiding may take longer.
  EXPECT_EQ(started, 1);
  h.StepSeconds(1);
  EXPECT_EQ(Shown<PopupBattleInfoQuick>(), nullptr);
  EXPECT_EQ(Shown<Kestovar::PopupToastmessage>(), nullptr);
  // Fade and battle page are left to the opener, so neither may even have been created.
  EXPECT_EQ(root.UISystem().GetUI<PopupDimFadeInOut>(), nullptr);
  EXPECT_EQ(root.UISystem().GetUI<PageBattle>(), nullptr);
}

TEST_F(PopupBattleInfoQuickTest, AnIdleHeroCountsBeforeTheHeroGachaOpens) {
  // The gacha's tutorial step is not cleared. The normal popup would not count this hero as idle
  // in that state, but the quick one does.
  OwnHero(kHero, 100);
  Army(kMeleeUnit, 3);
  // Matches the three units just added, so the army is full and the question can only come from
  // the idle hero.
  stage().MAX_UNIT = 3;
  auto row = Row(10, -1, {kMelee}, {1});
  PopupBattleInfoQuick& popup = OpenQuick(row);
  popup.CheckWarningPopup();
  h.Step(2);
  Kestovar::PopupMessage* message = Shown<Kestovar::PopupMessage>();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->textMessage->text(), SharedPopups::Text("str_battle_enter_desc_1"));
  // While the question is open nothing has started yet; only the yes below runs the action.
  EXPECT_EQ(started, 0);
  message->YesBtn->onClick.Invoke();
  EXPECT_EQ(started, 1);
}

TEST_F(PopupBattleInfoQuickTest, BuyingRecordsTheUnitsAndRefreshesThePopupAndThePanel) {
  Money(250);
  auto row = Row(7, -1, {kMelee}, {1});
  PopupBattleInfoQuick& popup = OpenQuick(row);
  // The quick popup also carries a unit panel, which must be initialised by the time it is open,
  // as a purchase refreshes it.
  ASSERT_TRUE(popup.unitInfo);
  EXPECT_TRUE(popup.unitInfo->initDone);
  popup.createUnitBtn->onClick.Invoke();
  // The same purchase as in the normal popup: 250 less 120 and 80.
  EXPECT_EQ(mode().Money().Value(), engine::BigInteger(50));
  ASSERT_EQ(stage().UnitList.Count(), 2);
  EXPECT_EQ(popup.unitCharList[0]->unitCountText->text(), "1");
  EXPECT_EQ(popup.createUnitPriceText->text(),
            Kestovar::Utility::CalculateMoneyToString(engine::BigInteger(0)));
  // The refresh after the purchase must keep the stage the popup was opened for.
  EXPECT_EQ(popup.stageData, row);
  // Buying must not trigger the start action.
  EXPECT_EQ(started, 0);
}

}  // namespace
