// The ads-free tutorial in the game as it ships: a player who is not ads-free wins stage 12, the
// battle page's next-page flow starts "101", and the map is played to its end the way a player plays
// it (the conversations tapped, the offer closed or bought with its own buttons).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "heroes_shop/PopupPackageAdFree.h"
#include "heroes_shop/ShopSystem.h"
#include "screens/HudRight.h"
#include "tests/support/GameHarness.h"
#include "tests/tutorial/ShippedWays.h"
#include "tests/tutorial/TutorialMapArrivals.h"
#include "tests/tutorial/TutorialMapChecks.h"
#include "tests/tutorial/TutorialMapPlayer.h"
#include "tutorial/TutorialEntitiyAdsFreeOpen.h"
#include "tutorial/TutorialMap.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"

namespace tuttest {
namespace {

GameRoot& Root() {
  return *GameRoot::Instance();
}

HudRight* Column() {
  return Root().UISystem().GetUI<HudRight>();
}

// The button and its face (its first child) are shown.
bool AdsFreeButtonShown() {
  HudRight* right = Column();
  engine::ui::Button* button = right ? right->adFreeBtn.get() : nullptr;
  if (!button || !button->gameObject().activeInHierarchy()) return false;
  return button->transform().childCount() > 0 &&
         button->transform().GetChild(0)->gameObject().activeInHierarchy();
}

std::vector<std::string> Waited(const TutorialMapPlayer& player) {
  std::vector<std::string> names;
  for (const auto& s : player.seen)
    if (s.waited) names.push_back(s.name);
  return names;
}

TEST(TutorialMapAdsFreeTest, WinningStageTwelveOffersAdsFreeAndLeavesItsButtonInTheHud) {
  std::unique_ptr<GameHarness> game = ArriveAtTutorialAdsFree();
  ASSERT_TRUE(game);
  EXPECT_TRUE(Root().TutorialSystem().IsActive("101"));
  EXPECT_FALSE(AdsFreeButtonShown()) << "the button comes with the tutorial";
  TutorialMapPlayer player(*game);
  ASSERT_TRUE(player.Play());
  // The steps that held the map (the instant ones end in the frame they start).
  EXPECT_EQ(Waited(player),
            (std::vector<std::string>{"Talk_01", "Talk_02", "OpenOffer", "FlyAdsFreeButton", "Talk_03"}));
  EXPECT_TRUE(player.refusedTaps.empty());
  game->Step(2);
  EXPECT_TRUE(AdsFreeButtonShown());
  EXPECT_TRUE(TutorialStateLeft().empty());
  EXPECT_TRUE(Root().TutorialSystem().IsClearTuto("101"));
  // The button opens the offer again.
  ASSERT_TRUE(game->Tap(*Column()->adFreeBtn));
  EXPECT_TRUE(game->StepUntil([] { return ShownScreen<PopupPackageAdFree>() != nullptr; }, 5));
  EXPECT_EQ(game->CountLogs(engine::LogType::Error), 0);
}

TEST(TutorialMapAdsFreeTest, BuyingInTheOfferLeavesNoAdFreeButtonForAnAdsFreePlayer) {
  std::unique_ptr<GameHarness> game = ArriveAtTutorialAdsFree();
  ASSERT_TRUE(game);
  TutorialMapPlayer player(*game);
  player.onStep = [&](TutorialEntity& step) {
    if (!dynamic_cast<TutorialEntitiyAdsFreeOpen*>(&step)) return false;
    PopupPackageAdFree* offer = nullptr;
    EXPECT_TRUE(game->StepUntil([&] { return (offer = ShownScreen<PopupPackageAdFree>()) != nullptr; }, 5));
    // The map lets the offer take the touch.
    EXPECT_TRUE(offer && offer->PurchaseBtn && game->Tap(*offer->PurchaseBtn));
    return true;
  };
  ASSERT_TRUE(player.Play());
  game->Step(2);
  EXPECT_TRUE(Root().Find<ShopSystem>()->IsAdsFree.Value());
  EXPECT_FALSE(AdsFreeButtonShown());
  EXPECT_EQ(engine::Preferences::GetInt("saveKeyBattleSpeed", 0), 1);
  EXPECT_TRUE(TutorialStateLeft().empty());
  EXPECT_EQ(game->CountLogs(engine::LogType::Error), 0);
}

TEST(TutorialMapAdsFreeTest, SkippedAtTheOfferTheHudKeepsItsAdFreeButtonWithItsFace) {
  std::unique_ptr<GameHarness> game = ArriveAtTutorialAdsFree();
  ASSERT_TRUE(game);
  TutorialMapPlayer player(*game);
  // Step 3 opens the offer, with the button's face hidden for the reveal that would follow.
  ASSERT_TRUE(player.Play(3));
  ASSERT_EQ(player.seen.back().name, "OpenOffer");
  PopupPackageAdFree* offer = nullptr;
  ASSERT_TRUE(game->StepUntil([&] { return (offer = ShownScreen<PopupPackageAdFree>()) != nullptr; }, 5));
  TutorialMap* map = RunningMap();
  ASSERT_TRUE(map && map->skipBtn && game->Tap(*map->skipBtn));
  ASSERT_TRUE(game->StepUntil([] { return RunningMap() == nullptr; }, 3));
  ASSERT_TRUE(CloseWithItsButton(*game, *offer));
  game->Step(10);
  EXPECT_TRUE(AdsFreeButtonShown());
  EXPECT_TRUE(TutorialStateLeft().empty());
  EXPECT_EQ(game->CountLogs(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace tuttest
