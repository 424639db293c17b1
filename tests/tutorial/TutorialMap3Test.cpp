// Tutorial "3" in the game as it ships: started by winning the fourth stage, played to its end by
// tapping what it points at, and the game it leaves behind.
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
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "heroes_shop/ShopHeroGachaComponent.h"
#include "screens/BottomComponent.h"
#include "screens/HUDBottom.h"
#include "screens/HudRight.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"
#include "tests/tutorial/TutorialMapPlay.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"

namespace tuttest {
namespace {

using Kestovar::testing::BootFromSave;
using Kestovar::testing::ShippedOptions;

constexpr int kFirstHero = 10101;

GameRoot& Root() {
  return *GameRoot::Instance();
}

StageData& Stage() {
  return *Root().UserData().CurMode->StageData();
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
  // No hero yet: every slot empty and none of them open.
  const std::string saved = SaveBeforeStage(4, {"1", "2"}, [](UserDataSystem& user) {
    StageData& record = *user.CurMode->StageData();
    for (int i = 0; i < record.HeroSlot.Count(); ++i) record.HeroSlot.Set(i, -1);
    record.activeHeroSlot.Value(0);
  });
  GameHarness h(ShippedOptions());
  ASSERT_TRUE(BootFromSave(h, saved));
  HUDBottom* bottom = nullptr;
  HudRight* right = nullptr;
  ASSERT_TRUE(h.StepUntil(
      [&] {
        bottom = Root().UISystem().GetUI<HUDBottom>();
        right = Root().UISystem().GetUI<HudRight>();
        return bottom && right && bottom->heroBtn && bottom->heroBtn->LockState();
      },
      10));
  ASSERT_TRUE(Locked(kFirstHero));
  ASSERT_TRUE(Stage().IsSlotEmpty());
  ASSERT_FALSE(FaceShown(right->shopBtn));
  ASSERT_FALSE(FaceShown(right->piggyBtn));

  MapPlayer player(h);
  // By the time the draw is awaited, the shop's panel has taken its one tutorial draw: nothing is
  // left on for the map's end to switch off.
  bool modeWhileDrawing = true;
  player.onStep = [&](const std::string& step) {
    if (step == "WaitDraw") modeWhileDrawing = ShopHeroGachaComponent::TutorialMode;
  };
  ASSERT_TRUE(player.WinNextStage()) << player.failure();
  TutorialSystem& tutorials = Root().TutorialSystem();
  ASSERT_TRUE(h.StepUntil([&] { return tutorials.IsActive("3"); }, 10));
  ASSERT_TRUE(player.PlayToEnd());

  for (const auto& tap : player.taps()) EXPECT_TRUE(tap.ok) << tap.step << " on " << tap.target;
  std::vector<std::string> tapped;
  for (const auto& tap : player.taps())
    if (tapped.empty() || tapped.back() != tap.step) tapped.push_back(tap.step);
  EXPECT_EQ(tapped, (std::vector<std::string>{"TalkHeroes", "TalkShop", "TapShop", "TapTutorialDraw",
                                              "TapCloseDraw", "TalkNewHero", "TalkSlot", "TalkHeroTab",
                                              "TapHeroTab", "TalkSlotsFight"}));

  // The hero tab is open, the shop and piggy-bank buttons stand with their faces, the tutorial draw
  // gave the first hero and it stands in the first slot.
  EXPECT_FALSE(bottom->heroBtn->LockState());
  EXPECT_TRUE(FaceShown(right->shopBtn));
  EXPECT_TRUE(FaceShown(right->piggyBtn));
  EXPECT_FALSE(Locked(kFirstHero));
  ASSERT_GT(Stage().HeroSlot.Count(), 0);
  EXPECT_EQ(Stage().HeroSlot[0], kFirstHero);
  EXPECT_GE(Stage().activeHeroSlot.Value(), 1);
  // The shop's next panel shows its ordinary draws again.
  EXPECT_FALSE(modeWhileDrawing);
  EXPECT_FALSE(ShopHeroGachaComponent::TutorialMode);
  EXPECT_FALSE(tutorials.IsActive(""));
  EXPECT_TRUE(tutorials.IsClearTuto("3"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace tuttest
