/*
 * Checks the icon name and the target name derived from an achievement row's type and target
 * index.
 */
#include <gtest/gtest.h>

#include "data/tables/AchievementExtention.h"
#include "data/tables/AchievementType.h"
#include "data/tables/generated/AchievementData.h"
#include "tests/data/QueryTables.h"

using namespace Kestovar;

namespace {

// Sets just the two fields that the lookups under test depend on.
AchievementData Achievement(int32_t type, int32_t target) {
  AchievementData data;
  data.achievement_type(type);
  data.achievement_type_target_idx(target);
  return data;
}

}  // namespace

TEST(AchievementExtentionTest, IconIsTheTypeIconFilledWithTheTarget) {
  auto type = std::make_shared<AchievementTypeData>();
  type->type_idx(4);
  type->icon("Dynamic_Icon_Achieve_{0}");
  AchievementType types;
  FillTable(types, {type}, [](const AchievementTypeData& r) { return std::to_string(r.type_idx()); });
  // Type 4 finds the template and {0} becomes the target 7. Type 5 has no row, which gives an
  // empty string.
  EXPECT_EQ(AchievementExtention::GetTagrgetIconString(Achievement(4, 7), types), "Dynamic_Icon_Achieve_7");
  EXPECT_EQ(AchievementExtention::GetTagrgetIconString(Achievement(5, 7), types), "");
}

TEST(AchievementExtentionTest, TargetNameByAchievementType) {
  // The two stubs return distinct prefixes, so the result shows which lookup was used.
  auto currency = [](int32_t idx) { return "currency " + std::to_string(idx); };
  auto grade = [](int32_t g) { return "grade " + std::to_string(g); };
  struct Case {
    int32_t type;
    const char* expected;
  };
  // Types 1 and 2 name a currency, 9 and 12 a grade; 3 and 10 fall through to the bare number.
  for (const Case& c : {Case{1, "currency 3"}, Case{2, "currency 3"}, Case{9, "grade 3"}, Case{12, "grade 3"},
                        Case{3, "3"}, Case{10, "3"}}) {
    EXPECT_EQ(AchievementExtention::GetTargetNameString(Achievement(c.type, 3), currency, grade), c.expected)
        << "type " << c.type;
  }
}
