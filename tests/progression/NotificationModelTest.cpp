/*
 * Checks the notification model from both ends: how its entries are made and switched, and how
 * three kinds of badge display them. Create builds the entries from the player's state at that
 * moment and subscribes to later changes, so tests prepare heroes, tables and free times before
 * calling it. UpdateNotification evaluates one category again, while tests of badges set entries
 * directly through Entry. Create may run again, after which badges have to follow the newly made
 * entries.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/player/HeroData.h"
#include "data/player/ItemData.h"
#include "data/player/StageClearData.h"
#include "data/tables/ContentsOpen.h"
#include "data/tables/HeroUpgrade.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "heroes_shop/BoostSystem.h"
#include "heroes_shop/ShopSystem.h"
#include "progression/GameNotificationRegister.h"
#include "tests/support/PlayerFixture.h"

// The red-dot model's entries, rules and subscriptions, and the badges that show it, rebuilds
// included.

namespace {

class NotificationModelTest : public PlayerFixture {
 protected:
  GameNotificationSystem& model() { return root.GameNotification(); }
  // Looks the entry up on each call, so after a second Create it yields the new one. An entry that
  // does not exist would be dereferenced as null.
  engine::rx::ReactiveProperty<bool>& Entry(Category category, int target) {
    return model().GetData(category, target, -1)->on;
  }
  // Makes a hero at level 1, so its next step is the level 2 row of the upgrade table.
  void Hero(int idx, int cards, bool locked = false) {
    stage().HeroState[idx] =
        std::make_shared<HeroData>(idx, 1, cards, 0, 0, locked, HeroData::TierList{}, HeroData::TierList{},
                                   HeroData::TierList{}, std::vector<int>{}, std::vector<bool>{});
  }
  // Adds a row that opens the content at stage 1 together with the record of that stage as
  // cleared, so the content counts as open.
  void OpenContent(int idx) {
    auto open = std::make_shared<Kestovar::ContentsOpenData>();
    open->idx(idx);
    open->stage(1);
    open->value(0);
    AddRow<Kestovar::ContentsOpen>(open, std::to_string(idx));
    stage().stageState.Add({1, -1}, std::make_shared<StageClearData>(1, -1, true, 0));
  }
  void Tutorial(bool running) {
    // The string has to be set first: badges react to the property on the next line.
    tutorial->active = running ? "5" : "";
    root.TutorialSystem().IsActiveTutoProperty.Value(running);
  }
  // The settings run inside the template's builder, before the badge is finished, so awakeRegit
  // and the categories are already set when it decides whether to bind. Each call registers the
  // path again with its own settings.
  template <class T>
  T& Build(std::function<void(T&)> settings) {
    h.catalog().RegisterTemplate("Test/Badge", "Badge", [=](engine::GameObject& go) {
      auto dot = engine::GameObject::Create("Dot", &go.transform());
      auto& badge = go.AddComponent<T>();
      badge.redDot = dot;
      settings(badge);
    });
    return *h.catalog().BuildNow("Test/Badge", nullptr)->GetComponent<T>();
  }

  engine::testing::Harness h;
};

TEST_F(NotificationModelTest, BeforeTheFirstCreateNothingChangesAndNothingIsFound) {
  // With no entries yet, updates must pass without effect and both lookups return null.
  model().UpdateNotification(Category::PiggyBankFull);
  model().ChangeOnceNotification(Category::Package, true, -1);
  EXPECT_EQ(model().GetData(Category::Package, -1, -1), nullptr);
  EXPECT_EQ(model().GetDataList(Category::Package), nullptr);
}

TEST_F(NotificationModelTest, CreateMakesOneEntryPerHeroAndTwoPerTicket) {
  // The heroes go in as 10103, then 10101; the entries must come in the order in which HeroState
  // is walked.
  Hero(10103, 0);
  Hero(10101, 0);
  model().Create();
  for (Category c : {Category::HeroOnChange, Category::NewHero}) {
    const auto* list = model().GetDataList(c);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 2u);
    int k = 0;
    for (const auto& [idx, hero] : stage().HeroState) EXPECT_EQ((*list)[k++]->targetIdx, idx);
  }
  for (Category c : {Category::HeroGacha, Category::HeroGachaAds}) {
    const auto* list = model().GetDataList(c);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0]->targetIdx, 101);
    EXPECT_EQ((*list)[1]->targetIdx, 102);
  }
  EXPECT_NE(model().GetData(Category::Package, -1, -1), nullptr);
  EXPECT_EQ(model().GetData(Category::HeroOnChange, 55555, -1), nullptr);
}

// Level 2 needs 3 cards. Hero 1 has 5 and lights up; hero 2 has as many but is locked; hero 3 has
// only 1.
TEST_F(NotificationModelTest, TheHeroDotNeedsALevelUpTheHeroCanTake) {
  Define("upgrade_default_value", 10);
  auto up = std::make_shared<Kestovar::HeroUpgradeData>();
  up->level(2);
  up->need_card(3);
  AddRow<Kestovar::HeroUpgrade>(up, "2");
  Hero(1, 5);
  Hero(2, 5, true);  // enough cards, but locked
  Hero(3, 1);
  model().Create();
  EXPECT_TRUE(Entry(Category::HeroOnChange, 1).Value());
  EXPECT_FALSE(Entry(Category::HeroOnChange, 2).Value());
  EXPECT_FALSE(Entry(Category::HeroOnChange, 3).Value());
}

TEST_F(NotificationModelTest, TheFreeDrawDotComesStrictlyAfterTheFreeTimeAndReevaluatesTheTicketDot) {
  OpenContent(1001);
  const int64_t now = TimeSystem::GetCurTime().Ticks();
  // One tick decides: a free time equal to now is not yet due, while now - 1 is. Target 101 goes
  // with the normal draw and 102 with the special one.
  stage().normalFreeGachaTime = now;
  stage().specialFreeGachaTime = now - 1;
  model().Create();
  EXPECT_FALSE(Entry(Category::HeroGachaAds, 101).Value());  // equal: not yet
  EXPECT_TRUE(Entry(Category::HeroGachaAds, 102).Value());
  const int before = notifications->Count(Category::HeroGacha);
  stage().normalFreeGachaTime = now - 1;
  model().UpdateNotification(Category::HeroGachaAds);
  EXPECT_TRUE(Entry(Category::HeroGachaAds, 101).Value());
  // Turning the advertisement dot on evaluates the ticket category exactly once more.
  EXPECT_EQ(notifications->Count(Category::HeroGacha), before + 1);
  model().UpdateNotification(Category::HeroGachaAds);  // no change: no re-evaluation
  EXPECT_EQ(notifications->Count(Category::HeroGacha), before + 1);
}

TEST_F(NotificationModelTest, ATicketFirstAddedAfterCreateIsFollowed) {
  model().Create();
  EXPECT_FALSE(Entry(Category::HeroGacha, 101).Value());
  // No ticket item exists at Create, so the model has to notice the addition itself and then
  // subscribe to the count. A count of 0 leaves the dot off, and 2 lights it for this ticket
  // alone.
  auto ticket = std::make_shared<ItemData>(101, 0);
  ticket->Create();
  mode().ItemData().Add(ticket);
  EXPECT_FALSE(Entry(Category::HeroGacha, 101).Value());
  ticket->CountProperty.Value(2);
  EXPECT_TRUE(Entry(Category::HeroGacha, 101).Value());
  EXPECT_FALSE(Entry(Category::HeroGacha, 102).Value());
}

TEST_F(NotificationModelTest, TheIntervalFirstTicksOneSecondAfterCreate) {
  model().Create();
  const int before = notifications->Count(Category::DailyShopGem);
  h.StepSeconds(0.9);
  EXPECT_EQ(notifications->Count(Category::DailyShopGem), before);
  // The steps add up to 1.1 seconds, which holds exactly one tick.
  h.StepSeconds(0.2);
  EXPECT_EQ(notifications->Count(Category::DailyShopGem), before + 1);
}

TEST_F(NotificationModelTest, SlotOpenWithNoActiveSlotKeepsItsState) {
  model().Create();
  // Set by hand so that an evaluation yielding false would show. With zero active slots the update
  // must leave the entry untouched.
  Entry(Category::SlotOpen, -1).Value(true);
  stage().activeHeroSlot.Value(0);
  model().UpdateNotification(Category::SlotOpen);
  EXPECT_TRUE(Entry(Category::SlotOpen, -1).Value());
}

TEST_F(NotificationModelTest, TheBoostDotIsOnWhileTheBoostIsOffForAPlayerWithAds) {
  model().Create();
  EXPECT_TRUE(Entry(Category::Boost, -1).Value());
  root.BoostSystem().IsFarmBoost.Value(true);
  EXPECT_FALSE(Entry(Category::Boost, -1).Value());
  root.BoostSystem().IsFarmBoost.Value(false);
  EXPECT_TRUE(Entry(Category::Boost, -1).Value());
  root.ShopSystem().SetADFree(true);
  // The boost is still off, which lit the dot before; without advertisements the same report turns
  // it off.
  model().OnChangeMoneyBoost(false);
  EXPECT_FALSE(Entry(Category::Boost, -1).Value());
}

// ---- badges

TEST_F(NotificationModelTest, BadgesFollowTheNewEntriesAfterARebuild) {
  model().Create();
  auto& single = Build<GameNotificationRegister>([](GameNotificationRegister& b) {
    b.awakeRegit = true;
    b.category = Category::Package;
  });
  auto& byInit =
      Build<GameNotificationRegister>([](GameNotificationRegister& b) { b.category = Category::ShopBtn; });
  // The three badges cover the three ways to bind: at creation, through Init, and over a list of
  // categories. Each has to survive the rebuild below.
  byInit.Init(-1, -1);
  auto& all = Build<GameNotificationAllRegister>([](GameNotificationAllRegister& b) {
    b.awakeRegit = true;
    b.categoryList = {Category::NewHero, Category::Package};
  });
  EXPECT_FALSE(single.redDot->activeSelf());
  model().Create();  // a cloud restore
  Entry(Category::Package, -1).Value(true);
  Entry(Category::ShopBtn, -1).Value(true);
  EXPECT_TRUE(single.redDot->activeSelf());
  EXPECT_TRUE(byInit.redDot->activeSelf());
  EXPECT_TRUE(all.redDot->activeSelf());
  Entry(Category::Package, -1).Value(false);
  // The entry for ShopBtn is still on, but that category is not in this badge's list.
  EXPECT_FALSE(all.redDot->activeSelf());
}

TEST_F(NotificationModelTest, TheMultiBadgeIsTheOrOfItsEntriesAndLeftAsPlacedWithoutAny) {
  model().Create();
  auto& multi = Build<GameNotificationMultiRegister>([](GameNotificationMultiRegister& b) {
    b.listNoti.resize(2);
    b.listNoti[0].awakeRegit = true;
    b.listNoti[0].category = Category::Package;
    b.listNoti[1].awakeRegit = true;
    b.listNoti[1].category = Category::ShopBtn;
  });
  EXPECT_FALSE(multi.redDot->activeSelf());
  Entry(Category::ShopBtn, -1).Value(true);
  EXPECT_TRUE(multi.redDot->activeSelf());
  // Package goes on before ShopBtn goes off, so one of the two is on throughout and the dot must
  // not drop out.
  Entry(Category::Package, -1).Value(true);
  Entry(Category::ShopBtn, -1).Value(false);
  EXPECT_TRUE(multi.redDot->activeSelf());
  Entry(Category::Package, -1).Value(false);
  EXPECT_FALSE(multi.redDot->activeSelf());

  auto& missing = Build<GameNotificationMultiRegister>([](GameNotificationMultiRegister& b) {
    b.listNoti.resize(1);
    b.listNoti[0].awakeRegit = true;
    b.listNoti[0].category = Category::HeroOnChange;
    // No hero 777 exists, so there is no entry to follow and the dot stays active as it was
    // created.
    b.listNoti[0].targetIdx = 777;
  });
  EXPECT_TRUE(missing.redDot->activeSelf());
}

TEST_F(NotificationModelTest, AnAllBadgeWithNoCategoriesHidesAfterInit) {
  model().Create();
  auto& all = Build<GameNotificationAllRegister>([](GameNotificationAllRegister& b) { b.awakeRegit = true; });
  EXPECT_TRUE(all.redDot->activeSelf());  // nothing collected yet
  // Init evaluates the empty list as nothing being on and hides the dot, unlike the multi badge,
  // which leaves its dot alone when it finds no entry.
  all.Init();
  EXPECT_FALSE(all.redDot->activeSelf());
}

TEST_F(NotificationModelTest, ABadgeMadeDuringATutorialStartsHiddenAndShowsWhenItEnds) {
  model().Create();
  Entry(Category::Package, -1).Value(true);
  Tutorial(true);
  // tutorialOff is left at its default, which mutes the badge during a tutorial. The entry is
  // already on, so when the tutorial ends the dot must appear without any change of the entry.
  auto& badge = Build<GameNotificationRegister>([](GameNotificationRegister& b) {
    b.awakeRegit = true;
    b.category = Category::Package;
  });
  EXPECT_FALSE(badge.redDot->activeSelf());
  Tutorial(false);
  EXPECT_TRUE(badge.redDot->activeSelf());
}

}  // namespace
