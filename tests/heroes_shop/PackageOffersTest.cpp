#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "heroes_shop/PopupPackageHero.h"
#include "heroes_shop/ShopHeroGachaComponent.h"
#include "screens/HUDBottom.h"
#include "tests/heroes_shop/ShopScreensFixture.h"

// The package offers: the cards, the package popup, the carousels of the shop, the rolling package
// and the hero-gacha shortcut popup.

namespace {

class PackageOffersTest : public ShopScreensFixture {
 protected:
  PackageOffersTest() {
    ItemRow(101, 30);
    ItemRow(102, 50);
    HeroRow(10101, 1);
    Odds(1, {1}, {100});
    Gacha(1, 1, 101, {1, 5});
    Gacha(2, 1, 102, {1, 5});
    stage().normalFreeGachaTime = Now() + engine::TimeSpan::TicksPerHour;
    stage().specialFreeGachaTime = Now() + engine::TimeSpan::TicksPerHour;
  }
  // The shortcut opened and its show animation through (the panels refresh at its start).
  PopupPackageHero& OpenShortcut() {
    PopupPackageHero& popup = Open<PopupPackageHero>();
    EXPECT_TRUE(h.StepUntil([&] { return popup.showPhase() == Kestovar::UIBase::ShowPhase::Shown; }, 3));
    return popup;
  }
};

// ---- the hero-gacha shortcut

TEST_F(PackageOffersTest, TheGachaShortcutRefreshesItsPanelsAtEachShowAndPointsAtTheirDrawButtons) {
  Tickets(101, 3);
  Gems(40);
  PopupPackageHero& popup = OpenShortcut();
  ASSERT_EQ(popup.components.size(), 2u);
  ShopHeroGachaComponent& normal = *popup.components[0];
  ShopHeroGachaComponent& special = *popup.components[1];
  EXPECT_EQ(normal.TableIdx, 1);
  EXPECT_EQ(special.TableIdx, 2);
  EXPECT_EQ(TextOf(normal.textCostItemCnt), "3");
  EXPECT_EQ(TextOf(popup.textCash), "40");

  const std::vector<engine::Transform*> buttons = popup.GetBtnPos();
  ASSERT_EQ(buttons.size(), 4u);
  EXPECT_EQ(buttons[0], &normal.OneChanceBtn->transform());
  EXPECT_EQ(buttons[1], &normal.FiveChanceBtn->transform());
  EXPECT_EQ(buttons[2], &special.OneChanceBtn->transform());
  EXPECT_EQ(buttons[3], &special.FiveChanceBtn->transform());

  // Hidden, the gem count still follows; the ticket count waits for the next show.
  popup.Hide();
  ASSERT_TRUE(h.StepUntil([&] { return Shown<PopupPackageHero>() == nullptr; }, 3));
  Tickets(101, 2);
  Gems(25);
  EXPECT_EQ(TextOf(popup.textCash), "25");
  EXPECT_EQ(TextOf(normal.textCostItemCnt), "3");
  PopupPackageHero& again = OpenShortcut();
  EXPECT_EQ(&again, &popup);
  EXPECT_EQ(TextOf(normal.textCostItemCnt), "5");
}

TEST_F(PackageOffersTest, TheHeroPageButtonHidesTheShortcutAndTurnsThePagerToTheHeroPage) {
  root.UISystem().OpenUI<HUDBottom>();
  h.Step();
  HUDBottom* bottom = root.UISystem().GetUI<HUDBottom>();
  ASSERT_NE(bottom, nullptr);
  ASSERT_FALSE(bottom->bottomToggles.empty());
  bottom->ChangePage(static_cast<int>(HUDBottom::BottomUIState::InGame), false);
  h.Step();
  ASSERT_FALSE(bottom->bottomToggles[0]->isOn());

  PopupPackageHero& popup = Open<PopupPackageHero>();
  const engine::Vector3 at = popup.invenBtn->transform().position();
  EXPECT_EQ(popup.GetInvenBtnPos().x, at.x);
  EXPECT_EQ(popup.GetInvenBtnPos().y, at.y);
  popup.invenBtn->onClick.Invoke();
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupPackageHero>() == nullptr; }, 3));
  EXPECT_TRUE(bottom->bottomToggles[0]->isOn());
}

TEST_F(PackageOffersTest, WithoutAPagerTheHeroPageButtonOnlyHidesTheShortcut) {
  PopupPackageHero& popup = Open<PopupPackageHero>();
  popup.OnClickInven();
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupPackageHero>() == nullptr; }, 3));
}

}  // namespace
