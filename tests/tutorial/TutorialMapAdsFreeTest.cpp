// The ads-free tutorial in the game as it ships: a player who is not ads-free wins stage 12, the
// battle page's next-page flow starts "101", and the map is played to its end the way a player plays
// it (conversations tapped, the offer closed with its own button).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "heroes_shop/PopupPackageAdFree.h"
#include "heroes_shop/ShopSystem.h"
#include "screens/HudRight.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"
#include "tests/tutorial/ShippedMapPlay.h"
#include "tutorial/TutorialEntitiyAdsFreeOpen.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"

namespace {

using tuttest::ShippedMapPlay;

GameRoot& Root() {
  return *GameRoot::Instance();
}

class TutorialMapAdsFreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string saved = Kestovar::testing::ReturningPlayersSave([](UserDataSystem& user) {
      ShippedMapPlay::ClearMainStages(user, 11);
      ShippedMapPlay::StrongArmy(user);
    });
    game = std::make_unique<GameHarness>(Kestovar::testing::ShippedOptions());
    ASSERT_TRUE(Kestovar::testing::BootFromSave(*game, saved));
    play = std::make_unique<ShippedMapPlay>(*game);
    ASSERT_TRUE(play->SettleInVillage());
  }

  // Wins stage 12 and leaves the result: the next-page flow starts the tutorial.
  void ReachTheTrigger() {
    ASSERT_TRUE(play->WinMainStage(12));
    ASSERT_TRUE(game->StepUntil([] { return Root().TutorialSystem().IsActive("101"); }, 10));
  }

  std::unique_ptr<GameHarness> game;
  std::unique_ptr<ShippedMapPlay> play;
};

HudRight* Column() {
  return Root().UISystem().GetUI<HudRight>();
}

bool AdsFreeButtonShown() {
  HudRight* right = Column();
  engine::ui::Button* button = right ? right->adFreeBtn.get() : nullptr;
  if (!button || !button->gameObject().activeInHierarchy()) return false;
  // Its first child is its face.
  return button->transform().childCount() > 0 &&
         button->transform().GetChild(0)->gameObject().activeInHierarchy();
}

TEST_F(TutorialMapAdsFreeTest, WinningStageTwelveOffersAdsFreeAndLeavesItsButtonInTheHud) {
  ReachTheTrigger();
  // The offer is closed with its own button: the map lets that touch through.
  play->onStep = [this](TutorialEntity& step) {
    if (!dynamic_cast<TutorialEntitiyAdsFreeOpen*>(&step)) return false;
    PopupPackageAdFree* offer = nullptr;
    EXPECT_TRUE(game->StepUntil([&] { return (offer = play->Shown<PopupPackageAdFree>()) != nullptr; }, 5));
    if (!offer || !offer->closeBtn) return false;
    // The close button takes touches a moment after the show.
    game->StepUntil([&] { return offer->closeBtn->interactable(); }, 2);
    EXPECT_TRUE(game->Tap(*offer->closeBtn));
    return true;
  };
  ASSERT_TRUE(play->PlayToEnd());
  // The steps that hold the map (the instant ones run within their neighbours' frames).
  EXPECT_EQ(play->steps,
            (std::vector<std::string>{"Talk_01", "Talk_02", "OpenOffer", "FlyAdsFreeButton", "Talk_03"}));
  EXPECT_TRUE(play->refusedTaps.empty());
  EXPECT_TRUE(AdsFreeButtonShown());
  EXPECT_FALSE(Root().TutorialSystem().IsActive(""));
  EXPECT_TRUE(Root().TutorialSystem().IsClearTuto("101"));
  EXPECT_TRUE(play->LeftNothingOn());
  // The button opens the offer again.
  ASSERT_TRUE(game->Tap(*Column()->adFreeBtn));
  EXPECT_TRUE(game->StepUntil([&] { return play->Shown<PopupPackageAdFree>() != nullptr; }, 5));
  EXPECT_EQ(game->CountLogs(engine::LogType::Error), 0);
}

TEST_F(TutorialMapAdsFreeTest, BuyingInTheOfferLeavesNoAdFreeButtonForAnAdsFreePlayer) {
  ReachTheTrigger();
  play->onStep = [this](TutorialEntity& step) {
    if (!dynamic_cast<TutorialEntitiyAdsFreeOpen*>(&step)) return false;
    PopupPackageAdFree* offer = nullptr;
    EXPECT_TRUE(game->StepUntil([&] { return (offer = play->Shown<PopupPackageAdFree>()) != nullptr; }, 5));
    if (!offer || !offer->PurchaseBtn) return false;
    EXPECT_TRUE(game->Tap(*offer->PurchaseBtn));
    return true;
  };
  ASSERT_TRUE(play->PlayToEnd());
  EXPECT_TRUE(Root().Find<ShopSystem>()->IsAdsFree.Value());
  EXPECT_FALSE(AdsFreeButtonShown());
  EXPECT_EQ(engine::Preferences::GetInt("saveKeyBattleSpeed", 0), 1);
  EXPECT_TRUE(play->LeftNothingOn());
  EXPECT_EQ(game->CountLogs(engine::LogType::Error), 0);
}

}  // namespace
