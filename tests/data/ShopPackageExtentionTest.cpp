/*
 * Checks the rotation of shop package offers and the search for a hero's package. Fill loads the
 * rows, and Next asks for the offer that follows a given order, passing the fixture's record list
 * and fixed time. GetNextPackage reads that list to see how often a package was bought and also
 * writes to it, adding a record or restarting one, so the tests compare the records as well as the
 * returned row.
 */
#include <gtest/gtest.h>

#include "data/tables/IPackageRecordList.h"
#include "data/tables/ShopPackage.h"
#include "data/tables/ShopPackageExtention.h"
#include "engine/system/DateTime.h"
#include "tests/data/QueryTables.h"

using namespace Kestovar;

namespace {

// A limit of 0 means the package can be bought without end, and an order below 1 keeps it out of
// the rotation.
std::shared_ptr<ShopPackageData> Package(int32_t idx, int32_t order, int32_t limit, int32_t type = 1,
                                         std::vector<int32_t> rewardTypes = {},
                                         std::vector<int32_t> rewardIdxs = {}) {
  auto row = std::make_shared<ShopPackageData>();
  row->idx(idx);
  row->order(order);
  row->limit_count(limit);
  row->type(type);
  row->reward_type(std::move(rewardTypes));
  row->reward_idx(std::move(rewardIdxs));
  return row;
}

struct Record {
  int32_t PackageIdx;
  int32_t PackagedRewardGroup;
  int64_t StartTicks;
  int32_t BuyCount;
  // All four fields are compared, so a changed reward group or buy count shows as well as a
  // changed time.
  bool operator==(const Record&) const = default;
};

// The shop's package list as a plain vector.
class RecordList : public IPackageRecordList {
 public:
  // The count is written only when a record is found.
  bool TryGetBuyCount(int32_t packageIdx, int32_t& buyCount) const override {
    for (const auto& r : records) {
      if (r.PackageIdx == packageIdx) {
        buyCount = r.BuyCount;
        return true;
      }
    }
    return false;
  }
  void AddPackageRecord(int32_t packageIdx, const engine::DateTime& startTime) override {
    records.push_back({packageIdx, 0, startTime.Ticks(), 0});
  }
  // Only the start time of the matching record changes; a package without a record is ignored.
  void SetStartTime(int32_t packageIdx, const engine::DateTime& startTime) override {
    for (auto& r : records) {
      if (r.PackageIdx == packageIdx) {
        r.StartTicks = startTime.Ticks();
        return;
      }
    }
  }
  std::vector<Record> records;
};

class ShopPackageExtentionTest : public ::testing::Test {
 protected:
  void Fill(std::vector<std::shared_ptr<ShopPackageData>> rows) {
    FillTable(table, std::move(rows), [](const ShopPackageData& r) { return std::to_string(r.idx()); });
  }
  int32_t Next(int32_t curOrder) {
    auto row = ShopPackageExtention::GetNextPackage(table, curOrder, records, now);
    // No package is turned into -1, which no row here uses as its idx.
    return row ? row->idx() : -1;
  }
  ShopPackage table;
  RecordList records;
  engine::DateTime now{2024, 5, 6, 10, 0, 0};
};

}  // namespace

TEST_F(ShopPackageExtentionTest, AfterTheLastOrderTheOfferStartsAgainAtOne) {
  Fill({Package(501, 1, 1), Package(502, 2, 1), Package(503, 3, 1)});
  // Order 3 is the highest, so the search wraps to order 1.
  EXPECT_EQ(Next(3), 501);
  ASSERT_EQ(records.records.size(), 1u);
  EXPECT_EQ(records.records[0], (Record{501, 0, now.Ticks(), 0}));
}

TEST_F(ShopPackageExtentionTest, WhereTheOfferBeginsForEachStoredOrder) {
  // Order 3 is left out, so going on from 2 must reach 4.
  Fill({Package(501, 1, 0), Package(502, 2, 0), Package(504, 4, 0)});
  struct Case {
    int32_t curOrder;
    int32_t expected;
  };
  // 0 is what the tutorial passes; a stored order outside 1..max starts the rotation again.
  for (const Case& c :
       {Case{0, 501}, Case{1, 502}, Case{2, 504}, Case{4, 501}, Case{9, 501}, Case{-3, 501}}) {
    EXPECT_EQ(Next(c.curOrder), c.expected) << "from order " << c.curOrder;
  }
}

TEST_F(ShopPackageExtentionTest, APackageStillOnSaleIsOfferedAgainFromNow) {
  Fill({Package(501, 1, 2), Package(502, 2, 0)});
  // 501 was bought once with a limit of 2, and 502 has 40 purchases but no limit, so both are
  // still on sale. Their reward group and buy count must survive the restart.
  records.records = {{501, 3, 100, 1}, {502, 0, 200, 40}};
  EXPECT_EQ(Next(0), 501);  // bought once of two
  EXPECT_EQ(Next(1), 502);  // unlimited
  EXPECT_EQ(records.records, (std::vector<Record>{{501, 3, now.Ticks(), 1}, {502, 0, now.Ticks(), 40}}));
}

TEST_F(ShopPackageExtentionTest, SoldOutPackagesArePassedOver) {
  Fill({Package(501, 1, 1), Package(502, 2, 1), Package(503, 3, 1)});
  records.records = {{501, 0, 100, 1}, {503, 0, 300, 1}};
  // The search wraps from 3 to 501, which is sold out at 1 of 1, and goes on to 502. That one has
  // no record yet, so the list grows from two to three.
  EXPECT_EQ(Next(3), 502);
  EXPECT_EQ(records.records.size(), 3u);
}

TEST_F(ShopPackageExtentionTest, NothingOnSaleGivesNoneAndChangesNoRecord) {
  Fill({Package(501, 1, 1), Package(502, 2, 1), Package(503, 3, 1)});
  records.records = {{501, 0, 100, 1}, {502, 0, 200, 1}, {503, 2, 300, 5}};
  const auto before = records.records;
  // The search must end after one round from any start. 503, bought 5 times with a limit of 1,
  // counts as sold out too.
  for (int32_t from : {0, 1, 2, 3}) EXPECT_EQ(Next(from), -1) << "from order " << from;
  EXPECT_EQ(records.records, before);
}

TEST_F(ShopPackageExtentionTest, NoRowInTheRotationGivesNone) {
  Fill({Package(501, 0, 0), Package(502, -2, 0)});
  EXPECT_EQ(Next(0), -1);
  EXPECT_EQ(Next(5), -1);
  ShopPackage empty;
  EXPECT_EQ(ShopPackageExtention::GetNextPackage(empty, 1, records, now), nullptr);
  EXPECT_TRUE(records.records.empty());
}

TEST_F(ShopPackageExtentionTest, TheFirstRowOfAnOrderIsTheOneOffered) {
  Fill({Package(510, 1, 1), Package(511, 1, 0)});
  records.records = {{510, 0, 100, 1}};
  // 510 is sold out; its twin of the same order is not looked at.
  EXPECT_EQ(Next(0), -1);
}

TEST_F(ShopPackageExtentionTest, HeroPackageIsTheFirstHeroTypeRowGivingThatHero) {
  Fill({
      Package(601, 1, 0, 1, {2}, {7}),        // not a hero package
      Package(602, 2, 0, 3, {1, 2}, {7, 7}),  // first reward is no hero
      Package(603, 3, 0, 3, {}, {}),          // no reward listed
      Package(604, 4, 0, 3, {2, 1}, {7, 3}),
      Package(605, 5, 0, 3, {2}, {7}),
      Package(606, 6, 0, 3, {2}, {8}),
  });
  // 604 and 605 both give hero 7 as their first reward, and the earlier row wins. The second
  // reward of 604 plays no part.
  EXPECT_EQ(ShopPackageExtention::GetHeroPackageIndex(table, 7), 604);
  EXPECT_EQ(ShopPackageExtention::GetHeroPackageIndex(table, 8), 606);
  EXPECT_EQ(ShopPackageExtention::GetHeroPackageIndex(table, 9), -1);
}
