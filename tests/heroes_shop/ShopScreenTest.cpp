/*
 * Opens the whole shop screen and checks how its tabs and its scrolling list drive each other. A
 * tab press starts an animation towards the section's measured position and blocks drags until it
 * ends, while a scroll event moves the highlight according to position and direction. The tests
 * read the content's y, which grows as the list moves down, and compare it with scrollPointArr.
 * That array is filled a little after the show, so they go through OpenShop, which waits for it.
 */
#include <gtest/gtest.h>

#include "data/player/NotificationCategory.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "heroes_shop/PopupPackageAdFree.h"
#include "heroes_shop/PopupShop.h"
#include "heroes_shop/ShopContentsVip.h"
#include "heroes_shop/ShopHeroGachaComponent.h"
#include "progression/GameNotificationSystem.h"
#include "tests/heroes_shop/ShopScreensFixture.h"

// The shop screen: its list of sections, the tabs that jump to them and follow the list.

namespace {

class ShopScreenTest : public ShopScreensFixture {
 protected:
  ShopScreenTest() {
    // The draws must be in the tables before the shop opens, since the first test reads a button
    // of gachaList[0].
    TwoDraws();
    root.GameNotification().Create();
  }
  PopupShop& OpenShop() {
    PopupShop& shop = Open<PopupShop>([](PopupShop& s) { s.Show(); });
    EXPECT_TRUE(h.StepUntil([&] { return shop.showPhase() == Kestovar::UIBase::ShowPhase::Shown; }, 3));
    // The section positions are measured two frames after the show, so three steps leave them
    // ready to read.
    h.Step(3);
    return shop;
  }
  static float ContentY(const PopupShop& shop) { return shop.scrollRect->content->anchoredPosition().y; }
  static std::vector<bool> Tabs(const PopupShop& shop) {
    std::vector<bool> out;
    for (const auto& tab : shop.scrollTabObjArr) out.push_back(tab.onObj && tab.onObj->activeSelf());
    return out;
  }
};

TEST_F(ShopScreenTest, ShowingClearsTheShopDotHighlightsTheFirstTabAndPutsTheListAtItsTop) {
  // Switched on first, so that finding it off afterwards proves the show cleared it.
  root.GameNotification().GetData(NotificationCategory::ShopBtn, -1, -1)->on.Value(true);
  PopupShop& shop = OpenShop();
  EXPECT_FALSE(root.GameNotification().GetData(NotificationCategory::ShopBtn, -1, -1)->on.Value());
  EXPECT_EQ(Tabs(shop), (std::vector<bool>{true, false, false, false}));
  EXPECT_NEAR(ContentY(shop), 0, 0.5f);
  // Measured two frames after the show: each tab's section lies further down than the one before.
  ASSERT_EQ(shop.scrollPointArr.size(), 4u);
  for (size_t i = 1; i < shop.scrollPointArr.size(); ++i)
    EXPECT_GT(shop.scrollPointArr[i], shop.scrollPointArr[i - 1]);
  ASSERT_EQ(shop.GetBtnPos().size(), 4u);
  EXPECT_EQ(shop.GetBtnPos()[0], &shop.gachaList[0]->OneChanceBtn->transform());
}

TEST_F(ShopScreenTest, ATabAnimatesTheListToItsSectionIgnoringDragsAndASecondTapEndsAtTheSecond) {
  PopupShop& shop = OpenShop();
  shop.scrollTabObjArr[2].button->onClick.Invoke();
  EXPECT_FALSE(shop.scrollRect->enabled()) << "no drags while the list moves";
  EXPECT_EQ(Tabs(shop), (std::vector<bool>{false, false, true, false}));
  const engine::ui::RectTransform& marker = *shop.scrollPointRtArr[2];
  // With a marker 100 high at y -500 this gives -50 + 500 - 30 = 420.
  const float expected = -0.5f * marker.rect().height - marker.anchoredPosition().y - 30;
  EXPECT_FLOAT_EQ(shop.scrollPointArr[2], expected);
  h.StepSeconds(0.2f);
  const float midway = ContentY(shop);
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, expected);
  // Pressed while the first move is still running, so the list must give up section 2 and end at
  // section 1.
  shop.scrollTabObjArr[1].button->onClick.Invoke();
  h.StepSeconds(0.7f);
  EXPECT_NEAR(ContentY(shop), shop.scrollPointArr[1], 0.5f);
  EXPECT_TRUE(shop.scrollRect->enabled());
  EXPECT_EQ(Tabs(shop), (std::vector<bool>{false, true, false, false}));
}

TEST_F(ShopScreenTest, TheTabFollowerActsOnlyWhileTheListTakesDrags) {
  PopupShop& shop = OpenShop();
  engine::ui::RectTransform& content = *shop.scrollRect->content;
  // Moving down past the third section's top highlights it.
  shop.scrollRect->velocity({0, 500});
  content.anchoredPosition({0, shop.scrollPointArr[2] + 5});
  shop.scrollRect->onValueChanged.Invoke({0, 0});
  // The position is already past section 2, yet one event moves the highlight by one tab, from 0
  // to 1. The second event brings it to 2.
  EXPECT_EQ(shop.curTabIdx, 1) << "the first position passed after the current tab";
  shop.scrollRect->onValueChanged.Invoke({0, 0});
  EXPECT_EQ(shop.curTabIdx, 2);
  // Moving back up above the third section's top gives the one before.
  shop.scrollRect->velocity({0, -500});
  content.anchoredPosition({0, shop.scrollPointArr[2] - 5});
  shop.scrollRect->onValueChanged.Invoke({0, 0});
  EXPECT_EQ(shop.curTabIdx, 1);
  // While the list takes no drags the follower is silent.
  shop.scrollRect->enabled(false);
  // The velocity still points up and the position is above the first section, so an active
  // follower would have reason to leave tab 1.
  content.anchoredPosition({0, shop.scrollPointArr[0] - 5});
  shop.scrollRect->onValueChanged.Invoke({0, 0});
  EXPECT_EQ(shop.curTabIdx, 1);
}

TEST_F(ShopScreenTest, OpenedDuringATutorialTheListStaysAtItsTop) {
  // Set before the shop opens, so the tutorial is already running during the show.
  tutorial->active = "1";
  PopupShop& shop = OpenShop();
  EXPECT_NEAR(ContentY(shop), 0, 0.5f);
}

TEST_F(ShopScreenTest, BuyingAdsFreeFromThePopupHidesTheShopsSectionAndAnAdsFreePlayerNeverSeesIt) {
  auto row = Package(PopupPackageAdFree::adfreeTableIdx, 0, 0, 1, ShopSystem::StarterProductId);
  // Package leaves the type unset, so it is filled in here before the shop reads the row.
  row->type(1);
  PopupShop& shop = OpenShop();
  ASSERT_TRUE(shop.adsFree->gameObject().activeSelf());
  PopupPackageAdFree& offer = Open<PopupPackageAdFree>();
  offer.OnClickPurchase();
  // The store answers on a later frame, so the section cannot be expected to vanish at once.
  h.Step(2);
  EXPECT_FALSE(shop.adsFree->gameObject().activeSelf());
  shop.Hide();
  // Waits for the closing to finish, so the next OpenShop goes through a full show again.
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupShop>() == nullptr; }, 3));
  PopupShop& again = OpenShop();
  EXPECT_FALSE(again.adsFree->gameObject().activeSelf());
}

}  // namespace
