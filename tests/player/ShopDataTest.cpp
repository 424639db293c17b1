/*
 * Runs the player's shop record against small hand-made tables, in four areas: the ad counter, the
 * daily product list, package records and the rotating package offer. The fixture supplies the
 * current mode, whose shop is used directly, and Goods and FillDaily set up the two inputs of the
 * daily list, table rows and held products. Most tests call the shop and then read its public
 * fields, so they check the stored record as well as the answers.
 */
#include "data/player/ShopData.h"
#include "data/tables/ShopDailyGoods.h"
#include "data/tables/ShopPackage.h"
#include "data/tables/ShopPackageExtention.h"
#include "tests/support/PlayerFixture.h"

namespace {

class ShopDataTest : public PlayerFixture {
 protected:
  ShopData& shop() { return *mode().ShopData(); }
  void Goods(int idx, std::vector<int32_t> order) {
    auto row = std::make_shared<Kestovar::ShopDailyGoodsData>();
    row->idx(idx);
    row->order(std::move(order));
    AddRow<Kestovar::ShopDailyGoods>(row, std::to_string(idx));
  }
  // Each entry is a separate new object, so comparing two lists compares pointers: equal lists
  // mean the very same products were kept.
  void FillDaily(int count) {
    shop().dailyDataList.clear();
    for (int i = 0; i < count; ++i) shop().dailyDataList.push_back(std::make_shared<DailyProductData>());
  }
};

TEST_F(ShopDataTest, AdCountChangesAreWrittenBackAndSavedButCreateSavesNothing) {
  shop().AdCount = 4;
  shop().Create();
  // Create copies the stored 4 into the property. That first value must not count as a change, or
  // every load would ask for a save.
  EXPECT_EQ(shop().Adcountproperty.Value(), 4);
  EXPECT_FALSE(user().saving);

  shop().Adcountproperty.Value(5);
  EXPECT_EQ(shop().AdCount, 5);
  EXPECT_TRUE(user().saving);
  EXPECT_EQ(user().deltaTime, 0);

  user().saving = false;
  shop().Create();  // rebinding does not save either, nor double the write-back
  EXPECT_FALSE(user().saving);
  shop().Adcountproperty.Value(6);
  EXPECT_EQ(shop().AdCount, 6);
}

// The daily shop has one slot per slot number a product names.
TEST_F(ShopDataTest, DailyListIsMadeAnewOnlyWhenItHoldsFewerProductsThanSlots) {
  // The rows name slots 1, 2, 3 and 2 again. The repeated 2 counts once and -1 counts for nothing,
  // which gives three slots.
  Goods(1, {1, 2});
  Goods(2, {3, -1});
  Goods(3, {2});
  ASSERT_EQ(ShopData::DailySlotCount(), 3);

  struct Case {
    int held;
    bool remade;
  };
  for (const Case& c : {Case{0, true}, Case{2, true}, Case{3, false}, Case{4, false}}) {
    FillDaily(c.held);
    // This copy shares the product objects with the shop, so the later comparison shows whether
    // they were replaced.
    auto before = shop().dailyDataList;
    auto& list = shop().GetDailyDataList();
    EXPECT_EQ(&list, &shop().dailyDataList);
    if (c.remade) {
      ASSERT_EQ(list.size(), 3u) << c.held;
      // An entry's position is its slot number less one. Slot 2 is open to rows 1 and 3, and slot
      // 3 only to row 2.
      EXPECT_EQ(list[0]->pid, 1);
      EXPECT_EQ(list[1]->pid, 3);  // row 1 went to slot 1 already
      EXPECT_EQ(list[2]->pid, 2);
      EXPECT_FALSE(list[2]->isBuy);
    } else {
      EXPECT_EQ(list, before) << c.held;
    }
  }
}

TEST_F(ShopDataTest, TwelveSlotsKeepTwelveProductsAndRemakeEleven) {
  for (int slot = 1; slot <= 12; ++slot) Goods(slot, {slot});
  FillDaily(12);
  auto twelve = shop().dailyDataList;
  EXPECT_EQ(shop().GetDailyDataList(), twelve);
  FillDaily(11);
  EXPECT_EQ(shop().GetDailyDataList().size(), 12u);
}

// Slots 1 and 4 are named, 4 by two rows. The count is 2, the number of distinct slots, and not 4,
// the highest one.
TEST_F(ShopDataTest, AGapInTheSlotNumbersCountsOnlyTheNamedSlots) {
  Goods(1, {1});
  Goods(2, {4, -1});
  Goods(3, {4});
  EXPECT_EQ(ShopData::DailySlotCount(), 2);
}

TEST_F(ShopDataTest, WithoutDailyGoodsTheListIsLeftAlone) {
  FillDaily(0);
  EXPECT_TRUE(shop().GetDailyDataList().empty());
  EXPECT_EQ(ShopData::DailySlotCount(), 0);
}

TEST_F(ShopDataTest, PackageRecordsAsThePackageOfferSeesThem) {
  Kestovar::IPackageRecordList& records = shop();
  // A preset value that no count would give shows that a failed lookup leaves the output
  // untouched.
  int32_t bought = 77;
  EXPECT_FALSE(records.TryGetBuyCount(10001, bought));
  EXPECT_EQ(bought, 77);

  const engine::DateTime start(2024, 3, 5, 12, 0, 0);
  records.AddPackageRecord(10001, start);
  ASSERT_EQ(shop().packageDatas.size(), 1u);
  auto package = shop().packageDatas[0];
  EXPECT_EQ(package->PackageIdx, 10001);
  EXPECT_EQ(package->PackagedRewardGroup, 0);
  EXPECT_EQ(package->StartTime.Ticks(), start.Ticks());
  ASSERT_TRUE(records.TryGetBuyCount(10001, bought));
  // A record without purchases is found with count 0, which differs from having no record at all.
  EXPECT_EQ(bought, 0);

  package->BuyPackage();
  ASSERT_TRUE(records.TryGetBuyCount(10001, bought));
  EXPECT_EQ(bought, 1);

  const engine::DateTime later(2024, 3, 6, 9, 0, 0);
  records.SetStartTime(10001, later);
  records.SetStartTime(10002, later);  // no record: nothing to restart
  EXPECT_EQ(package->StartTime.Ticks(), later.Ticks());
  EXPECT_EQ(shop().packageDatas.size(), 1u);
}

// With a limit of 1, the first call offers package 10003 and makes its record. One purchase uses
// up the limit, so the second call finds nothing to offer and adds no second record.
TEST_F(ShopDataTest, TheRotatingOfferGivesANewPackageARecordOnTheShop) {
  auto row = std::make_shared<Kestovar::ShopPackageData>();
  row->idx(10003);
  row->order(1);
  row->limit_count(1);
  AddRow<Kestovar::ShopPackage>(row, "10003");
  auto table = tables->GetTable<Kestovar::ShopPackage>();
  const engine::DateTime now(2024, 3, 5, 12, 0, 0);

  auto offered = Kestovar::ShopPackageExtention::GetNextPackage(*table, 1, shop(), now);
  ASSERT_NE(offered, nullptr);
  EXPECT_EQ(offered->idx(), 10003);
  ASSERT_NE(shop().GetPackageData(10003), nullptr);
  shop().GetPackageData(10003)->BuyPackage();
  EXPECT_EQ(Kestovar::ShopPackageExtention::GetNextPackage(*table, 1, shop(), now), nullptr);
  EXPECT_EQ(shop().packageDatas.size(), 1u);
}

}  // namespace
