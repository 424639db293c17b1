#include <gtest/gtest.h>

#include "data/player/SubjugationData.h"
#include "heroes_shop/PopupHeroChoice.h"
#include "tests/heroes_shop/ShopScreensFixture.h"

namespace {

class PopupHeroChoiceTest : public ShopScreensFixture {
 protected:
  SubjugationData& army() { return *mode().Subjugation(); }
};

TEST_F(PopupHeroChoiceTest, AHeroInASubjugationSlotLeavesItWhicheverSlotThePopupWasOpenedFor) {
  ASSERT_GE(army().HeroSlot.Count(), 4);
  ASSERT_GE(stage().HeroSlot.Count(), 2);
  army().HeroSlot.Set(3, 7);
  stage().HeroSlot.Set(1, 8);
  auto& popup = Open<PopupHeroChoice>([](PopupHeroChoice& p) { p.Init(1, 7); });
  popup.OnClickRelease();
  EXPECT_EQ(army().HeroSlot[3], -1);
  EXPECT_EQ(stage().HeroSlot[1], 8);  // the village slot's own hero stays
}

TEST_F(PopupHeroChoiceTest, AVillageHeroLeavesTheSelectedSlot) {
  stage().HeroSlot.Set(1, 8);
  army().HeroSlot.Set(0, 9);
  auto& popup = Open<PopupHeroChoice>([](PopupHeroChoice& p) { p.Init(1, 8); });
  popup.OnClickRelease();
  EXPECT_EQ(stage().HeroSlot[1], -1);
  EXPECT_EQ(army().HeroSlot[0], 9);
}

}  // namespace
