/*
 * Checks that the widgets showing a hero (card, character slot, icon and the sorted card group)
 * follow the hero's data. A test puts heroes into the tables and the player's data, builds the
 * red-dot model where it needs one, builds a widget under a shared holder and calls its Init. It
 * then changes the hero through its properties and expects the widget to have followed without
 * another Init. Hero rows must exist before the red-dot model is created and before Init looks
 * them up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Utility.h"
#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroUpgrade.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "heroes_shop/HeroIcon.h"
#include "heroes_shop/ItemCardHero.h"
#include "heroes_shop/ItemHeroCharacter.h"
#include "heroes_shop/ItemHeroMenuGroup.h"
#include "heroes_shop/PopupHeroInfo.h"
#include "progression/GameNotificationSystem.h"
#include "tests/heroes_shop/ShopScreensFixture.h"
#include "ui/widgets/ProgressText.h"
#include "ui/widgets/SwitchButton.h"

namespace {

using Category = NotificationCategory;

// Every widget here is built under one holder on the UI root, so several cards can follow the same
// hero within a test.
class HeroCardsTest : public ShopScreensFixture {
 protected:
  HeroCardsTest() {
    Text("str_lv1", "Lv.");
    Text("str_upgrade_count", "Left {0}");
    Text("str_max", "MAX");
    Define("upgrade_default_value", 10);
    Define("hero_hp_recovery_defult_time", 600);
    // A level's row holds the cards needed to reach it: 5 * 2 = 10 for level 2 and 5 * 3 = 15 for
    // level 3. There is no row for level 4, which makes 3 the highest level. The expected "4/10",
    // "16/15" and "7/0" rest on these rows.
    for (int level = 2; level <= 3; ++level) {
      auto row = std::make_shared<Kestovar::HeroUpgradeData>();
      row->level(level);
      row->need_card(5 * level);
      AddRow<Kestovar::HeroUpgrade>(row, std::to_string(level));
    }
    holder = engine::GameObject::CreateUI("Holder", &uiRoot->transform());
  }
  // Adds the hero's table row only if it is absent, so a second call for the same hid keeps the
  // first grade and ignores the one passed. Level, cards and lock go to the player's own record on
  // each call. The table is fetched again after HeroRow because the first lookup may have found no
  // table at all.
  HeroData& Hero(int hid, int grade, int level = 1, int cards = 0, bool locked = false) {
    auto table = Kestovar::PlayerContext::Table<Kestovar::HeroBasic>();
    if (!table || !table->GetData(hid)) HeroRow(hid, grade);
    auto row = Kestovar::PlayerContext::Table<Kestovar::HeroBasic>()->GetData(hid);
    row->hp(1000);
    row->atk(100);
    return *OwnedHero(hid, level, cards, locked);
  }
  // The red-dot model over the heroes made so far.
  void Notifications() { root.GameNotification().Create(); }
  // Reads the model that Notifications() builds, so call that first, after the heroes have been
  // made.
  GameNotificationSystem::NotificationData* Entry(Category c, int hid) {
    return root.GameNotification().GetData(c, hid, -1);
  }
  ItemCardHero& Card() { return ItemCardHero::Build(*holder, "Card"); }
  // The card count as read, without its colours.
  static std::string CardText(const ItemCardHero& card) {
    // A missing label gives a readable mismatch instead of a crash.
    if (!card.cardText || !card.cardText->text) return "<none>";
    std::string plain;
    bool inTag = false;
    for (char ch : card.cardText->text->text()) {
      // The opening bracket is noted before the character is appended and the closing one after,
      // so neither bracket gets into the result: "<b>4</b>/10" becomes "4/10".
      if (ch == '<') inTag = true;
      if (!inTag) plain += ch;
      if (ch == '>') inTag = false;
    }
    return plain;
  }
  static bool Dot(const ItemCardHero& card) { return card.reddot && card.reddot->activeSelf(); }
  // The active string is set before the property, so whatever wakes on the property's change
  // already reads the new tutorial state.
  void Tutorial(bool on) {
    tutorial->active = on ? "5" : "";
    tutorial->IsActiveTutoProperty.Value(on);
  }

  engine::Ref<engine::GameObject> holder;
};

// Hero 1 has 2 of the 10 cards it needs and hero 2 has 12, so only hero 2 has a level-up dot. A
// card that lights its dot for the new-hero mark switches that mark off, while a dot already lit
// for the level-up leaves it on for later.
TEST_F(HeroCardsTest, TheNewHeroDotShowsOnceUnlessTheLevelUpDotIsAlreadyOn) {
  Hero(1, 1, 1, 2);   // short of cards
  Hero(2, 1, 1, 12);  // can level up
  Notifications();
  Entry(Category::NewHero, 1)->on.Value(true);
  Entry(Category::NewHero, 2)->on.Value(true);
  ItemCardHero& fresh = Card();
  fresh.Init(1, true, true);
  EXPECT_TRUE(Dot(fresh));
  EXPECT_FALSE(Entry(Category::NewHero, 1)->on.Value());
  ItemCardHero& other = Card();
  other.Init(1, true, true);
  EXPECT_FALSE(Dot(other)) << "the mark was consumed by the first card";

  ItemCardHero& ready = Card();
  ready.Init(2, true, true);
  EXPECT_TRUE(Dot(ready));
  EXPECT_TRUE(Entry(Category::HeroOnChange, 2)->on.Value());
  EXPECT_TRUE(Entry(Category::NewHero, 2)->on.Value()) << "a card whose dot is on keeps the new-hero mark";
}

TEST_F(HeroCardsTest, NoDotWhileATutorialRunsAndTheLevelUpDotIsReEvaluatedAfter) {
  HeroData& hero = Hero(1, 1, 1, 12);
  Notifications();
  Tutorial(true);
  ItemCardHero& card = Card();
  card.Init(1, true, true);
  EXPECT_FALSE(Dot(card));
  // A card change is another path that evaluates the dot, and it has to respect the running
  // tutorial as Init does.
  hero.IncreaseCard(1);
  EXPECT_FALSE(Dot(card));
  // The entry is switched off by hand so that finding it on again proves a fresh evaluation at the
  // tutorial's end, not a leftover value.
  Entry(Category::HeroOnChange, 1)->on.Value(false);
  Tutorial(false);
  EXPECT_TRUE(Dot(card));
  EXPECT_TRUE(Entry(Category::HeroOnChange, 1)->on.Value());
}

TEST_F(HeroCardsTest, TheCardRowFollowsTheNextLevelAndStopsAtTheHighest) {
  struct Case {
    int level, cards;
    std::string text;
    float max, value;
    bool full;
  };
  // The text shows the raw count over the next level's need, while the bar clamps its value to
  // that need: 16 cards at level 2 read "16/15" with the bar at 15. At the highest level the need
  // is 0, and the full effect stays off although 7 is more than 0.
  const Case cases[] = {
      {1, 4, "4/10", 10, 4, false},
      {1, 10, "10/10", 10, 10, true},
      {2, 16, "16/15", 15, 15, true},  // the bar stops at its end
      {3, 7, "7/0", 0, 0, false},      // the highest level
  };
  for (const Case& c : cases) {
    // The trace number joins both inputs, so level 2 with 16 cards shows as 216.
    SCOPED_TRACE(c.level * 100 + c.cards);
    Hero(1, 1, c.level, c.cards);
    Notifications();
    ItemCardHero& card = Card();
    card.Init(1, true, true);
    EXPECT_EQ(CardText(card), c.text);
    EXPECT_FLOAT_EQ(card.cardSlider->maxValue(), c.max);
    EXPECT_FLOAT_EQ(card.cardSlider->value(), c.value);
    EXPECT_EQ(card.cardMaxEfc->activeSelf(), c.full);
    if (c.level == 3) {
      // A card change at the highest level leaves the level-up entry alone.
      auto* entry = Entry(Category::HeroOnChange, 1);
      entry->on.Value(true);
      card.OnChangeCardCount(8);
      EXPECT_EQ(CardText(card), "8/0");
      EXPECT_TRUE(entry->on.Value());
    }
    EXPECT_EQ(TextOf(card.levelText), std::to_string(c.level));
  }
  // Without the card flag the row is hidden.
  ItemCardHero& plain = Card();
  // The second argument picks the portrait: false shows the whole image and hides the other one.
  plain.Init(1, false, false);
  EXPECT_FALSE(plain.cardObj->activeSelf());
  EXPECT_TRUE(plain.heroWholeImage->gameObject().activeSelf());
  EXPECT_FALSE(plain.heroImage->gameObject().activeSelf());
}

// The slot is first filled with a hero, a hit point row and a tap action, so that Init(-1) has
// something to clear. It drops the subscriptions and the action, which is why SetSlotClickEvent
// has to be called after Init.
TEST_F(HeroCardsTest, TheEmptySlotMakesNoSubscriptionAndTapsWaitForAnAction) {
  Hero(1, 1);
  ItemCardHero& card = Card();
  card.Init(1, true, true);
  card.SetHp();
  int taps = 0;
  card.SetSlotClickEvent([&] { ++taps; });
  card.Init(-1, true, true);
  EXPECT_TRUE(card.emptySlotBtn->gameObject().activeSelf());
  EXPECT_FALSE(card.lockObj->activeSelf());
  EXPECT_FALSE(card.hpObj->activeSelf());
  EXPECT_EQ(card.disposables.Count(), 0);
  EXPECT_EQ(card.GetIdx(), -1);
  card.emptySlotBtn->onClick.Invoke();
  EXPECT_EQ(taps, 0);
  card.SetSlotClickEvent([&] { ++taps; });
  card.emptySlotBtn->onClick.Invoke();
  EXPECT_EQ(taps, 1);
}

TEST_F(HeroCardsTest, UnlockingAShownHeroRefreshesTheCardAndKeepsItsTap) {
  HeroData& hero = Hero(1, 1, 1, 0, true);
  ItemCardHero& card = Card();
  card.Init(1, false, true);
  int taps = 0;
  card.SetSlotClickEvent([&] { ++taps; });
  EXPECT_TRUE(card.IsLock());
  EXPECT_TRUE(card.lockObj->activeSelf());
  card.lockBtn->onClick.Invoke();  // a locked card passes its taps on
  EXPECT_EQ(taps, 1);
  // Changing the lock refreshes the card from inside its own subscription. Unlike a new Init for
  // an empty slot, this refresh must keep the tap action and the portrait choice, and it must
  // leave the card subscribed.
  hero.IsLockProperty.Value(false);
  EXPECT_FALSE(card.IsLock());
  EXPECT_FALSE(card.lockObj->activeSelf());
  EXPECT_TRUE(card.heroWholeImage->gameObject().activeSelf()) << "the portrait kind stays";
  card.normalBtn->onClick.Invoke();
  EXPECT_EQ(taps, 2);
  // The refreshed card still follows the hero.
  hero.IncreaseCard(3);
  EXPECT_EQ(CardText(card), "3/10");
}

TEST_F(HeroCardsTest, TheHitPointRowShowsTheRecoveryTimeLeftOrAFullBar) {
  HeroData& hero = Hero(1, 1);
  ItemCardHero& card = Card();
  card.Init(1, true, false);
  card.SetHp();
  EXPECT_TRUE(card.hpObj->activeSelf());
  EXPECT_FLOAT_EQ(card.hpSlider->value(), 1);
  EXPECT_FALSE(card.hpText->gameObject().activeSelf());
  // At a quarter of its hit points the hero is recovering, so the row switches from a full bar
  // without text to a partial bar with the time left.
  hero.SetRecovery(hero.stats.hp / 4);
  card.SetHp();
  EXPECT_NEAR(card.hpSlider->value(), hero.CurHp / hero.stats.hp, 1e-4);
  EXPECT_TRUE(card.hpText->gameObject().activeSelf());
  // The time left is cut to whole seconds, as the label is expected to show it.
  const int left = static_cast<int>((hero.recoveryTime - TimeSystem::GetCurTime()).TotalSeconds());
  EXPECT_EQ(TextOf(card.hpText), Kestovar::Utility::GetTimeStringFormattingShort(left));
}

class HeroMenuGroupTest : public HeroCardsTest {
 protected:
  ItemHeroMenuGroup& Group() { return ItemHeroMenuGroup::Build(*holder, "Group", 1000, 5); }
  // Gives the heroes in list order. Pooled cards that are switched off are skipped, because the
  // group keeps them in heroIconList.
  static std::vector<int> ShownHeroes(const ItemHeroMenuGroup& group) {
    std::vector<int> shown;
    for (const auto& card : group.heroIconList)
      if (card && card->gameObject().activeSelf()) shown.push_back(card->GetIdx());
    return shown;
  }
};

TEST_F(HeroMenuGroupTest, CardsSortByGradeEitherWayAndByIndexWithinAGrade) {
  Hero(5, 1);
  Hero(2, 3);
  Hero(9, 2);
  Hero(1, 1);
  Hero(7, 3);
  ItemHeroMenuGroup& group = Group();
  group.Init({5, 2, 9, 1, 7});
  // Grade 3 holds 2 and 7, grade 2 holds 9, and grade 1 holds 1 and 5. The index rises within a
  // grade in both directions, so the ascending order below is 1, 5, 9, 2, 7 and not the plain
  // reverse 5, 1, 9, 7, 2.
  EXPECT_EQ(ShownHeroes(group), (std::vector<int>{2, 7, 9, 1, 5}));
  group.sortBtn->OnClickSwitch();
  EXPECT_TRUE(group.sortAsc);
  EXPECT_EQ(ShownHeroes(group), (std::vector<int>{1, 5, 9, 2, 7}));
  // A new Init sets the order back to highest first and the switch off.
  group.Init({5, 2, 9, 1, 7});
  EXPECT_FALSE(group.sortBtn->IsOn());
  EXPECT_EQ(ShownHeroes(group), (std::vector<int>{2, 7, 9, 1, 5}));
  ASSERT_NE(group.GetHeroItem(9), nullptr);
  EXPECT_EQ(group.GetHeroItem(9), &group.heroIconList[2]->gameObject());
  EXPECT_EQ(group.GetHeroItemPos().size(), 5u);
}

TEST_F(HeroMenuGroupTest, AShorterListHidesTheSurplusCardsAndATapOpensTheHero) {
  Hero(1, 1);
  Hero(2, 2, 1, 0, true);
  Hero(3, 3);
  ItemHeroMenuGroup& group = Group();
  group.Init({1, 2, 3});
  // Raw pointers to the first three cards, kept to prove that the shorter Init reuses the same
  // objects. The list stays at three entries, and the two surplus cards are only hidden, which
  // also takes them out of GetHeroItem and GetHeroItemPos.
  const std::vector<ItemCardHero*> pool{group.heroIconList[0].get(), group.heroIconList[1].get(),
                                        group.heroIconList[2].get()};
  group.Init({1});
  ASSERT_EQ(group.heroIconList.size(), 3u);
  for (std::size_t i = 0; i < pool.size(); ++i) EXPECT_EQ(group.heroIconList[i].get(), pool[i]);
  EXPECT_EQ(ShownHeroes(group), std::vector<int>{1});
  EXPECT_EQ(group.GetHeroItem(3), nullptr);
  EXPECT_EQ(group.GetHeroItemPos().size(), 1u);

  group.Init({2});  // a locked hero's card opens its information too
  // The card's own object is a button (a tutorial pointing at the card taps it).
  ASSERT_NE(group.GetHeroItem(2)->GetComponent<engine::ui::Button>(), nullptr);
  group.GetHeroItem(2)->GetComponent<engine::ui::Button>()->onClick.Invoke();
  ASSERT_TRUE(h.StepUntil([&] { return Shown<PopupHeroInfo>() != nullptr; }, 3));
  // The popup opens for a locked hero, but its upgrade button cannot be used.
  EXPECT_FALSE(Shown<PopupHeroInfo>()->upBtn->interactable());
}

TEST_F(HeroCardsTest, ALockedCharacterIgnoresTapsAndShowsItsGradesBackground) {
  HeroData& hero = Hero(1, 2, 2, 4, true);
  auto atlas = std::make_shared<engine::SpriteAtlas>();
  // All three backgrounds are in the atlas, so a wrong choice shows up as a wrong name and not as
  // a missing sprite. The hero's grade 2 must pick the Rare one.
  for (const char* name : {"Dynamic_HeroBack_Normal", "Dynamic_HeroBack_Rare", "Dynamic_HeroBack_Unique"}) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    atlas->Add(sprite);
  }
  config->DynamicAtlas = atlas;
  ItemHeroCharacter& item = ItemHeroCharacter::Build(*holder, "Character");
  item.Init(1, true);
  int taps = 0;
  item.SetSlotClickEvent([&] { ++taps; });
  // A locked character swallows the tap, whereas a locked ItemCardHero passes it on. The action
  // stays set, so the same button works once the hero is unlocked.
  item.normalBtn->onClick.Invoke();
  EXPECT_EQ(taps, 0);
  EXPECT_TRUE(item.lockObj->activeSelf());
  EXPECT_EQ(TextOf(item.levelText), "Lv. 2");
  ASSERT_NE(item.heroBackImage->sprite(), nullptr);
  EXPECT_EQ(item.heroBackImage->sprite()->name, "Dynamic_HeroBack_Rare");
  hero.IsLockProperty.Value(false);
  item.normalBtn->onClick.Invoke();
  EXPECT_EQ(taps, 1);
  hero.LevelProperty.Value(3);
  EXPECT_EQ(TextOf(item.levelText), "Lv. 3");
}

TEST_F(HeroCardsTest, TheIconShowsTheLockWhileTheHeroIsNotOwned) {
  HeroData& hero = Hero(1, 3, 1, 0, true);
  HeroIcon& icon = HeroIcon::Build(*holder, "Icon");
  // Init takes the table row, not the player's record, so the icon can show a hero that is not
  // owned yet. It still follows that hero's lock afterwards: unlocking blanks the percentage
  // without another Init.
  icon.Init(*Kestovar::PlayerContext::Table<Kestovar::HeroBasic>()->GetData(1));
  EXPECT_TRUE(icon.lockObj->activeSelf());
  EXPECT_EQ(TextOf(icon.appear), "0%");
  hero.IsLockProperty.Value(false);
  EXPECT_FALSE(icon.lockObj->activeSelf());
  EXPECT_EQ(TextOf(icon.appear), "");
}

}  // namespace
