/*
 * Boots the whole game in a harness and runs one flow through each hero popup with real taps, so
 * that wiring and data are tested together. A test has to boot to the end of loading and switch to
 * the main game type before it uses the fixture's helpers, since these reach into the running
 * root, its tables and the player's data. The shipped numbers may vary, so the checks compare with
 * values read beforehand and avoid fixed amounts where they can.
 */
#include <gtest/gtest.h>

#include "app/GameEntries.h"
#include "core/GameRoot.h"
#include "core/GameStart.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/HeroBasic.h"
#include "engine/system/TimeSpan.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "heroes_shop/ItemHeroUpgradeSlot.h"
#include "heroes_shop/PopupHeroRecovery.h"
#include "heroes_shop/PopupHeroUpgrade.h"
#include "tests/support/GameHarness.h"
#include "tutorial/TutorialMap.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"

// The two hero popups in the game as the executable puts it together, with the shipped tables,
// texts and tutorial: taps as a person makes them, and the back key.

namespace {

engine::testing::HarnessOptions Shipped() {
  engine::testing::HarnessOptions options;
  options.registerAssets = [](engine::AssetCatalog& catalog) {
    GameStart::RegisterAssets(catalog, YUVANTRA_SOURCE_ASSETS, Kestovar::app::ShippedEntries());
  };
  return options;
}

struct ShippedHeroes : ::testing::Test {
  ShippedHeroes() : h(Shipped()) {
    // Tells the harness what counts as loaded; BootToLoadComplete in the tests depends on it.
    h.loadComplete = [] { return GameRoot::LoadComplete; };
  }
  // Dereferences the instance without a check, so the game must have been booted.
  GameRoot& root() { return *GameRoot::Instance(); }
  // The first shipped hero, unlocked with cards for a few level-ups.
  std::shared_ptr<HeroData> AHero() {
    auto heroes = Kestovar::PlayerContext::Table<Kestovar::HeroBasic>();
    auto* stage = Kestovar::PlayerContext::Stage();
    // Returns null when tables or stage are not there or the hero list is empty; the tests assert
    // on that before they touch the hero.
    if (!heroes || !stage || heroes->DataList().empty()) return nullptr;
    const int idx = heroes->DataList().front()->idx();
    auto& user = root().UserData();
    // Reward kind 2 with a hero's id gives 200 cards, which unlocks the hero and leaves enough for
    // a level-up.
    user.SetReward(2, idx, engine::BigInteger(200));
    return stage->GetHero(idx);
  }
  template <class T>
  T* Shown() {
    // A screen that exists but is inactive, as after closing, counts as not shown.
    T* screen = root().UISystem().GetUI<T>();
    return screen && screen->gameObject().activeInHierarchy() ? screen : nullptr;
  }
  template <class T>
  T* OpenAndWait(std::function<void(T&)> init) {
    root().UISystem().OpenUI<T>(std::move(init));
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value. On a timeout the result is null, which callers must check.
    EXPECT_TRUE(h.StepUntil([&] { return Shown<T>() != nullptr; }, 3));
    return Shown<T>();
  }

  GameHarness h;
};

TEST_F(ShippedHeroes, TheFirstLevelUpRunsItsTutorialAndTheBackKeySettlesTheRoll) {
  ASSERT_TRUE(h.BootToLoadComplete());
  root().ChangeGameType(GameType::Main);
  h.StepSeconds(2);
  auto hero = AHero();
  ASSERT_NE(hero, nullptr);
  ASSERT_FALSE(hero->IsLock);
  // Level and stats are copied before the popup opens, because its show raises the level and puts
  // the bonus on the stats.
  const int level = hero->Level;
  const BaseStat origin = hero->stats;
  auto* popup = OpenAndWait<PopupHeroUpgrade>([&](PopupHeroUpgrade& p) { p.Init(hero->HeroIndex); });
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->runTuto);
  EXPECT_EQ(popup->resetPriceText->text(), Kestovar::SharedPopups::Text("str_free"));
  // OK becomes usable when the reels have stopped, so this wait covers the whole roll.
  ASSERT_TRUE(h.StepUntil([&] { return popup->okBtn->interactable(); }, 5));
  EXPECT_EQ(hero->Level, level + 1);
  EXPECT_EQ(hero->upgradeStat.HpTier, 0);
  // Looks for the number inside the text, so the wording around it is free to change.
  EXPECT_NE(popup->upCountText->text().find(std::to_string(hero->GetLeftUpCount())), std::string::npos)
      << popup->upCountText->text();
  for (auto& slot : popup->slotArr) EXPECT_TRUE(slot->lockBtn->interactable());

  // The level-up's tutorial holds the back key while it runs: the player skips it first.
  TutorialMap* map = root().TutorialSystem().CurrentMap.get();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(h.StepUntil([&] { return map->skipBtn->gameObject().activeInHierarchy(); }, 3));
  ASSERT_TRUE(h.Tap(*map->skipBtn));
  ASSERT_TRUE(h.StepUntil([&] { return !root().TutorialSystem().IsActive(""); }, 2));
  h.PressBack();
  ASSERT_TRUE(h.StepUntil([&] { return Shown<PopupHeroUpgrade>() == nullptr; }, 3));
  EXPECT_EQ(hero->Level, level + 1);
  // The bonus must sit on the original hit points exactly once: it was already applied at the
  // show, and closing must not add it a second time. The tier is recorded under the level the hero
  // had before.
  EXPECT_FLOAT_EQ(hero->stats.hp, origin.hp + hero->upgradeStat.hp);
  EXPECT_EQ(hero->GetUpTier(level).hp, 0);
}

TEST_F(ShippedHeroes, APotionTapShortensAWoundedHerosRecovery) {
  ASSERT_TRUE(h.BootToLoadComplete());
  root().ChangeGameType(GameType::Main);
  h.StepSeconds(2);
  auto hero = AHero();
  ASSERT_NE(hero, nullptr);
  hero->SetRecovery(1);  // back from a battle with one hit point
  // True means a recovery is running, without which the potion would be refused.
  ASSERT_TRUE(hero->CheckRecovery());
  root().UserData().SetReward(3, 301, engine::BigInteger(1));
  // Read before the popup opens, as the value that the tap has to undercut.
  const int64_t end = hero->recoveryTime.Ticks();
  auto* popup = OpenAndWait<PopupHeroRecovery>([&](PopupHeroRecovery& p) { p.Init(hero->HeroIndex); });
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->potionCountTextArr[0]->text(), "1/1");
  EXPECT_GT(std::stoi(popup->gemPriceText->text()), 0);
  h.StepSeconds(0.5);  // the opening
  ASSERT_TRUE(h.Tap(*popup->potionBtnArr[0]));
  h.StepSeconds(0.6);
  EXPECT_EQ(popup->potionCountTextArr[0]->text(), "1/0");
  // Just the direction is checked, because the time the potion takes off comes from the shipped
  // table.
  EXPECT_LT(hero->recoveryTime.Ticks(), end);
  EXPECT_FALSE(popup->potionBtnArr[0]->interactable());
}

}  // namespace
