/*
 * Checks how one text yields a projectile name and a hit name: {0} becomes Arrow in one and Hit in
 * the other, while a text without it is used unchanged for whichever of the two words it contains,
 * matching case.
 */
#include "data/tables/ProjectileSplit.h"

#include <gtest/gtest.h>

using Kestovar::ProjectileSplit;

TEST(ProjectileSplitTest, SplitsTheNamesByTheirMarks) {
  struct Case {
    std::string text, projectile, hit;
  };
  const Case cases[] = {
      {"Fx_{0}", "Fx_Arrow", "Fx_Hit"},
      {"Effect/Proj/Bow{0}", "Effect/Proj/BowArrow", "Effect/Proj/BowHit"},
      {"Fx_{0}_{0}", "Fx_Arrow_Arrow", "Fx_Hit_Hit"},
      {"Fx_Hit01", "", "Fx_Hit01"},
      {"Fx_Arrow01", "Fx_Arrow01", ""},
      {"Fx_ArrowHit", "Fx_ArrowHit", "Fx_ArrowHit"},
      {"Fx_Slash", "", ""},
      {"", "", ""},
      {"Fx_hit", "", ""},
  };
  for (const auto& c : cases) {
    ProjectileSplit split = ProjectileSplit::Of(c.text);
    EXPECT_EQ(split.projectile, c.projectile) << c.text;
    EXPECT_EQ(split.hit, c.hit) << c.text;
  }
}
