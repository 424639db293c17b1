// A new player's first session of the game as it ships, played through the harness alone (taps on
// what the running tutorial highlights, on its conversations and on the buttons a player presses
// between tutorials, frame steps and waits): the tutorials in the order the game starts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "battle_screens/PageBattle.h"
#include "core/GameRoot.h"
#include "data/player/AttendanceData.h"
#include "data/player/EraData.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/QuestData.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/testing/LogEntry.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "heroes_shop/ShopHeroGachaComponent.h"
#include "screens/BottomComponent.h"
#include "screens/BottomStageComponent.h"
#include "screens/HUDBottom.h"
#include "screens/HUDLeft.h"
#include "screens/HUDPassComponent.h"
#include "screens/HudRight.h"
#include "tests/support/GameHarness.h"
#include "tests/tutorial/PlaythroughDriver.h"
#include "tests/tutorial/TutorialMapChecks.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupMessage.h"
#include "village/InGameAllUnitBuyUI.h"
#include "village/PopupFarmBooster.h"

namespace {

using Kestovar::testing::PlaythroughDriver;

std::string Joined(const std::vector<std::string>& list) {
  std::string out;
  for (const auto& s : list) out += (out.empty() ? "" : "; ") + s;
  return out;
}

// The error, warning and exception lines of the run: a first session played as the game ships logs neither (a
// refused tap, an animator asked for what it lacks, a missing row would).
std::vector<std::string> Errors(GameHarness& h) {
  std::vector<std::string> out;
  for (const auto& log : h.logs())
    if (log.type != engine::LogType::Log) out.push_back(log.message);
  return out;
}

bool Cleared(const std::string& key) {
  return PlaythroughDriver::Root().TutorialSystem().IsClearTuto(key);
}

TEST(FirstSessionPlaythroughTest, ANewPlayersFirstSession) {
  PlaythroughDriver player;
  ASSERT_TRUE(player.Boot());

  // From the first intro (skipped, as the player may) to the second, whose end starts tutorial "1".
  ASSERT_TRUE(player.PassIntros()) << Joined(player.faults);
  ASSERT_TRUE(player.WaitFor([] { return Cleared("1"); }, 5, "tutorial \"1\" to start"))
      << Joined(player.faults);
  ASSERT_TRUE(player.FinishTutorials()) << Joined(player.faults);
  const bool firstMapPlayed =
      !player.mapSteps.empty() && player.mapSteps.front().key == "1" && player.mapSteps.front().steps > 1;
  if (!firstMapPlayed)
    GTEST_SKIP() << "tutorial \"1\" is still its one-step stand-in: without its steps the player gets no "
                    "starting goods and the HUD stays hidden, so nothing after it can be played";

  // The first map ends on the first stage's battle, started from its last step; its free recruits
  // win it.
  EXPECT_TRUE(player.InBattle());
  EXPECT_EQ(player.FinishBattle(), 1) << "the first stage is won";

  // The stages after, each played as soon as it opens: before each the player researches what the
  // laboratory offers, builds the next barracks floor, spends the energy at the farm, fills the army
  // through the buy-all bar and puts the gold left into barracks levels; a lost stage is tried again
  // with the army filled up. Winning stage 2 starts tutorial "2", stage 4 tutorial "3"; the battle of
  // stage 9, the first with a hero in a slot since stage 8 opened the auto-respawn, starts "5";
  // winning stage 12 starts "101"; the era raise at stage 15's second torch starts "4". Stage 20 gives
  // a special ticket: the first special draw carries the fixed hero and starts "102", and the hero's
  // card beyond its unlock pays its first level, whose popup starts "9". The torches of the fire stages
  // of chapters 2 and 3 pay for era 3 at stage 55, which opens subjugation.
  IUserDataMode& mode = *PlaythroughDriver::Root().UserData().CurMode;
  const int startEnergy = mode.Material().Value();
  bool drawn = false, levelled = false;
  int farmSpent = 0;
  while (mode.StageData()->EraState->CurrentEra < 3) {
    const int stage = player.NextStage();
    ASSERT_LE(stage, 60) << "era 3 comes with the torches of stage 55";
    SCOPED_TRACE(stage);
    bool won = false;
    for (int attempt = 0; attempt < 3 && !won; ++attempt) {
      player.Research();
      player.OpenBarracks();
      const int energy = mode.Material().Value();
      if (player.UpgradeFarm()) farmSpent += std::max(0, energy - mode.Material().Value());
      player.RecruitArmy();
      player.UpgradeBarracks();
      won = player.PlayStage(stage);
      ASSERT_TRUE(player.FinishTutorials()) << Joined(player.faults);
    }
    ASSERT_TRUE(won) << Joined(player.faults);
    // The bonfire's raise, once the fire stages' torches cover it.
    player.RaiseEra();
    if (stage >= 20 && !drawn) {
      drawn = player.DrawSpecial();
      EXPECT_TRUE(drawn) << Joined(player.faults);
    }
    if (drawn && !levelled) {
      levelled = player.LevelUpHero();
      EXPECT_TRUE(levelled) << Joined(player.faults);
    }
  }
  EXPECT_GE(player.NextStage(), 56);
  EXPECT_GT(farmSpent, 0) << "the energy of the stages went into the farm (started with " << startEnergy
                          << ")";
  EXPECT_EQ(mode.StageData()->NextOpenOrder, 3) << "every barracks floor is built";
  // The subjugation tab: its first show starts tutorial "11", whose last step starts the first battle of
  // the first island's run. The player plays it out, goes back to the islands and leaves the run.
  ASSERT_TRUE(player.OpenSubjugation()) << Joined(player.faults);
  EXPECT_TRUE(player.InBattle()) << "tutorial \"11\" started the first subjugation battle";
  EXPECT_EQ(player.FinishSubjugationBattle(), 1) << Joined(player.faults);
  EXPECT_TRUE(player.LeaveSubjugation()) << Joined(player.faults);
  // The nine maps in the order the game starts them; "104" (the review request after stage
  // 30's win) has no map and only enters the cleared list.
  EXPECT_EQ(player.started,
            (std::vector<std::string>{"1", "2", "3", "5", "101", "4", "102", "9", "104", "11"}));
  std::vector<std::string> mapsPlayed;
  for (const auto& map : player.mapSteps) mapsPlayed.push_back(map.key);
  EXPECT_EQ(mapsPlayed, (std::vector<std::string>{"1", "2", "3", "5", "101", "4", "102", "9", "11"}));
  for (const auto& map : player.mapSteps)
    EXPECT_GT(map.steps, 1) << "tutorial " << map.key << " is a stand-in";
  EXPECT_GT(player.highlightedTaps, 0);
  EXPECT_EQ(Joined(player.faults), "");

  // Free play: nothing runs or waits, and no tutorial switch is left on.
  GameRoot& root = PlaythroughDriver::Root();
  EXPECT_FALSE(root.TutorialSystem().IsActive(""));
  EXPECT_TRUE(root.TutorialSystem().Active_ScenarioMap.empty());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(InGameAllUnitBuyUI::TutorialPrice);
  EXPECT_FALSE(PopupFarmBooster::TutorialBooster);
  EXPECT_FALSE(ShopHeroGachaComponent::TutorialMode);
  // Every map put back in its own steps what it switched on: none left an undo for its end to run,
  // and no map holds one now.
  EXPECT_EQ(Joined(player.switchesLeft), "");
  EXPECT_TRUE(root.TutorialSystem().UndoLedger().Empty());
  // The tabs the tutorials opened are unlocked, the HUD buttons they brought in are shown (in the
  // village, where the side columns stand).
  ASSERT_TRUE(player.ToPage(static_cast<int>(HUDBottom::BottomUIState::InGame)));
  player.Wait(1);
  HUDBottom* bottom = root.UISystem().GetUI<HUDBottom>();
  ASSERT_NE(bottom, nullptr);
  EXPECT_FALSE(bottom->stageBtn->LockState());
  EXPECT_FALSE(bottom->farmBtn->LockState());
  EXPECT_FALSE(bottom->heroBtn->LockState());
  EXPECT_FALSE(bottom->shopBtn->LockState());
  HudRight* right = root.UISystem().GetUI<HudRight>();
  ASSERT_NE(right, nullptr);
  EXPECT_TRUE(right->shopBtn->gameObject().activeInHierarchy());
  EXPECT_TRUE(right->piggyBtn->gameObject().activeInHierarchy());
  // "101" brought in the ads-free offer's button (the player closed the offer), "102" the package button,
  // "4" the daily quests and the pass widget; "5" turned the auto-respawn on.
  auto shownWithFace = [](const engine::GameObject* g) {
    return g && g->activeInHierarchy() && g->transform().childCount() > 0 &&
           g->transform().GetChild(0)->gameObject().activeInHierarchy();
  };
  EXPECT_TRUE(right->adFreeBtn && shownWithFace(&right->adFreeBtn->gameObject()));
  EXPECT_TRUE(shownWithFace(right->packageObj.get()));
  HUDLeft* left = root.UISystem().GetUI<HUDLeft>();
  ASSERT_NE(left, nullptr);
  EXPECT_TRUE(left->questDailyObj->activeInHierarchy());
  EXPECT_TRUE(left->pass->gameObject().activeInHierarchy());
  EXPECT_EQ(engine::Preferences::GetInt(PageBattle::saveKeyBattleAutoRespawn, 0), 1);
  EXPECT_EQ(Joined(tuttest::TutorialStateLeft()), "");
  EXPECT_EQ(Errors(player.h()), std::vector<std::string>{});

  // The back key asks whether to leave the game.
  player.h().PressBack();
  EXPECT_TRUE(player.WaitFor(
      [&] {
        auto* dialog = root.UISystem().GetUI<Kestovar::PopupMessage>();
        return dialog && dialog->gameObject().activeInHierarchy();
      },
      3, "the exit dialog"));
  player.DismissPopups();

  // The player quits and comes back: the save brings back what was played, and no tutorial runs again.
  struct Hero {
    int level, cards;
    bool operator==(const Hero&) const = default;
  };
  auto heroes = [] {
    std::map<int, Hero> out;
    for (const auto& [idx, hero] : PlaythroughDriver::Root().UserData().CurMode->StageData()->HeroState)
      if (hero && !hero->IsLock) out[idx] = {hero->Level, hero->CardCount};
    return out;
  };
  auto slots = [] {
    std::vector<int> out;
    for (int slot : PlaythroughDriver::Root().UserData().CurMode->StageData()->HeroSlot) out.push_back(slot);
    return out;
  };
  const std::vector<std::string> cleared = root.UserData().Tutorial;
  const int era = root.UserData().CurMode->StageData()->EraState->CurrentEra;
  const int next = player.NextStage();
  const int openFloors = root.UserData().CurMode->StageData()->NextOpenOrder;
  const auto heroesBefore = heroes();
  const auto slotsBefore = slots();
  const int gems = root.UserData().Cash.Value();
  const engine::BigInteger gold = root.UserData().CurMode->Money().Value();
  const int quest = root.UserData().CurMode->QuestData()->CurQuestOrderProperty.Value();
  // The first day of attendance counted at the first start; a start again on the same day counts none.
  const int attendanceDay = root.UserData().CurMode->AttendanceData()->attCount;
  EXPECT_EQ(attendanceDay, 1);
  ASSERT_TRUE(player.Restart());
  player.Wait(5);
  GameRoot& again = PlaythroughDriver::Root();
  EXPECT_EQ(again.UserData().Tutorial, cleared);
  EXPECT_EQ(again.UserData().CurMode->StageData()->EraState->CurrentEra, era);
  EXPECT_EQ(player.NextStage(), next);
  EXPECT_EQ(again.UserData().CurMode->StageData()->NextOpenOrder, openFloors);
  EXPECT_EQ(heroes(), heroesBefore);
  EXPECT_EQ(slots(), slotsBefore);
  EXPECT_EQ(again.UserData().Cash.Value(), gems);
  EXPECT_EQ(again.UserData().CurMode->Money().Value(), gold);
  EXPECT_EQ(again.UserData().CurMode->QuestData()->CurQuestOrderProperty.Value(), quest);
  EXPECT_EQ(again.UserData().CurMode->AttendanceData()->attCount, attendanceDay);
  EXPECT_FALSE(again.TutorialSystem().IsActive(""));
  EXPECT_EQ(Errors(player.h()), std::vector<std::string>{});
}

}  // namespace
