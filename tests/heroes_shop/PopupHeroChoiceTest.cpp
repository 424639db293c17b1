/*
 * Checks the popup opened for one hero and one chosen village slot: releasing, equipping,
 * levelling up and closing. Slots and card counts go into the player's data first, because the
 * popup settles its buttons while Init runs. The Popup helper opens it through the UI system and
 * waits until Init has been called. Event handlers are attached after that, whereas the opener's
 * close action is handed over with the opening itself. Results are then read from the slots, the
 * popup's texts and the recorded calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/player/SubjugationData.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroUpgrade.h"
#include "engine/ui/Button.h"
#include "heroes_shop/ItemHeroInfo.h"
#include "heroes_shop/PopupHeroChoice.h"
#include "heroes_shop/PopupHeroUpgrade.h"
#include "heroes_shop/PopupInsufficient.h"
#include "screens/HUDBottom.h"
#include "screens/PageIngame.h"
#include "tests/heroes_shop/ShopScreensFixture.h"

namespace {

class PopupHeroChoiceTest : public ShopScreensFixture {
 protected:
  PopupHeroChoiceTest() {
    HeroPopupTables();
    for (int hid : {7, 8, 9}) FighterRow(hid, 1);
  }
  SubjugationData& army() { return *mode().Subjugation(); }
  HeroData& Hero(int hid, int level, int cards) { return *OwnedHero(hid, level, cards); }
  // The Init callback writes to a local captured by reference, so the wait has to see it run
  // before this method returns.
  PopupHeroChoice& Popup(int slot, int hid, std::function<void()> onClose = {}) {
    PopupHeroChoice* loaded = nullptr;
    root.UISystem().OpenUI<PopupHeroChoice>(
        [&](PopupHeroChoice& p) {
          loaded = &p;
          p.Init(slot, hid);
        },
        std::move(onClose));
    EXPECT_TRUE(h.StepUntil([&] { return loaded != nullptr; }, 2));
    return *loaded;
  }
  static bool Shows(const engine::Ref<engine::ui::Button>& b) { return b && b->gameObject().activeSelf(); }
};

// Hero 7 stands in army slot 3 while the popup is opened for village slot 1, so the release has to
// find the hero's own slot instead of clearing the chosen one.
TEST_F(PopupHeroChoiceTest, AHeroInASubjugationSlotLeavesItWhicheverSlotThePopupWasOpenedFor) {
  Hero(7, 1, 0);
  // Index 3 needs at least 4 slots and index 1 at least 2; the asserts end the test before a write
  // could go past the end.
  ASSERT_GE(army().HeroSlot.Count(), 4);
  ASSERT_GE(stage().HeroSlot.Count(), 2);
  army().HeroSlot.Set(3, 7);
  stage().HeroSlot.Set(1, 8);
  int changes = 0;
  auto& popup = Popup(1, 7);
  popup.OnHeroChangeEvent = [&] { ++changes; };
  EXPECT_TRUE(Shows(popup.releaseBtn));
  popup.OnClickRelease();
  EXPECT_EQ(army().HeroSlot[3], -1);
  EXPECT_EQ(stage().HeroSlot[1], 8);  // the village slot's own hero stays
  EXPECT_EQ(changes, 1);
  EXPECT_NE(popup.showPhase(), Kestovar::UIBase::ShowPhase::Shown);
}

TEST_F(PopupHeroChoiceTest, AVillageHeroLeavesTheSelectedSlot) {
  Hero(8, 1, 0);
  stage().HeroSlot.Set(1, 8);
  // Hero 9 is a bystander in the army and shows that releasing hero 8 leaves other slots alone.
  army().HeroSlot.Set(0, 9);
  auto& popup = Popup(1, 8);
  popup.OnClickRelease();
  EXPECT_EQ(stage().HeroSlot[1], -1);
  EXPECT_EQ(army().HeroSlot[0], 9);
}

TEST_F(PopupHeroChoiceTest, TheButtonsAreDecidedAtInitAndKeepThatStateAfterwards) {
  struct Case {
    const char* name;
    int villageSlot, armySlot, cards;
    bool recovering, contentOpen;
    bool release, recovery, skill, secondUp;
  };
  // The popup is opened for slot 1 in every case, so a hero in slot 0 gets no release button,
  // while one in slot 1 or in the army does. The last case holds exactly the price, 10 cards of
  // 10, and that is enough for the second level-up button.
  const Case cases[] = {
      {"in the selected slot", 1, -1, 0, false, false, true, false, false, false},
      {"in another village slot", 0, -1, 12, true, true, false, true, true, true},
      {"in the subjugation army", -1, 2, 10, false, true, true, false, true, true},
  };
  bool opened = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The content is opened once and stays open for the later cases, so the case that needs it
    // closed has to come first.
    if (c.contentOpen && !opened) {
      OpenContent(10001);
      opened = true;
    }
    // The cases share one player, and a slot left filled by the case before would change which
    // buttons show.
    for (int i = 0; i < stage().HeroSlot.Count(); ++i) stage().HeroSlot.Set(i, -1);
    for (int i = 0; i < army().HeroSlot.Count(); ++i) army().HeroSlot.Set(i, -1);
    HeroData& hero = Hero(7, 1, c.cards);
    if (c.villageSlot >= 0) stage().HeroSlot.Set(c.villageSlot, 7);
    if (c.armySlot >= 0) army().HeroSlot.Set(c.armySlot, 7);
    if (c.recovering) hero.SetRecovery(hero.stats.hp / 2);
    auto& popup = Popup(1, 7);
    EXPECT_EQ(Shows(popup.releaseBtn), c.release);
    EXPECT_EQ(Shows(popup.recoveryBtn), c.recovery);
    EXPECT_EQ(Shows(popup.skillUpBtn), c.skill);
    EXPECT_EQ(Shows(popup.upgradeBtn), c.secondUp);
    EXPECT_FALSE(Shows(popup.equipBtn));
    // Later changes move none of them.
    hero.IncreaseCard(50);
    // By now the first case holds 50 cards against a price of 10, and its second level-up button
    // still has to stay hidden.
    hero.SetRecoveryNow(!c.recovering);
    EXPECT_EQ(Shows(popup.upgradeBtn), c.secondUp);
    EXPECT_EQ(Shows(popup.recoveryBtn), c.recovery);
    // The hide gets a second to finish, so that the next case opens the popup afresh and Init
    // decides the buttons again.
    popup.Hide();
    h.StepSeconds(1);
  }
}

TEST_F(PopupHeroChoiceTest, TheCardRowFollowsLevelChangesOnly) {
  HeroData& hero = Hero(7, 1, 4);
  stage().HeroSlot.Set(0, 7);
  auto& popup = Popup(0, 7);
  EXPECT_EQ(TextOf(popup.upBtnCardText), "4/10");
  EXPECT_TRUE(popup.upBtn->interactable());
  hero.IncreaseCard(30);
  EXPECT_EQ(TextOf(popup.upBtnCardText), "4/10");  // card gains while open do not reach it
  // The hero now holds 34 cards, well over the price of 10, but the dot belongs to the same row
  // and waits for a level change too.
  EXPECT_FALSE(On(popup.upRedDot.get()));
  // The level change makes the row read both numbers again: the cards gained earlier appear now,
  // less those the level-up spent, against the next price of 15.
  hero.IncreaseLevel(1);
  EXPECT_EQ(TextOf(popup.upBtnCardText), std::to_string(hero.CardCount) + "/15");
  hero.IncreaseLevel(1);
  // The highest level: the held cards over 0, no level-up and no dot.
  EXPECT_EQ(TextOf(popup.upBtnCardText), std::to_string(hero.CardCount) + "/0");
  EXPECT_FALSE(popup.upBtn->interactable());
  EXPECT_FALSE(On(popup.upRedDot.get()));
}

TEST_F(PopupHeroChoiceTest, TheSecondLevelUpButtonGoesThroughTheSameChecks) {
  HeroData& hero = Hero(7, 3, 40);
  auto& top = Popup(0, 7);
  // Invoking onClick runs the handler whether or not the button is showing, so the refusal has to
  // come from the checks behind it. Even 40 cards buy nothing at level 3.
  top.upgradeBtn->onClick.Invoke();  // no next level: nothing opens
  // Opening a popup takes some steps, so a few are run before claiming that none opened.
  h.Step(3);
  EXPECT_EQ(Shown<PopupHeroUpgrade>(), nullptr);
  EXPECT_EQ(Shown<PopupInsufficient>(), nullptr);
  top.Hide();
  h.StepSeconds(1);

  Hero(7, 1, 4);
  auto& popup = Popup(0, 7);
  popup.upgradeBtn->onClick.Invoke();  // too few cards: the shortfall
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupInsufficient>() != nullptr; }, 3));
  EXPECT_EQ(Shown<PopupHeroUpgrade>(), nullptr);
  (void)hero;
}

TEST_F(PopupHeroChoiceTest, ALevelUpShowsItsGainAndTellsTheOpener) {
  // The 12 cards cover the price of 10, and the row afterwards shows what is left against 15.
  HeroData& hero = Hero(7, 1, 12);
  stage().HeroSlot.Set(0, 7);
  int changes = 0;
  auto& popup = Popup(0, 7);
  popup.OnHeroChangeEvent = [&] { ++changes; };
  popup.upBtn->onClick.Invoke();
  ASSERT_TRUE(h.StepUntil([&] { return Shown<PopupHeroUpgrade>() != nullptr; }, 3));
  h.StepSeconds(3);
  Shown<PopupHeroUpgrade>()->OnClickOkBtn();
  // The gain and the opener's count are read once the level-up popup has gone, with two more steps
  // for whatever follows its close.
  ASSERT_TRUE(h.StepUntil([&] { return Shown<PopupHeroUpgrade>() == nullptr; }, 5));
  h.Step(2);
  EXPECT_EQ(hero.Level, 2);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(On(popup.upgradeObjectList[0].get()));
  EXPECT_EQ(TextOf(popup.upBtnCardText), std::to_string(hero.CardCount) + "/15");
  EXPECT_NE(TextOf(popup.heroInfo->atkText).find("(+"), std::string::npos);
}

TEST_F(PopupHeroChoiceTest, EquipFillsTheSelectedSlotAndRunsItsActionOnce) {
  Hero(7, 1, 0);
  stage().HeroSlot.Set(0, 7);
  int equips = 0;
  auto& popup = Popup(2, 7);
  popup.OnEquipEvent = [&] { ++equips; };
  // Equipping moves the hero: slot 2 receives it and slot 0 goes back to -1, so it never stands in
  // two village slots.
  popup.OnClickEquip();
  EXPECT_EQ(stage().HeroSlot[2], 7);
  EXPECT_EQ(stage().HeroSlot[0], -1);
  EXPECT_EQ(equips, 1);
  // The stored action is empty after its run, so a second equip could not call it again.
  EXPECT_FALSE(popup.OnEquipEvent);
}

TEST_F(PopupHeroChoiceTest, ThePagerSideMakesRoomAndTheOpenersCloseWaitsForTheEndOfTheHide) {
  HUDBottom& bottom = Open<HUDBottom>();
  bottom.uiState = static_cast<int>(HUDBottom::BottomUIState::InGame);
  bottom.SetSideBtnVisible(true);
  PageIngame* page = bottom.IngameUI();
  ASSERT_NE(page, nullptr);
  page->ShowSideUI(true);
  ASSERT_TRUE(On(bottom.sideBtnParent.get()));
  ASSERT_TRUE(On(page->sideUI.get()));

  Hero(7, 1, 0);
  stage().HeroSlot.Set(0, 7);
  std::vector<std::string> seen;
  auto& popup = Popup(0, 7, [&] {
    // Both side states are read when the close action runs, not when it is created, so the text
    // records whether the sides were back by then.
    seen.push_back(std::string("close, side ") + (On(bottom.sideBtnParent.get()) ? "on" : "off") +
                   (On(page->sideUI.get()) ? " on" : " off"));
  });
  h.StepSeconds(1);
  EXPECT_FALSE(On(bottom.sideBtnParent.get()));
  EXPECT_FALSE(On(page->sideUI.get()));

  popup.OnClickRelease();
  // The popup leaves the open list at once; the opener hears of the close only after the hide.
  const auto open = root.UISystem().openPopupList();
  EXPECT_EQ(std::find(open.begin(), open.end(), &popup), open.end());
  EXPECT_TRUE(seen.empty());
  // Right after the tap the sides are still off. They have to return before the opener's action
  // runs, which is why the recorded text ends in "on on".
  EXPECT_FALSE(On(bottom.sideBtnParent.get()));
  h.StepSeconds(1);
  EXPECT_FALSE(popup.gameObject().activeSelf());
  EXPECT_EQ(seen, (std::vector<std::string>{"close, side on on"}));
}

}  // namespace
