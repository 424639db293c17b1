// Tutorial "9" played from the first level-up a player asks for to the map's end: the popup's first
// roll, the lock of the hit-points reel, the free re-roll and the confirmation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "heroes_shop/ItemHeroUpgradeSlot.h"
#include "heroes_shop/PopupHeroUpgrade.h"
#include "tests/support/GameHarness.h"
#include "tests/tutorial/TutorialMapArrivals.h"
#include "tests/tutorial/TutorialMapChecks.h"
#include "tests/tutorial/TutorialMapPlayer.h"
#include "tutorial/TutorialEntity.h"
#include "tutorial/TutorialMap.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"

namespace tuttest {
namespace {

constexpr int kHero = 10101;

TEST(TutorialMap9Test, TheFirstLevelUpIsPlayedToItsEndAndKeepsTheLockedReel) {
  std::unique_ptr<GameHarness> game = ArriveAtTutorial9();
  ASSERT_TRUE(game);
  GameHarness& h = *game;
  GameRoot& root = *GameRoot::Instance();
  EXPECT_TRUE(root.TutorialSystem().IsActive("9"));
  HeroData& hero = *Kestovar::PlayerContext::Stage()->GetHero(kHero);
  // The popup applies the level-up while it shows: the level before it is one below.
  PopupHeroUpgrade* popup = root.UISystem().GetUI<PopupHeroUpgrade>();
  ASSERT_NE(popup, nullptr);
  const int level = popup->originLevel;

  // The hit-points reel's tier as the player locked it, and the re-roll's price then.
  int lockedTier = -1;
  std::string rerollPrice;
  TutorialMapPlayer player(h);
  player.onStep = [&](TutorialEntity& step) {
    if (step.gameObject().name() == "TalkReroll") {
      ItemHeroUpgradeSlot* hp = popup->slotArr[1].get();
      EXPECT_TRUE(hp && hp->IsLock());
      lockedTier = hero.upgradeStat.HpTier;
      rerollPrice = popup->resetPriceText->text();
    }
    return false;
  };
  ASSERT_TRUE(player.Play());
  std::vector<std::string> names;
  for (const auto& s : player.seen) names.push_back(s.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"WaitFirstRoll", "TalkLevelUp", "TalkLock", "TapLock", "TalkReroll",
                                      "TapReroll", "WaitReroll", "TalkConfirm", "TapOk"}));
  EXPECT_TRUE(player.refusedTaps.empty()) << Joined(player.refusedTaps);
  for (const auto& s : player.seen) EXPECT_TRUE(s.targetPresent) << s.name;

  // One level more, keeping the best tier the first roll gave the reel the player locked; the
  // tutorial's re-roll was free.
  EXPECT_EQ(hero.Level, level + 1);
  EXPECT_EQ(lockedTier, 0);
  const auto kept = hero.upHpTierList.find(level);
  ASSERT_NE(kept, hero.upHpTierList.end());
  EXPECT_EQ(kept->second, lockedTier);
  EXPECT_EQ(rerollPrice, Kestovar::SharedPopups::Text("str_free"));
  h.StepSeconds(1);
  EXPECT_FALSE(popup->gameObject().activeInHierarchy());
  EXPECT_TRUE(root.TutorialSystem().IsClearTuto("9"));
  ExpectBackInFreePlay();
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}

TEST(TutorialMap9Test, AfterASkipTheReRollsOfTheSameVisitCostGemsAgain) {
  std::unique_ptr<GameHarness> game = ArriveAtTutorial9();
  ASSERT_TRUE(game);
  GameHarness& h = *game;
  GameRoot& root = *GameRoot::Instance();
  PopupHeroUpgrade* popup = root.UISystem().GetUI<PopupHeroUpgrade>();
  ASSERT_NE(popup, nullptr);
  TutorialMap* map = RunningMap();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(h.StepUntil([&] { return popup->resetBtn->interactable(); }, 5));
  EXPECT_EQ(popup->resetPriceText->text(), Kestovar::SharedPopups::Text("str_free"));
  ASSERT_TRUE(h.Tap(*map->skipBtn));
  h.Step(2);
  ASSERT_FALSE(root.TutorialSystem().IsActive(""));
  const int gems = root.UserData().Cash.Value();
  ASSERT_NE(popup->resetPriceText->text(), Kestovar::SharedPopups::Text("str_free"));
  const int price = std::stoi(popup->resetPriceText->text());
  EXPECT_GT(price, 0);
  ASSERT_TRUE(h.Tap(*popup->resetBtn));
  EXPECT_EQ(root.UserData().Cash.Value(), gems - price);
}

}  // namespace
}  // namespace tuttest
