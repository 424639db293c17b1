// Tutorial "3" in the game as it ships: started by winning the fourth stage, played to its end only by
// taps on what each step highlights and on the conversations, and the game it leaves behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "heroes_shop/ShopHeroGachaComponent.h"
#include "screens/BottomComponent.h"
#include "screens/HUDBottom.h"
#include "screens/HudRight.h"
#include "tests/support/GameHarness.h"
#include "tests/tutorial/TutorialMapArrivals.h"
#include "tests/tutorial/TutorialMapChecks.h"
#include "tests/tutorial/TutorialMapPlayer.h"
#include "tutorial/TutorialEntity.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"

namespace tuttest {
namespace {

constexpr int kFirstHero = 10101;

StageData& Stage() {
  return *GameRoot::Instance()->UserData().CurMode->StageData();
}

bool Locked(int hero) {
  std::shared_ptr<HeroData> record = Stage().GetHero(hero);
  return !record || record->IsLockProperty.Value();
}

// A right-hand button stands with its face: shown, and its first child (its face) too.
bool FaceShown(const engine::Ref<engine::ui::Button>& button) {
  if (!button || !button->gameObject().activeInHierarchy()) return false;
  engine::Transform& t = button->transform();
  return t.childCount() == 0 || t.GetChild(0)->gameObject().activeSelf();
}

TEST(TutorialMap3Test, WinningTheFourthStageLeadsThroughTheShopDrawToTheFirstHeroInItsSlot) {
  std::unique_ptr<GameHarness> game = ArriveAtTutorial3();
  ASSERT_TRUE(game);
  GameHarness& h = *game;
  GameRoot& root = *GameRoot::Instance();
  TutorialSystem& tutorials = root.TutorialSystem();
  ASSERT_TRUE(tutorials.IsActive("3"));
  auto* bottom = root.UISystem().GetUI<HUDBottom>();
  auto* right = root.UISystem().GetUI<HudRight>();
  ASSERT_NE(bottom, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_TRUE(bottom->heroBtn->LockState());
  ASSERT_TRUE(Locked(kFirstHero));
  ASSERT_TRUE(Stage().IsSlotEmpty());

  TutorialMapPlayer player(h);
  // By the time the draw is awaited the shop's panel has taken its one tutorial draw: nothing is left
  // on for the map's end to switch off.
  bool modeWhileDrawing = true;
  player.onStep = [&](TutorialEntity& step) {
    if (step.gameObject().name() == "WaitDraw") modeWhileDrawing = ShopHeroGachaComponent::TutorialMode;
    return false;
  };
  ASSERT_TRUE(player.Play());
  EXPECT_TRUE(player.refusedTaps.empty()) << Joined(player.refusedTaps);
  std::vector<std::string> names;
  for (const auto& s : player.seen) {
    EXPECT_TRUE(s.targetPresent) << s.name;
    if (s.waited) names.push_back(s.name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"TalkHeroes", "ShopButtonsIn", "TalkShop", "TapShop", "WaitShop",
                                             "TapTutorialDraw", "WaitDraw", "TapCloseDraw", "WaitReveal",
                                             "TalkNewHero", "TalkSlot", "TalkHeroTab", "TapHeroTab",
                                             "WaitHeroPage", "TalkSlotsFight", "BackToVillage"}));

  // The hero tab is open, the shop and piggy-bank buttons stand with their faces, the tutorial draw
  // gave the first hero and it stands in the first slot.
  EXPECT_FALSE(bottom->heroBtn->LockState());
  EXPECT_TRUE(FaceShown(right->shopBtn));
  EXPECT_TRUE(FaceShown(right->piggyBtn));
  EXPECT_FALSE(Locked(kFirstHero));
  ASSERT_GT(Stage().HeroSlot.Count(), 0);
  EXPECT_EQ(Stage().HeroSlot[0], kFirstHero);
  EXPECT_GE(Stage().activeHeroSlot.Value(), 1);
  EXPECT_FALSE(modeWhileDrawing);
  EXPECT_FALSE(ShopHeroGachaComponent::TutorialMode);
  EXPECT_TRUE(tutorials.IsClearTuto("3"));
  ExpectBackInFreePlay();
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace tuttest
