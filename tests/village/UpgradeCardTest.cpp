/*
 * Drives one upgrade card on the fixture's stage: a test sets gold, levels or table rows, then
 * reads the card's fields, its shown objects and the toasts, sounds and events that a press
 * leaves. The card hears level changes by itself, so many tests move the line's level without
 * touching the card. Three separate things can stop an upgrade: a closed barracks, the limit of
 * the researched units and the end of the table. Lack of gold is different, as it is told only
 * when the button is pressed.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/effects/BarracksLvUpEffect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "tests/village/CardFixture.h"
#include "ui/widgets/ButtonPressed.h"

// The upgrade card: the line's level and next price, the limit the researched units set, the press
// that buys a level, and the tutorial's form that follows the gold alone.

namespace {

class UpgradeCardTest : public CardFixture {
 protected:
  // The order counts: the stage first, then the board that holds the card, and Set last, because
  // it fills the card from the stage's data for that line.
  ItemCardButtonUpgrade& Card(int line = 1) {
    LaidOutStage();
    BuildBoard();
    upgradeCard->Set(line);
    return *upgradeCard;
  }
  // Writes the level property directly, so no gold is spent and no press is involved, yet a card
  // that follows the line is still told.
  void Level(int line, int level) { stage().UpgradeData->GetLevelProperty(line)->Value(level); }
  // A button can be hidden or merely not interactable, so both are asked. activeSelf looks at the
  // button's own switch and not at its parents.
  bool Pressable(ItemCardButtonUpgrade& card) {
    return card.upBtn->gameObject().activeSelf() && card.upBtn->Interactable();
  }
};

// The row for level 6 is added after the one for level 10, so the last row gives 6 although 10 is
// the highest level in the table.
TEST_F(UpgradeCardTest, TheMaximumIsTheLevelOfTheTablesLastRowWhateverCameBefore) {
  UpgradeRow(10, 900);
  UpgradeRow(6, 500);
  ItemCardButtonUpgrade& card = Card();
  EXPECT_EQ(card.maxLevel, 6);
  EXPECT_EQ(card.levelSlider->maxValue(), 6);
}

TEST_F(UpgradeCardTest, TheLinesResearchedUnitsLimitItsLevelUntilAStrongerOneIsResearched) {
  ItemCardButtonUpgrade& card = Card();
  // The card is not Set between the steps; the level change alone updates it. Unit 1101 lets the
  // line reach level 3, so the limit shows at 3 and not at 2.
  struct Step {
    int level;
    bool limit;
  } steps[] = {{1, false}, {2, false}, {3, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.level);
    Level(1, s.level);
    EXPECT_EQ(card.isLimit, s.limit);
    EXPECT_EQ(Shown(card.limitObj), s.limit);
    EXPECT_EQ(Pressable(card), !s.limit);
    EXPECT_EQ(card.levelText->text(), "Lv." + std::to_string(s.level));
  }
  // Unit 1102 allows five levels; the card sees it at its next Set or level change.
  UnitRow(1102)->barracks_upgrade_max_level(5);
  stage().UpgradeData->ResearchComplete(1102);
  EXPECT_TRUE(card.isLimit);
  card.Set(1);
  EXPECT_FALSE(card.isLimit);
  EXPECT_TRUE(Pressable(card));
}

TEST_F(UpgradeCardTest, AShortageOfGoldLeavesTheButtonPressableAndThePressSaysSoSilently) {
  // One gold below the price of 120 for level 2.
  SetMoney(119);
  ItemCardButtonUpgrade& card = Card();
  EXPECT_EQ(card.price, engine::BigInteger(120));
  EXPECT_EQ(card.priceText->text(), "120");
  EXPECT_TRUE(Pressable(card));
  // Drops what was played while the board was set up, so that an empty list afterwards speaks for
  // the press alone.
  sound->played.clear();
  card.OnClickUpgrade();
  EXPECT_EQ(Toast(), "str_gold_lack_toast");
  EXPECT_TRUE(sound->played.empty());
  EXPECT_EQ(stage().UpgradeData->GetLevel(1), 1);
  EXPECT_EQ(Money(), engine::BigInteger(119));
}

TEST_F(UpgradeCardTest, APressPaysTheNextLevelRaisesTheLineAndShowsItAtTheBarracks) {
  SetMoney(120);
  ItemCardButtonUpgrade& card = Card();
  // Emptied so that the single update counted below comes from the press.
  notifications->updates.clear();
  // No main stage recorded yet.
  stage().MainHighStage = nullptr;
  card.OnClickUpgrade();
  EXPECT_EQ(Money(), engine::BigInteger(0));
  EXPECT_EQ(stage().UpgradeData->GetLevel(1), 2);
  // The card follows: the next price is level 3's.
  EXPECT_EQ(card.price, engine::BigInteger(200));
  // Picks out the last upgrade event, passing over others. Its arguments are then checked by
  // position as well as by name, so their order is part of what is tested.
  const RecordingAnalytics::Sent* found = nullptr;
  for (const auto& e : *events)
    if (e.name == "m_unit_upgrade") found = &e;
  ASSERT_NE(found, nullptr);
  const auto& sent = *found;
  ASSERT_EQ(sent.args.size(), 3u);
  // No stage is recorded yet: stage 0.
  EXPECT_EQ(sent.args[0]._key, "stage");
  EXPECT_EQ(sent.Param("stage"), "0");
  EXPECT_EQ(sent.args[1]._key, "unit_type");
  EXPECT_EQ(sent.Param("unit_type"), "1");
  EXPECT_EQ(sent.args[2]._key, "lv");
  EXPECT_EQ(sent.Param("lv"), "2");
  EXPECT_EQ(notifications->Count(Category::UnitUpgrade), 1);
  BarracksLvUpEffect* effect = nullptr;
  ASSERT_TRUE(
      h.StepUntil([&] { return (effect = engine::FindObjectOfType<BarracksLvUpEffect>()) != nullptr; }, 1));
  // Gives the effect one frame after it appears to fill in its text.
  h.Step(1);
  ASSERT_TRUE(effect->text);
  EXPECT_EQ(effect->text->text(), "str_atk_up\nstr_hp_up");
}

TEST_F(UpgradeCardTest, TheLastLevelHidesTheButtonAndShowsTheMaximum) {
  ItemCardButtonUpgrade& card = Card();
  // Moves the researched unit's limit out of the way to 10, so that at level 5 it is the end of
  // the table that stops the card.
  UnitRow(1101)->barracks_upgrade_max_level(10);
  Level(1, 5);
  EXPECT_TRUE(card.isMaxLevel);
  // IsLock is true at the maximum as well, not just for a closed barracks.
  EXPECT_TRUE(card.IsLock());
  EXPECT_FALSE(card.upBtn->gameObject().activeSelf());
  EXPECT_TRUE(Shown(card.maxObj));
  EXPECT_FALSE(Shown(card.limitObj));
  EXPECT_EQ(card.levelSlider->value(), 5);
}

TEST_F(UpgradeCardTest, AMissingNextRowStandsTheLineAtItsMaximumWithAWarning) {
  UnitRow(1101)->barracks_upgrade_max_level(10);
  ItemCardButtonUpgrade& card = Card();
  auto table = tables->GetTable<Kestovar::BarracksUpgrade>();
  auto rows = table->DataList();
  auto keys = table->FirstKey();
  // Index 2 holds the row for level 3, the one a line at level 2 needs next. The key list runs
  // parallel to the rows, so it loses the same position, and Load runs after both lists are back
  // in the table.
  rows.erase(rows.begin() + 2);
  keys.erase(keys.begin() + 2);
  table->DataList(rows);
  table->FirstKey(keys);
  tables->Load();
  // Counted after the setup, so the comparison sees only warnings that the level change brings.
  const int warnings = h.CountLogs(engine::LogType::Warning);
  Level(1, 2);
  EXPECT_GT(h.CountLogs(engine::LogType::Warning), warnings);
  EXPECT_TRUE(card.isMaxLevel);
  EXPECT_FALSE(card.upBtn->gameObject().activeSelf());
}

TEST_F(UpgradeCardTest, TutorialModeFollowsTheGoldAloneAndLooksAgainTwoFramesLater) {
  SetMoney(100);
  ItemCardButtonUpgrade& card = Card();
  Level(1, 3);
  // The limit stays in force throughout, so a pressable button below can come only from the
  // tutorial mode.
  ASSERT_TRUE(card.isLimit);
  card.TutorialDisableCheck(true);
  // Level 4 costs 300.
  EXPECT_FALSE(card.upBtn->Interactable());
  SetMoney(300);
  EXPECT_TRUE(card.upBtn->Interactable());
  // Whatever set the button meanwhile, two frames on the gold decides again.
  card.TutorialDisableCheck(true);
  card.upBtn->Interactable(false);
  h.Step(2);
  EXPECT_TRUE(card.upBtn->Interactable());
  // Leaving the mode puts the limit back in charge: the button goes off with 300 gold in hand, and
  // even 1000 does not bring it back.
  card.TutorialDisableCheck(false);
  EXPECT_FALSE(card.upBtn->Interactable());
  SetMoney(1000);
  EXPECT_FALSE(card.upBtn->Interactable());
}

TEST_F(UpgradeCardTest, AHiddenCardFollowsTheLevelAgainOnlyAfterItsNextSet) {
  ItemCardButtonUpgrade& card = Card();
  // Switching the card off ends its following of the level, and switching it on does not resume
  // it. The text therefore stays at Lv.1 until Set reads level 2.
  card.gameObject().SetActive(false);
  card.gameObject().SetActive(true);
  Level(1, 2);
  EXPECT_EQ(card.levelText->text(), "Lv.1");
  card.Set(1);
  EXPECT_EQ(card.levelText->text(), "Lv.2");
}

TEST_F(UpgradeCardTest, AClosedBarracksCoversTheCardAndItsTapSaysSo) {
  ItemCardButtonUpgrade& card = Card(2);
  EXPECT_TRUE(Shown(card.lockObj));
  EXPECT_TRUE(card.IsLock());
  card.OnClickLock();
  EXPECT_EQ(Toast(), "str_barracks_open_toast");
}

}  // namespace
