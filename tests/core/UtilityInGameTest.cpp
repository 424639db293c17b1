/*
 * Checks how a quest text gets its value and its index filled in. The first test covers the
 * placeholders themselves, the second the switch to a shortened number for large values.
 */
#include "core/UtilityInGame.h"

#include <gtest/gtest.h>

#include "core/Utility.h"
#include "engine/system/BigInteger.h"

namespace {

// Only the "_origin" placeholder prints the index; "{quest_object_idx}" is replaced by nothing, so
// index 3 leaves no trace in the first case.
TEST(UtilityInGameTest, FillsTheQuestPlaceholders) {
  struct Case {
    std::string text;
    int idx;
    int64_t value;
    std::string want;
  } cases[] = {
      {"Hire {quest_value} units{quest_object_idx}", 3, 10000, "Hire 10000 units"},
      {"Barracks {quest_object_idx_origin}: {quest_value}", 205, 7, "Barracks 205: 7"},
      {"{quest_value} and {quest_value}", 1, 5, "5 and 5"},
      {"No value {quest_object_idx_origin}{quest_object_idx}", 12, 99999, "No value 12"},
      {"Plain text", 1, 1, "Plain text"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UtilityInGame::GetChangePromiseString(c.text, c.idx, engine::BigInteger(c.value)), c.want)
        << c.text;
}

TEST(UtilityInGameTest, ValuesAboveTenThousandUseTheShortMoneyText) {
  // 10001 is the first value past the limit, though money text writes five digits in full; 1234567
  // is the one that shows shortening.
  for (int64_t v : {10001LL, 1234567LL}) {
    const engine::BigInteger value(v);
    EXPECT_EQ(UtilityInGame::GetChangePromiseString("Gold {quest_value}", 0, value),
              "Gold " + Kestovar::Utility::CalculateMoneyToString(value));
  }
  // A big value really is shortened, not written out.
  EXPECT_NE(UtilityInGame::GetChangePromiseString("{quest_value}", 0, engine::BigInteger(1234567)),
            "1234567");
}

}  // namespace
