/*
 * Checks that big number columns are stored as the shortest little-endian two's complement bytes,
 * whether set in code or read from decimal text, and that they read back unchanged.
 */
#include <gtest/gtest.h>

#include "data/tables/BarracksUpgrade.h"
#include "data/tables/TableLoader.h"
#include "tests/data/LogCapture.h"

using namespace Kestovar;

namespace {
struct Case {
  int64_t value;
  std::vector<uint8_t> bytes;
};
// The top bit of the last byte is the sign. 128 needs an extra 0x00 because 0x80 alone means -128,
// and -129 needs 0xFF because 0x7F alone means 127.
const Case kCases[] = {
    {-1, {0xFF}},        {-128, {0x80}},      {128, {0x80, 0x00}}, {255, {0xFF, 0x00}},
    {-129, {0x7F, 0xFF}}, {0, {0x00}},         {1, {0x01}},         {127, {0x7F}},
    {256, {0x00, 0x01}}, {125000000000, {0x00, 0xA2, 0x94, 0x1A, 0x1D}},
};
}  // namespace

TEST(BigColumnTest, ValuesKeepTheirShortestBytes) {
  for (const auto& c : kCases) {
    BarracksUpgradeData row;
    row.cost(engine::BigInteger(c.value));
    EXPECT_EQ(row.cost_bytes(), c.bytes) << c.value;
    EXPECT_TRUE(row.cost() == c.value) << c.value;
  }
}

TEST(BigColumnTest, ARowWithoutAValueReadsZero) {
  BarracksUpgradeData row;
  EXPECT_TRUE(row.cost().IsZero());
  // Zero still takes one byte; the column is not empty.
  EXPECT_EQ(row.cost_bytes(), std::vector<uint8_t>{0x00});
}

TEST(BigColumnTest, DecimalTextInAFileBecomesTheShortestBytes) {
  std::string text = R"({"table": "BarracksUpgrade", "key": ["level"], "rows": [)";
  for (size_t i = 0; i < std::size(kCases); ++i) {
    if (i) text += ",";
    // Levels start at 1, so case i is read back below as level i + 1.
    text += R"({"level": )" + std::to_string(i + 1) + R"(, "atk_incre": 0, "hp_incre": 0, "cost": ")" +
            std::to_string(kCases[i].value) + "\"}";
  }
  // This cost does not fit the int64_t of kCases, so it gets its own row, with a level well clear
  // of theirs.
  text +=
      R"(, {"level": 99, "atk_incre": 0, "hp_incre": 0,)"
      R"( "cost": "-340282366920938463463374607431768211456"}]})";
  LogCapture log;
  // Starts at -1 so that a 0 afterwards must have been written by the loader.
  int problems = -1;
  auto table =
      std::dynamic_pointer_cast<BarracksUpgrade>(TableLoader::LoadTable("BarracksUpgrade", text, &problems));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(problems, 0) << log.All();
  table->Load();
  for (size_t i = 0; i < std::size(kCases); ++i) {
    auto row = table->GetData(int32_t(i + 1));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->cost_bytes(), kCases[i].bytes) << kCases[i].value;
  }
  // -2^128 needs sixteen zero bytes and a sign byte.
  std::vector<uint8_t> huge(17, 0x00);
  huge[16] = 0xFF;
  EXPECT_EQ(table->GetData(99)->cost_bytes(), huge);
  EXPECT_EQ(table->GetData(99)->cost().ToString(), "-340282366920938463463374607431768211456");
}
