/*
 * Tests the shop's logic without any screen, calling ShopSystem and reading back the player's
 * data, the stored preferences and the recorded events. Purchases go to the scripted store, whose
 * answer can be chosen, held back or released, and take effect once frames are stepped. The
 * package and daily shop tests add rows first and then ask the system to build its lists from
 * them. Those lists live in the player's shop data, so a test may also edit them directly to set
 * up a starting state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "data/player/FarmData.h"
#include "data/player/HeroData.h"
#include "data/tables/HeroUpgrade.h"
#include "engine/platform/Preferences.h"
#include "tests/heroes_shop/ShopFixture.h"

// The shop's logic: purchases through the store, entitlements, the rolling package, the package
// queues and the daily shop's generator.

namespace {

using sdk::PurchaseStatus;

class ShopSystemTest : public ShopFixture {
 protected:
  int Purchases() { return store().CountCalls("Purchase"); }
  bool Holds(const std::string& id) {
    return std::count(user().BuyInappIds.begin(), user().BuyInappIds.end(), id) > 0;
  }
  // The fallback of -99 is no order used here, so a missing preference cannot pass for a
  // remembered one.
  int RollingOrder() { return engine::Preferences::GetInt(ShopSystem::ShopPackageOrderKey, -99); }
};

// ---- purchases

TEST_F(ShopSystemTest, APurchaseGrantsOnlyOnceTheStoreSaysPurchased) {
  // Both flags start at the opposite of what is expected, so the checks fail if the callback never
  // sets them.
  bool adsFreeInside = false, fileInside = true;
  int acts = 0;
  auto act = [&] {
    ++acts;
    // The callback sees the entitlement already granted but no save file yet. The save comes after
    // it, so whatever the callback gives the player is saved too.
    adsFreeInside = shopSystem().IsAdsFree.Value();
    fileInside = SaveFileExists();
  };
  shopSystem().InappPurchase("vorel_package_001", 100001, InAppPurchaseLocation::popup, act);
  ASSERT_EQ(events->size(), 1u);
  EXPECT_EQ((*events)[0].name, "m_purchase_begin");
  EXPECT_EQ((*events)[0].Param("stage"), "1");  // no stage played yet
  EXPECT_EQ((*events)[0].Param("idx"), "100001");
  EXPECT_EQ((*events)[0].Param("place"), "popup");
  EXPECT_EQ(acts, 0);  // the store answers on a later frame
  EXPECT_FALSE(Holds("vorel_package_001"));
  h.Step(2);
  EXPECT_EQ(acts, 1);
  EXPECT_TRUE(adsFreeInside);
  EXPECT_FALSE(fileInside);
  EXPECT_TRUE(SaveFileExists());
  shopSystem().InappPurchase("vorel_package_001", 100001, InAppPurchaseLocation::shop, act);
  h.Step(2);
  EXPECT_EQ(acts, 2);
  // Buying the same product again runs the callback again but adds no second entry to the bought
  // list.
  EXPECT_EQ(std::count(user().BuyInappIds.begin(), user().BuyInappIds.end(), "vorel_package_001"), 1);
  EXPECT_EQ(shopSystem().curLocation, InAppPurchaseLocation::shop);
}

TEST_F(ShopSystemTest, ACancelledOrFailedPurchaseGrantsAndSavesNothing) {
  for (PurchaseStatus status : {PurchaseStatus::Cancelled, PurchaseStatus::Failed}) {
    // Sets the answer that the next purchase will get.
    store().purchases.Push(status);
    int acts = 0, failures = 0;
    shopSystem().InappPurchase(
        "vorel_package_001", 100001, InAppPurchaseLocation::popup, [&] { ++acts; }, [&] { ++failures; });
    h.Step(2);
    EXPECT_EQ(acts, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(user().BuyInappIds.empty());
    EXPECT_FALSE(SaveFileExists());
    EXPECT_FALSE(shopSystem().IsAdsFree.Value());
    // A purchase left pending here would make the next round of the loop be refused.
    EXPECT_FALSE(shopSystem().IsPurchasePending());
  }
}

TEST_F(ShopSystemTest, ASecondPurchaseWhileOneWaitsIsRefused) {
  store().HoldAnswers();
  int first = 0, second = 0, refused = 0;
  shopSystem().InappPurchase("gem_1", 1, InAppPurchaseLocation::shop, [&] { ++first; });
  shopSystem().InappPurchase(
      "gem_2", 2, InAppPurchaseLocation::shop, [&] { ++second; }, [&] { ++refused; });
  // The second request never reaches the store, and its failure callback runs at once, before any
  // answer is released.
  EXPECT_EQ(Purchases(), 1);
  EXPECT_EQ(refused, 1);
  store().ReleaseAnswers();
  h.Step(2);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_TRUE(Holds("gem_1"));
  EXPECT_FALSE(Holds("gem_2"));
  // Once answered, the next purchase goes through.
  shopSystem().InappPurchase("gem_2", 2, InAppPurchaseLocation::shop, [&] { ++second; });
  h.Step(2);
  EXPECT_EQ(second, 1);
}

TEST_F(ShopSystemTest, AnAnswerAfterTheShopIsGoneIsDropped) {
  store().HoldAnswers();
  int acts = 0;
  shopSystem().InappPurchase("gem_1", 1, InAppPurchaseLocation::shop, [&] { ++acts; });
  // Destroys the shop system while its purchase is still waiting. The late answer must neither run
  // the callback nor record the product.
  root.Replace<ShopSystem>(std::make_unique<ShopSystem>());
  store().ReleaseAnswers();
  h.Step(2);
  EXPECT_EQ(acts, 0);
  EXPECT_FALSE(Holds("gem_1"));
}

// ---- entitlements and the rolling package

TEST_F(ShopSystemTest, InitReadsTheEntitlementsFromTheBoughtList) {
  struct Case {
    std::vector<std::string> bought;
    bool adsFree, pass;
  } cases[] = {
      {{}, false, false}, {{"vorel_package_001"}, true, false}, {{"gem_1", "vorel_pass_001"}, false, true}};
  // The cases share one shop system, so the last one also shows that Init clears the ads-free
  // state left by the case before it.
  for (const Case& c : cases) {
    user().BuyInappIds = c.bought;
    shopSystem().Init();
    EXPECT_EQ(shopSystem().IsAdsFree.Value(), c.adsFree);
    EXPECT_EQ(shopSystem().adsFree, c.adsFree);
    EXPECT_EQ(shopSystem().premiumPass, c.pass);
  }
  // Follows on from the last case: withdrawing the pass removes its id from the bought list and
  // leaves gem_1 there.
  shopSystem().SetPremiumPass(false);
  EXPECT_FALSE(shopSystem().premiumPass);
  EXPECT_FALSE(Holds("vorel_pass_001"));
  EXPECT_TRUE(Holds("gem_1"));
}

TEST_F(ShopSystemTest, ANewPlayerGetsTheFirstPackageOfOrderOne) {
  Package(10001, 2);
  Package(10002, 1);
  Package(10003, 1);
  shopSystem().Init();
  // 10001 was added first but has order 2. 10002 and 10003 tie on order 1, and the earlier row
  // wins.
  EXPECT_EQ(shopSystem().CurPackageIdx.Value(), 10002);
  ASSERT_NE(shopSystem().curPackageData, nullptr);
  EXPECT_EQ(shopSystem().curPackageData->StartTime, TimeSystem::GetCurTime());
  EXPECT_EQ(shopSystem().curPackageData->BuyCount, 0);
  // The system and the player's data share one record, so a change to either is seen by both.
  EXPECT_EQ(shop().GetPackageData(10002), shopSystem().curPackageData);
}

TEST_F(ShopSystemTest, ARememberedOrderNoRowHasFallsBackToTheFirstPackageOnSale) {
  Package(10001, 1);
  Package(10002, 2);
  Bought(10001, 1);
  // No row has order 9, and 10001 has reached its limit of one, so 10002 is left. Its order 2 then
  // replaces the 9 in the preferences.
  engine::Preferences::SetInt(ShopSystem::ShopPackageOrderKey, 9);
  shopSystem().Init();
  EXPECT_EQ(shopSystem().CurPackageIdx.Value(), 10002);
  EXPECT_EQ(RollingOrder(), 2);
  EXPECT_EQ(shopSystem().curPackageTData->idx(), 10002);
}

TEST_F(ShopSystemTest, WithNothingOnSaleTheRollingPackageStaysEmpty) {
  Package(10001, 1);
  Bought(10001, 1);
  engine::Preferences::SetInt(ShopSystem::ShopPackageOrderKey, 4);
  shopSystem().Init();
  // Index 0 stands for no package.
  EXPECT_EQ(shopSystem().CurPackageIdx.Value(), 0);
  EXPECT_EQ(shopSystem().curPackageData, nullptr);
}

class AssignPackageTest : public ShopSystemTest {
 protected:
  AssignPackageTest() {
    // Gives packages 10001 to 10005 the orders 1 to 5, so a package's last digit is its order.
    for (int order = 1; order <= 5; ++order) Package(10000 + order, order);
    Bought(10004, 1);  // order 4 sold out
    root.GameNotification().Create();
  }
  bool PackageDot() { return root.GameNotification().GetData(Category::Package, -1, -1)->on.Value(); }
};

TEST_F(AssignPackageTest, TheNextPackageOnSaleBecomesCurrentAndIsRemembered) {
  // The search starts after order 3, passes over the sold-out 4 and stops at 5.
  engine::Preferences::SetInt(ShopSystem::ShopPackageOrderKey, 3);
  shopSystem().AssignPackage();
  EXPECT_EQ(shopSystem().CurPackageIdx.Value(), 10005);
  EXPECT_EQ(RollingOrder(), 5);
  EXPECT_TRUE(PackageDot());
  shopSystem().AssignPackage();  // from the highest order it wraps
  EXPECT_EQ(shopSystem().CurPackageIdx.Value(), 10001);
  EXPECT_EQ(RollingOrder(), 1);
}

TEST_F(AssignPackageTest, WhenEveryPackageIsSoldOutNothingChanges) {
  for (int order = 1; order <= 5; ++order) Bought(10000 + order, 1);
  engine::Preferences::SetInt(ShopSystem::ShopPackageOrderKey, 3);
  // Set by hand, so the test can tell a package that was kept from one that was cleared.
  shopSystem().CurPackageIdx.Value(10003);
  shopSystem().AssignPackage();
  EXPECT_EQ(shopSystem().CurPackageIdx.Value(), 10003);
  EXPECT_EQ(RollingOrder(), 3);
  EXPECT_FALSE(PackageDot());
}

// ---- package queues

TEST_F(ShopSystemTest, QueuesHoldTheQualifyingRowsByPriority) {
  Package(10001, 1);
  Package(10002, 2, 5);
  Package(10003, 2, 1);
  Package(10004, 2, 1);
  Package(10005, 2, 0, 1, "bought_pkg");  // limited and bought
  Package(10007, 2, 0, -1, "unlimited");  // unlimited: stays though bought
  Package(ShopSystem::SubjugationPackageIdx, 3);
  user().BuyInappIds = {"bought_pkg", "unlimited"};
  // Queue 1 holds order 2. Lower priority numbers come first and ties keep row order: 10007 has 0,
  // 10003 and 10004 have 1, and 10002 has 5. 10005 drops out because its limit is 1 and its
  // product is already bought.
  auto* queue = shopSystem().GetActivePackageQueue(1);
  ASSERT_NE(queue, nullptr);
  EXPECT_EQ(std::vector<int>(queue->begin(), queue->end()), (std::vector<int>{10007, 10003, 10004, 10002}));
  // Subjugation closed: order 3 has no qualifying row, so the list stops at order 2.
  EXPECT_EQ(shop().ActivePackageIDList.size(), 2u);
  EXPECT_EQ(shopSystem().GetActivePackageQueue(2), nullptr);
  // This 10001 is a content index and has nothing to do with package 10001 above.
  OpenContent(10001);
  // The queues are stored, so they are rebuilt here to take in the newly opened content.
  shopSystem().ResetActivePackageAll();
  ASSERT_EQ(shop().ActivePackageIDList.size(), 3u);
  EXPECT_EQ(std::vector<int>(shop().ActivePackageIDList[2].begin(), shop().ActivePackageIDList[2].end()),
            (std::vector<int>{ShopSystem::SubjugationPackageIdx}));
}

TEST_F(ShopSystemTest, AnIndexBeyondTheListRebuildsEveryQueue) {
  for (int order = 1; order <= 3; ++order) Package(10000 + order, order);
  // Index 5 is still out of range after the rebuild, so the answer is null even though three
  // queues now exist.
  EXPECT_EQ(shopSystem().GetActivePackageQueue(5), nullptr);
  EXPECT_EQ(shop().ActivePackageIDList.size(), 3u);
  EXPECT_EQ(shopSystem().GetActivePackageQueue(-1), nullptr);
  // An emptied queue is refilled on the next request.
  shop().ActivePackageIDList[0].clear();
  auto* queue = shopSystem().GetActivePackageQueue(0);
  ASSERT_NE(queue, nullptr);
  EXPECT_EQ(queue->front(), 10001);
  shop().ActivePackageIDList.clear();
  // Asked to refresh one queue of an empty list, the system builds all three.
  shopSystem().RefreshActivePackage(1);
  EXPECT_EQ(shop().ActivePackageIDList.size(), 3u);
}

// ---- the daily shop

TEST_F(ShopSystemTest, TwelveSlotsYieldTwelveDistinctProductsInSlotOrder) {
  Define("shop_daily_goods_ad_views", 3);
  // Each row names its own slot and the next, with slot 12 wrapping round to 1. Even slots get
  // cost type 0, so they are the ones paid by ads.
  for (int slot = 1; slot <= 12; ++slot)
    Goods(100 + slot, {slot, slot % 12 + 1}, 3, 1, {1, 1}, slot % 2, 1000);
  shopSystem().ResetDailyProduct();
  const auto& list = shop().dailyDataList;
  ASSERT_EQ(list.size(), 12u);
  std::set<int> seen;
  for (const auto& product : list) {
    // The insert reports false for an id already in the set, which is how a repeated product shows
    // up.
    EXPECT_TRUE(seen.insert(product->pid).second) << product->pid;
    EXPECT_FALSE(product->isBuy);
    EXPECT_EQ(product->nextAdsTime.Ticks(), 0);
    const bool adPaid = (product->pid - 100) % 2 == 0;
    EXPECT_EQ(product->adsCount, adPaid ? 3 : 0) << product->pid;
  }
  // Every product fills a slot its row names, in slot order.
  for (int slot = 1; slot <= 12; ++slot) {
    const int pid = list[static_cast<std::size_t>(slot - 1)]->pid;
    // Product 112 may stand in slot 12 or, as 12 % 12 + 1 = 1, in slot 1.
    EXPECT_TRUE(pid == 100 + slot || (pid - 100) % 12 + 1 == slot) << slot << " " << pid;
  }
}

// The cost is per thousand units. For 27 units, 27 * 500 / 1000 is cut from 13.5 to 13, half off
// leaves 6.5, and that rounds to the even 6. For 30 units it is 15, then 7.5, which rounds to 8.
// Without a discount the 15 stands.
TEST_F(ShopSystemTest, PricesAreRoundedHalfToEven) {
  struct Case {
    std::vector<int32_t> value, discount;
    int cost, price;
  } cases[] = {{{27, 27}, {50, 50}, 500, 6}, {{30, 30}, {50, 50}, 500, 8}, {{30, 30}, {}, 500, 15}};
  for (const Case& c : cases) {
    // Each case reuses product 1, so it starts from new tables, which also have to be made the
    // current instance for the shop to read them.
    tables = std::make_shared<Kestovar::Tables>();
    Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(tables);
    Goods(1, {1}, 3, 1, c.value, 1, c.cost, c.discount);
    shopSystem().ResetDailyProduct();
    ASSERT_EQ(shop().dailyDataList.size(), 1u);
    EXPECT_EQ(shop().dailyDataList[0]->price, c.price);
    EXPECT_EQ(shop().dailyDataList[0]->discount, c.discount.empty() ? 0 : c.discount[0]);
  }
}

TEST_F(ShopSystemTest, TheGoldProductFollowsTheFarmAndTheFlyingBonus) {
  stage().FarmState = std::make_shared<FarmData>(1, 1, -1, 0, false, false, false, 0, 0);
  stage().FarmState->NextOrder = 6;
  stage().FarmState->FarmEachMoney.Value(engine::BigInteger(1000));
  root.FlyADSystem().reward_gold_value = 250;
  Goods(ShopSystem::DailyGoldProductID, {1}, 1, 1, {1, 1}, 1, 2500);
  shopSystem().ResetDailyProduct();
  ASSERT_EQ(shop().dailyDataList.size(), 1u);
  EXPECT_EQ(shop().dailyDataList[0]->value, engine::BigInteger(10000));
  // The price does not grow with the 10000 gold. It fits the row's own value of 1 at 2500 per
  // thousand, where 2.5 becomes 2.
  EXPECT_EQ(shop().dailyDataList[0]->price, 2);
  // With NextOrder at 1 the farm contributes nothing and the product is worth zero gold.
  stage().FarmState->NextOrder = 1;
  shopSystem().ResetDailyProduct();
  EXPECT_EQ(shop().dailyDataList[0]->value, engine::BigInteger(0));
}

TEST_F(ShopSystemTest, AHeroOneCardShortIsOfferedFirstAndOneWithEnoughCardsLast) {
  auto up = std::make_shared<Kestovar::HeroUpgradeData>();
  up->level(2);
  // Level 2 needs five cards, so heroes with 2, 4 and 7 cards are three short, one short and fully
  // supplied.
  up->need_card(5);
  AddRow<Kestovar::HeroUpgrade>(up, "2");
  auto hero = [&](int idx, int cards) {
    auto data =
        std::make_shared<HeroData>(idx, 1, cards, 0, 0, false, HeroData::TierList{}, HeroData::TierList{},
                                   HeroData::TierList{}, std::vector<int>{}, std::vector<bool>{});
    stage().HeroState[idx] = data;
  };
  hero(1, 2);  // three short
  hero(2, 4);  // one short
  hero(3, 7);  // enough
  // Reward type 2 is a hero's card and the last argument is the hero, so product 11 belongs to
  // hero 3, 12 to hero 1 and 13 to hero 2.
  Goods(11, {1}, 2, 3);
  Goods(12, {1}, 2, 1);
  Goods(13, {1}, 2, 2);
  Goods(14, {2}, 2, 3);
  // Repeated so that a pick left to chance would be likely to show.
  for (int round = 0; round < 5; ++round) {
    shopSystem().ResetDailyProduct();
    ASSERT_EQ(shop().dailyDataList.size(), 2u);
    EXPECT_EQ(shop().dailyDataList[0]->pid, 13);
  }
  // Slot 1 takes its hero that is one short; the rest would be offered before 11 in slot 1, and in
  // slot 2 the only row is the one with enough cards.
  auto rows = std::vector<std::shared_ptr<Kestovar::ShopDailyGoodsData>>{};
  for (const auto& row : tables->GetTable<Kestovar::ShopDailyGoods>()->DataList())
    if (row->order()[0] == 1) rows.push_back(row);
  // The list is filled by hand because FindProduct passes over products already in it. With 13
  // taken, 12 wins as its hero is still short of cards, and 11 is left for last.
  shop().dailyDataList.clear();
  shop().dailyDataList.push_back(std::make_shared<DailyProductData>(13, false, 0, 0, 0, 0, 0));
  EXPECT_EQ(shopSystem().FindProduct(rows)->idx(), 12);
  shop().dailyDataList.push_back(std::make_shared<DailyProductData>(12, false, 0, 0, 0, 0, 0));
  EXPECT_EQ(shopSystem().FindProduct(rows)->idx(), 11);
}

TEST_F(ShopSystemTest, AGapInTheSlotsIsSkippedAndAnExhaustedSlotRepeatsOneOfItsRows) {
  // Product 1 is the one candidate for both slots 1 and 2, and nothing names slot 3.
  Goods(1, {1, 2});
  Goods(2, {4});
  shopSystem().ResetDailyProduct();
  const auto& list = shop().dailyDataList;
  ASSERT_EQ(list.size(), 3u);  // slots 1, 2 and 4; slot 3 has no row
  EXPECT_EQ(list[0]->pid, 1);
  EXPECT_EQ(list[1]->pid, 1);  // slot 2's only row went to slot 1
  EXPECT_EQ(list[2]->pid, 2);
  EXPECT_GE(log.CountContaining("no daily product names slot 3"), 1);
}

TEST_F(ShopSystemTest, AMinuteOfReadsLeavesAShopWithGapsAsItIs) {
  Define("shop_daily_goods_ad_views", 3);
  Goods(1, {1}, 3, 1, {1, 100}, 0);
  Goods(2, {3}, 3, 1, {1, 100}, 1);
  // Yields two products for slots 1 and 3. The list is shorter than the highest slot number, and
  // reading it must not take that for an unfinished shop.
  shopSystem().ResetDailyProduct();
  shop().dailyDataList[0]->adsCount = 1;
  shop().dailyDataList[1]->isBuy = true;
  // Copies the pointers, so the comparison below checks that the very same products are still
  // there. The two checks after it catch a change made inside them.
  const auto before = shop().dailyDataList;
  for (int second = 0; second < 60; ++second) shop().GetDailyDataList();
  EXPECT_EQ(shop().dailyDataList, before);
  EXPECT_EQ(shop().dailyDataList[0]->adsCount, 1);
  EXPECT_TRUE(shop().dailyDataList[1]->isBuy);
}

TEST_F(ShopSystemTest, TheResettableSlotGetsANewProduct) {
  Goods(1, {1});
  Goods(2, {2});
  Goods(3, {3}, 3, 1, {10, 10}, 1, 500);
  Goods(4, {4});
  shopSystem().ResetDailyProduct();
  shop().dailyDataList[2]->isBuy = true;
  shopSystem().ResetDailyGemProduct();
  ASSERT_EQ(shop().dailyDataList.size(), 4u);
  // Product 3 is the one row for slot 3, so the id repeats. The cleared isBuy flag is what shows
  // that the product was made anew.
  EXPECT_EQ(shop().dailyDataList[2]->pid, 3);
  EXPECT_FALSE(shop().dailyDataList[2]->isBuy);
  EXPECT_EQ(shop().dailyDataList[2]->value, engine::BigInteger(10));
  // Ten units at 500 per thousand cost 5.
  EXPECT_EQ(shop().dailyDataList[2]->price, 5);
  EXPECT_EQ(shop().dailyDataList[3]->pid, 4);
  EXPECT_TRUE(shopSystem().IsBuyDailyProduct(1) == false);
}

}  // namespace
