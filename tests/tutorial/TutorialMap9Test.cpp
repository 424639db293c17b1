#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/GameRoot.h"
#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/HeroUpgrade.h"
#include "data/tables/Tables.h"
#include "ui/popups/SharedPopups.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "heroes_shop/ItemHeroUpgradeSlot.h"
#include "heroes_shop/PopupHeroInfo.h"
#include "heroes_shop/PopupHeroUpgrade.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"
#include "tests/tutorial/ShippedMapPlayer.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"

// Tutorial "9" in the game as it ships, from the first level-up a player asks for to the map's end:
// the popup's first roll, the lock of the hit-points reel, the free re-roll and the confirmation.

namespace {

using Kestovar::testing::BootFromSave;
using Kestovar::testing::ReturningPlayersSave;
using Kestovar::testing::ShippedOptions;

constexpr int kHero = 10101;

GameRoot& Root() {
  return *GameRoot::Instance();
}

template <class T>
T* Shown() {
  T* screen = Root().UISystem().GetUI<T>();
  return screen && screen->gameObject().activeInHierarchy() ? screen : nullptr;
}

class TutorialMap9Test : public ::testing::Test {
 protected:
  // A player whose heroes are all at level 1 and whose first hero holds the cards of its first
  // level-up; tutorial "9" is still to come.
  void SetUp() override {
    const std::string saved = ReturningPlayersSave([](UserDataSystem& user) {
      std::erase(user.Tutorial, std::string("9"));
      auto* stage = Kestovar::PlayerContext::Stage();
      const auto up = Kestovar::PlayerContext::Table<Kestovar::HeroUpgrade>()->GetData(2);
      ASSERT_NE(up, nullptr);
      user.SetReward(2, kHero, engine::BigInteger(1 + up->need_card()));
      user.SetReward(1, 3, engine::BigInteger(10'000));
      for (const auto& [idx, hero] : stage->HeroState)
        if (hero) ASSERT_EQ(hero->Level, 1) << idx;
    });
    game = std::make_unique<GameHarness>(ShippedOptions());
    ASSERT_TRUE(BootFromSave(*game, saved));
    ASSERT_TRUE(ShippedMapPlayer::WaitForTheVillage(*game));
  }

  // The player opens the hero's detail and taps its level-up button.
  void AskForTheLevelUp() {
    Root().UISystem().OpenUI<PopupHeroInfo>([](PopupHeroInfo& info) { info.Init(kHero); });
    PopupHeroInfo* info = nullptr;
    ASSERT_TRUE(game->StepUntil([&] { return (info = Shown<PopupHeroInfo>()) != nullptr; }, 3));
    game->StepSeconds(0.5);
    ASSERT_TRUE(info->upBtn);
    ASSERT_TRUE(game->Tap(*info->upBtn));
    ASSERT_TRUE(game->StepUntil([] { return ShippedMapPlayer::RunningMap() != nullptr; }, 3));
  }

  using ShippedMapPlayer = tuttest::ShippedMapPlayer;
  std::unique_ptr<GameHarness> game;
};

TEST_F(TutorialMap9Test, TheFirstLevelUpIsPlayedToItsEndAndKeepsTheLockedReel) {
  HeroData& hero = *Kestovar::PlayerContext::Stage()->GetHero(kHero);
  const int level = hero.Level;
  ASSERT_NO_FATAL_FAILURE(AskForTheLevelUp());
  EXPECT_TRUE(ShippedMapPlayer::Tutorial().IsActive("9"));
  PopupHeroUpgrade* popup = Root().UISystem().GetUI<PopupHeroUpgrade>();
  ASSERT_NE(popup, nullptr);

  // The locked reel's tier as the player locked it, and the free re-roll's price.
  int lockedTier = -1;
  std::string rerollPrice;
  ShippedMapPlayer player(*game);
  ASSERT_TRUE(player.PlayToEnd(60, [&] {
    ItemHeroUpgradeSlot* hp = popup->slotArr[1].get();
    if (lockedTier < 0 && hp && hp->IsLock()) lockedTier = hero.upgradeStat.HpTier;
    if (rerollPrice.empty() && popup->resetPriceText) rerollPrice = popup->resetPriceText->text();
  }));
  EXPECT_EQ(player.steps,
            (std::vector<std::string>{"WaitFirstRoll", "TalkLevelUp", "TalkLock", "TapLock", "TalkReroll",
                                      "TapReroll", "WaitReroll", "TalkConfirm", "TapOk"}));
  EXPECT_TRUE(player.blockedTaps.empty()) << player.blockedTaps.front();
  EXPECT_TRUE(player.missingTargets.empty());

  // One level more, with the reel the player locked at the best tier the first roll gave it.
  EXPECT_EQ(hero.Level, level + 1);
  EXPECT_EQ(lockedTier, 0);
  const auto kept = hero.upHpTierList.find(level);
  ASSERT_NE(kept, hero.upHpTierList.end());
  EXPECT_EQ(kept->second, lockedTier);
  EXPECT_EQ(rerollPrice, Kestovar::SharedPopups::Text("str_free"));
  game->StepSeconds(1);
  EXPECT_EQ(Shown<PopupHeroUpgrade>(), nullptr);
  EXPECT_FALSE(ShippedMapPlayer::Tutorial().IsActive(""));
  EXPECT_TRUE(ShippedMapPlayer::Tutorial().IsClearTuto("9"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(game->CountLogs(engine::LogType::Error), 0);
}

TEST_F(TutorialMap9Test, AfterASkipTheReRollsOfTheSameVisitCostGemsAgain) {
  ASSERT_NO_FATAL_FAILURE(AskForTheLevelUp());
  PopupHeroUpgrade* popup = Root().UISystem().GetUI<PopupHeroUpgrade>();
  ASSERT_NE(popup, nullptr);
  TutorialMap* map = ShippedMapPlayer::RunningMap();
  ASSERT_TRUE(game->StepUntil([&] { return popup->resetBtn->interactable(); }, 5));
  EXPECT_EQ(popup->resetPriceText->text(), Kestovar::SharedPopups::Text("str_free"));
  ASSERT_TRUE(game->Tap(*map->skipBtn));
  game->Step(2);
  ASSERT_FALSE(ShippedMapPlayer::Tutorial().IsActive(""));
  const int gems = Root().UserData().Cash.Value();
  ASSERT_NE(popup->resetPriceText->text(), Kestovar::SharedPopups::Text("str_free"));
  const int price = std::stoi(popup->resetPriceText->text());
  EXPECT_GT(price, 0);
  ASSERT_TRUE(game->Tap(*popup->resetBtn));
  EXPECT_EQ(Root().UserData().Cash.Value(), gems - price);
}

}  // namespace
