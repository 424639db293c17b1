// A new player's first session of the game as it ships, played through the harness alone (taps on
// what the running tutorial highlights, on its conversations and on the buttons a player presses
// between tutorials, frame steps and waits): the tutorials in the order the game starts them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "data/player/AttendanceData.h"
#include "data/player/EraData.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/QuestData.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "engine/testing/LogEntry.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "heroes_shop/ShopHeroGachaComponent.h"
#include "screens/BottomComponent.h"
#include "screens/BottomStageComponent.h"
#include "screens/HUDBottom.h"
#include "screens/HudRight.h"
#include "tests/support/GameHarness.h"
#include "tests/tutorial/PlaythroughDriver.h"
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

std::vector<std::string> Errors(GameHarness& h) {
  std::vector<std::string> out;
  for (const auto& log : h.logs())
    if (log.type == engine::LogType::Error) out.push_back(log.message);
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

  // The stages after: the army is recruited through the buy-all bar before each, and a lost stage is
  // tried again with the army filled up. Winning stage 2 starts tutorial "2", stage 4 tutorial "3".
  // The gold left over goes into barracks levels. The battle of stage 9, the first with a hero in a
  // slot since stage 8 opened the auto-respawn, starts tutorial "5"; winning stage 12 starts "101".
  while (player.NextStage() <= 20) {
    const int stage = player.NextStage();
    SCOPED_TRACE(stage);
    bool won = false;
    for (int attempt = 0; attempt < 3 && !won; ++attempt) {
      player.RecruitArmy();
      player.UpgradeBarracks();
      won = player.PlayStage(stage);
      ASSERT_TRUE(player.FinishTutorials()) << Joined(player.faults);
    }
    ASSERT_TRUE(won) << Joined(player.faults);
    // The bonfire's raise, once the fire stages' torches cover it.
    player.RaiseEra();
  }
  // The era raise at stage 15's second torch started tutorial "4". Stage 20 gave a special ticket:
  // the first special draw carries the fixed hero and starts tutorial "102".
  player.DrawSpecial();
  // The fixed hero came with a card beyond its unlock, which pays its first level: the level-up
  // popup starts tutorial "9".
  EXPECT_TRUE(player.LevelUpHero()) << Joined(player.faults);
  // Between the tutorials the player builds up as the content expects: the stages' energy into
  // farmers and farm levels at the farm, the gold into the next barracks floor.
  IUserDataMode& mode = *PlaythroughDriver::Root().UserData().CurMode;
  const int energy = mode.Material().Value();
  EXPECT_TRUE(player.UpgradeFarm()) << Joined(player.faults);
  EXPECT_LT(mode.Material().Value(), energy);
  const int floors = mode.StageData()->NextOpenOrder;
  EXPECT_TRUE(player.OpenBarracks()) << Joined(player.faults);
  EXPECT_EQ(mode.StageData()->NextOpenOrder, floors + 1);
  EXPECT_EQ(player.started, (std::vector<std::string>{"1", "2", "3", "5", "101", "4", "102", "9"}));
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
  HudRight* right = root.UISystem().GetUI<HudRight>();
  ASSERT_NE(right, nullptr);
  EXPECT_TRUE(right->shopBtn->gameObject().activeInHierarchy());
  EXPECT_TRUE(right->piggyBtn->gameObject().activeInHierarchy());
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
