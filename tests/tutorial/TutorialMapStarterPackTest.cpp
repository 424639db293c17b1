// The starter-pack tutorial in the game as it ships: a player without the starter pack makes the
// first special draw, the draw popup's hide starts "102", and the map is played to its end the way a
// player plays it: the first package of the rotation is offered and the HUD's package button comes in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "heroes_shop/PopupPackage.h"
#include "heroes_shop/ShopComponentPackage.h"
#include "heroes_shop/ShopSystem.h"
#include "screens/HudRight.h"
#include "tests/support/GameHarness.h"
#include "tests/tutorial/ShippedWays.h"
#include "tests/tutorial/TutorialMapArrivals.h"
#include "tests/tutorial/TutorialMapChecks.h"
#include "tests/tutorial/TutorialMapPlayer.h"
#include "tutorial/TutorialEntitiyPackageOpen.h"
#include "tutorial/TutorialEntityPackageOpen.h"
#include "tutorial/TutorialMap.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"

namespace tuttest {
namespace {

// The first package of the rotation (order 1).
constexpr int kFirstPackage = 10001;

GameRoot& Root() {
  return *GameRoot::Instance();
}

// The package group and its face (its first child) are shown, with one package button.
bool PackageButtonShown() {
  HudRight* right = Root().UISystem().GetUI<HudRight>();
  engine::GameObject* group = right ? right->packageObj.get() : nullptr;
  if (!group || !group->activeInHierarchy() || group->transform().childCount() == 0) return false;
  if (!group->transform().GetChild(0)->gameObject().activeInHierarchy()) return false;
  for (const auto& button : right->packageBtn)
    if (button && button->gameObject().activeInHierarchy()) return true;
  return false;
}

// The order marks of the flying copy that are shown.
std::vector<std::string> ShownMarks(TutorialEntity& step) {
  std::vector<std::string> shown;
  auto* fly = dynamic_cast<TutorialEntityPackageOpen*>(&step);
  if (!fly || !fly->trans) return shown;
  engine::Transform& copy = *fly->trans;
  for (int i = 0; i < copy.childCount(); ++i) {
    engine::GameObject& child = copy.GetChild(i)->gameObject();
    if (child.name().rfind("PackageMark", 0) == 0 && child.activeSelf()) shown.push_back(child.name());
  }
  return shown;
}

struct Offered {
  int package = 0;
  std::vector<std::string> marks;
};

// Plays the map; at the offer the player `buys` the package or closes it.
Offered PlayAnswering(GameHarness& game, TutorialMapPlayer& player, bool buys) {
  Offered offered;
  player.onStep = [&](TutorialEntity& step) {
    if (dynamic_cast<TutorialEntityPackageOpen*>(&step)) {
      offered.marks = ShownMarks(step);
      return false;
    }
    if (!dynamic_cast<TutorialEntitiyPackageOpen*>(&step)) return false;
    PopupPackage* offer = nullptr;
    EXPECT_TRUE(game.StepUntil([&] { return (offer = ShownScreen<PopupPackage>()) != nullptr; }, 5));
    if (!offer || !offer->package) return false;
    offered.package = offer->package->packageIdx;
    // The map lets the offer take the touch.
    if (buys)
      EXPECT_TRUE(offer->package->PurchaseBtn && game.Tap(*offer->package->PurchaseBtn));
    else
      EXPECT_TRUE(CloseWithItsButton(game, *offer));
    return true;
  };
  EXPECT_TRUE(player.Play());
  return offered;
}

TEST(TutorialMapStarterPackTest, TheFirstSpecialDrawOffersTheFirstPackageAndBringsInThePackageButton) {
  std::unique_ptr<GameHarness> game = ArriveAtTutorialStarterPack();
  ASSERT_TRUE(game);
  EXPECT_TRUE(Root().TutorialSystem().IsActive("102"));
  TutorialMapPlayer player(*game);
  const Offered offered = PlayAnswering(*game, player, false);
  EXPECT_EQ(offered.package, kFirstPackage);
  EXPECT_EQ(offered.marks, std::vector<std::string>{"PackageMark1"});
  EXPECT_TRUE(player.refusedTaps.empty());
  game->Step(2);
  EXPECT_TRUE(PackageButtonShown());
  // The shop was put away for the offer; nothing is left over the village.
  EXPECT_EQ(ShownScreen<PopupPackage>(), nullptr);
  EXPECT_TRUE(TutorialStateLeft().empty());
  EXPECT_TRUE(Root().TutorialSystem().IsClearTuto("102"));
  EXPECT_EQ(game->CountLogs(engine::LogType::Error), 0);
}

TEST(TutorialMapStarterPackTest, BuyingTheOfferedPackageMovesTheHudToTheNextOne) {
  std::unique_ptr<GameHarness> game = ArriveAtTutorialStarterPack();
  ASSERT_TRUE(game);
  TutorialMapPlayer player(*game);
  const Offered offered = PlayAnswering(*game, player, true);
  EXPECT_EQ(offered.package, kFirstPackage);
  // The copy that flies onto the HUD marks the package the HUD offers now.
  EXPECT_EQ(offered.marks, std::vector<std::string>{"PackageMark2"});
  game->Step(2);
  EXPECT_NE(Root().Find<ShopSystem>()->CurPackageIdx.Value(), kFirstPackage);
  EXPECT_TRUE(PackageButtonShown());
  EXPECT_TRUE(TutorialStateLeft().empty());
  EXPECT_EQ(game->CountLogs(engine::LogType::Error), 0);
}

TEST(TutorialMapStarterPackTest, SkippedWhileTheCopyFliesThePackageButtonShowsItsFace) {
  std::unique_ptr<GameHarness> game = ArriveAtTutorialStarterPack();
  ASSERT_TRUE(game);
  TutorialMapPlayer player(*game);
  // Step 5 hides the group's face until its copy lands; the player closed the offer before it.
  ASSERT_TRUE(player.Play(5));
  ASSERT_EQ(player.seen.back().name, "FlyPackageButton");
  game->Step(3);
  TutorialMap* map = RunningMap();
  ASSERT_TRUE(map && map->skipBtn && game->Tap(*map->skipBtn));
  ASSERT_TRUE(game->StepUntil([] { return RunningMap() == nullptr; }, 3));
  game->StepSeconds(2);
  EXPECT_TRUE(PackageButtonShown());
  EXPECT_TRUE(TutorialStateLeft().empty());
  EXPECT_EQ(game->CountLogs(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace tuttest
