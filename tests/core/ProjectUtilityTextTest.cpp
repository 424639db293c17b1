/*
 * Checks the rich-text helpers by the strings they build, and that the active-state helper takes a
 * null object and can be repeated with the same value.
 */
#include <gtest/gtest.h>

#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

namespace {

using Kestovar::Config;

TEST(ProjectUtilityTextTest, ColouredTexts) {
  EXPECT_EQ(ProjectUtility::GetColoredText("red", "x"), "<color=red>x</color>");
  // Channels are scaled to 255 and written as hex: 0.5 gives 127.5, which rounds up to 128, or 80.
  // Alpha is left out.
  EXPECT_EQ(ProjectUtility::GetColoredText(engine::Color{1, 0.5f, 0, 1}, "x"), "<color=#FF8000>x</color>");
  EXPECT_EQ(ProjectUtility::GetHeroGradeText(Config::HeroGrade::Common), "<color=#FFFFFF></color>");
  EXPECT_EQ(ProjectUtility::GetUnitUpgradeText(3, 5), "3");
  // 7 is over the limit of 5, so the limit is shown inside a colour tag. The colour itself is not
  // pinned.
  const std::string maxed = ProjectUtility::GetUnitUpgradeText(7, 5);
  EXPECT_EQ(maxed.rfind("<color=#", 0), 0u);
  EXPECT_NE(maxed.find(">5</color>"), std::string::npos);
  EXPECT_EQ(ProjectUtility::GetManagerTypeName(static_cast<Config::ManagerType>(9)), "");
}

TEST(UtilityActiveCheckTest, TouchesOnlyWhatDiffers) {
  engine::testing::Harness h;
  Kestovar::Utility::SetActiveCheck(nullptr, true);
  auto object = engine::GameObject::Create("Thing");
  Kestovar::Utility::SetActiveCheck(object.get(), false);
  EXPECT_FALSE(object->activeSelf());
  Kestovar::Utility::SetActiveCheck(object.get(), false);
  EXPECT_FALSE(object->activeSelf());
  Kestovar::Utility::SetActiveCheck(object.get(), true);
  EXPECT_TRUE(object->activeSelf());
}

}  // namespace
