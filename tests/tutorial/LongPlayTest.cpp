#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "data/player/AttendanceData.h"
#include "data/player/EraData.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/StageData.h"
#include "data/player/UpgradeData.h"
#include "data/player/UserDataSaver.h"
#include "data/player/UserDataSystem.h"
#include "engine/platform/Debug.h"
#include "engine/testing/LogEntry.h"
#include "engine/time/Time.h"
#include "engine/ui/Toggle.h"
#include "screens/HUDBottom.h"
#include "tests/support/GameHarness.h"
#include "tests/tutorial/PlaythroughDriver.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"

namespace {
using Kestovar::testing::PlaythroughDriver;

// The farm's tab answers once the farm has opened to the player.
bool FarmTabOpen() {
  HUDBottom* bottom = PlaythroughDriver::Root().UISystem().GetUI<HUDBottom>();
  const auto& tab = bottom ? bottom->bottomToggles[static_cast<int>(HUDBottom::BottomUIState::Farm)]
                           : engine::Ref<engine::ui::Toggle>();
  return tab && tab->interactable();
}

// A steady player far past the first session, through the harness alone: every stage fought as soon
// as it opens with everything spent first (research, barracks floors and levels, the farm, the army
// bought full, heroes drawn, levelled and seated, hero footholds opened as the eras allow them), the
// era raised at the bonfire, the subjugation runs once they open, time away with its offline earnings
// claimed, and a restart that brings back what the player had.
TEST(LongPlayTest, ASteadyPlayerWinsEveryStageToTheThirdEraAndItsSubjugationRunsAndComesBackToAll) {
  PlaythroughDriver player;
  ASSERT_TRUE(player.Boot());
  ASSERT_TRUE(player.PassIntros());
  player.WaitFor([] { return PlaythroughDriver::Root().TutorialSystem().IsClearTuto("1"); }, 5, "tutorial 1");
  player.FinishTutorials();
  player.FinishBattle();
  IUserDataMode& mode = *PlaythroughDriver::Root().UserData().CurMode;
  StageData& data = *mode.StageData();
  constexpr int kLastStage = 60;
  std::vector<int> lost;
  int subjugationWins = -1;
  while (player.NextStage() <= kLastStage) {
    const int stage = player.NextStage();
    player.Research();
    player.OpenBarracks();
    if (FarmTabOpen()) player.UpgradeFarm();
    player.RecruitArmy();
    player.UpgradeBarracks();
    if (stage >= 5 && stage % 5 == 0) {
      player.OpenHeroSlots();
      player.DrawHeroes(10);
      player.LevelUpHeroes(10);
    }
    const bool won = player.PlayStageWithHeroes(stage);
    player.FinishTutorials();
    if (!won) {
      lost.push_back(stage);
      // A second try after an hour away (its earnings claimed) and everything spent again.
      player.Away(3600);
      player.ClaimOfflineReward();
      player.DismissPopups();
      if (lost.size() > 3) break;
      continue;
    }
    player.RaiseEra();
    if (data.EraState->CurrentEra >= 3 && subjugationWins < 0) subjugationWins = player.PlaySubjugation(3);
  }
  EXPECT_TRUE(lost.empty()) << "stages lost: " << ::testing::PrintToString(lost);
  EXPECT_GT(player.NextStage(), kLastStage);
  EXPECT_GE(data.EraState->CurrentEra, 3);
  EXPECT_GE(data.activeHeroSlot.Value(), 3) << "a foothold for each era so far";
  EXPECT_TRUE(PlaythroughDriver::Root().TutorialSystem().IsClearTuto("11"));
  EXPECT_GE(subjugationWins, 1) << "the first subjugation run";

  // A whole session of playing reaches daily quests, and their rewards are taken.
  EXPECT_GE(player.ClaimDailyQuests(), 1);
  EXPECT_GE(player.ClaimAchievements(), 1) << "sixty stages reach achievements";
  // The pass of the new era opens and closes (its levels come with the era's play; none may wait yet).
  player.ClaimPass();

  // An hour away pays the offline earnings the popup offers, when the player takes them.
  player.Away(3600);
  const long long offline = player.ClaimOfflineReward();
  EXPECT_GT(offline, 0);
  player.DismissPopups();

  // A day later the day's attendance waits and is taken; the daily reset has run.
  const auto resetBefore = mode.dailyResetTime();
  const size_t daysTaken = mode.AttendanceData()->attRewardDayList.size();
  player.Away(24 * 3600 + 600);
  player.ClaimOfflineReward();
  EXPECT_TRUE(player.TakeAttendance());
  EXPECT_GT(mode.AttendanceData()->attRewardDayList.size(), daysTaken);
  EXPECT_GT(mode.dailyResetTime().Ticks(), resetBefore.Ticks());
  player.DismissPopups();

  // The player quits and comes back: the progress is all there.
  const int next = player.NextStage();
  const int era = data.EraState->CurrentEra;
  const int slots = data.activeHeroSlot.Value();
  const std::string gold = mode.Money().Value().ToString();
  ASSERT_TRUE(player.Restart());
  player.Wait(2);
  StageData& again = *PlaythroughDriver::Root().UserData().CurMode->StageData();
  EXPECT_EQ(player.NextStage(), next);
  EXPECT_EQ(again.EraState->CurrentEra, era);
  EXPECT_EQ(again.activeHeroSlot.Value(), slots);
  EXPECT_EQ(PlaythroughDriver::Root().UserData().CurMode->Money().Value().ToString(), gold);

  std::vector<std::string> errors;
  for (const auto& entry : player.h().logs())
    if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception ||
        entry.type == engine::LogType::Assert)
      errors.push_back(entry.message);
  EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
  EXPECT_TRUE(player.faults.empty()) << ::testing::PrintToString(player.faults);
}

// Exploration aids, skipped in the suite: XSTAGE=n plays on to stage n printing a line per try (XHERO
// with the heroes, XSUBJ with subjugation runs every fifth stage from the third era, XSAVE=n keeps the
// save after stage n in build/lp_snapshot); XFROM=k boots that snapshot and tries its next stage k times.
TEST(LongPlayExplore, HowFar) {
  if (!std::getenv("XSTAGE")) GTEST_SKIP();
  PlaythroughDriver player;
  ASSERT_TRUE(player.Boot());
  ASSERT_TRUE(player.PassIntros());
  player.WaitFor([] { return PlaythroughDriver::Root().TutorialSystem().IsClearTuto("1"); }, 5, "t1");
  player.FinishTutorials();
  player.FinishBattle();
  IUserDataMode& mode = *PlaythroughDriver::Root().UserData().CurMode;
  const int limit = std::atoi(std::getenv("XSTAGE"));
  const bool heroes = std::getenv("XHERO") != nullptr;
  while (player.NextStage() <= limit) {
    const int stage = player.NextStage();
    bool won = false;
    int attempt = 0;
    for (; attempt < 6 && !won; ++attempt) {
      player.Research();
      player.OpenBarracks();
      player.UpgradeFarm();
      player.RecruitArmy();
      player.UpgradeBarracks();
      int drew = 0, lv = 0;
      if (heroes && stage >= 5) {
        player.OpenHeroSlots();
        drew = player.DrawHeroes(20);
        lv = player.LevelUpHeroes(20);
      }
      const int sp = ProjectUtility::GetTotalSP();
      const int msp = ProjectUtility::GetMonsterStageSp(stage, -1);
      won = heroes ? player.PlayStageWithHeroes(stage) : player.PlayStage(stage);
      player.FinishTutorials();
      auto& st = *mode.StageData();
      auto& up = *st.UpgradeData;
      int owned = 0;
      for (const auto& [idx, hero] : st.HeroState)
        if (hero && !hero->IsLock) ++owned;
      std::string slots;
      for (int i = 0; i < st.HeroSlot.Count(); ++i) slots += std::to_string(st.HeroSlot[i]) + ",";
      std::printf(
          "stage %d try %d %s sp %d vs %d (%.2f) gold %s lv %d/%d/%d floors %d era %d units %d gems %d "
          "tix %d/%d heroes %d slots %d[%s] drew %d lv+%d energy %d t=%.0f\n",
          stage, attempt, won ? "WON" : "lost", sp, msp, msp ? double(sp) / msp : 0.0,
          mode.Money().Value().ToString().c_str(), up.MeleeLevel, up.RangedLevel, up.TankerLevel,
          st.NextOpenOrder, st.EraState->CurrentEra, st.UnitList.Count(), player.Gems(), player.Items(101),
          player.Items(102), owned, st.activeHeroSlot.Value(), slots.c_str(), drew, lv,
          mode.Material().Value(), engine::Time::time());
      std::fflush(stdout);
      if (!won) {
        player.Away(3600);
        const long long got = player.ClaimOfflineReward();
        std::printf("  away 1 h: offline reward %lld\n", got);
        player.DismissPopups();
      }
    }
    if (!won) break;
    player.RaiseEra();
    if (std::getenv("XSAVE") && stage == std::atoi(std::getenv("XSAVE"))) {
      player.h().Pause();
      PlaythroughDriver::Root().UserData().Saver().FinishWrites();
      std::filesystem::create_directories(std::string(YUVANTRA_SOURCE_DIR) + "/build/lp_snapshot");
      std::filesystem::copy_file(PlaythroughDriver::Root().UserData().GetSaveFilePath(),
                                 std::string(YUVANTRA_SOURCE_DIR) + "/build/lp_snapshot/Master.dat",
                                 std::filesystem::copy_options::overwrite_existing);
      player.h().Resume(0);
      player.Wait(1);
      std::printf("  saved after stage %d\n", stage);
    }
    if (std::getenv("XSUBJ") && mode.StageData()->EraState->CurrentEra >= 3 && stage % 5 == 0) {
      const int subj = player.PlaySubjugation(5);
      std::printf("  subjugation: %d won; tutorial 11 %d\n", subj,
                  PlaythroughDriver::Root().TutorialSystem().IsClearTuto("11") ? 1 : 0);
    }
    if (!heroes) {
      static bool drew = false, leveled = false;
      if (stage >= 20 && !drew) drew = player.DrawSpecial();
      if (drew && !leveled) leveled = player.LevelUpHero();
    }
  }
  for (auto& f : player.faults) std::printf("FAULT %s\n", f.c_str());
  std::string keys;
  for (auto& k : player.started) keys += k + " ";
  std::printf("TUTORIALS %s\n", keys.c_str());
}

TEST(LongPlayExplore, FromSave) {
  if (!std::getenv("XFROM")) GTEST_SKIP();
  PlaythroughDriver player;
  // The boot takes the copy and removes the folder it stood in: a folder of its own, never a shared one.
  const std::string folder = std::string(YUVANTRA_SOURCE_DIR) + "/build/lp_snapshot/boot";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(std::string(YUVANTRA_SOURCE_DIR) + "/build/lp_snapshot/Master.dat",
                             folder + "/Master.dat", std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(player.BootFrom(folder + "/Master.dat"));
  player.Wait(3);
  player.DismissPopups();
  IUserDataMode& mode = *PlaythroughDriver::Root().UserData().CurMode;
  const int tries = std::atoi(std::getenv("XFROM"));
  const int stage = player.NextStage();
  int wins = 0;
  for (int attempt = 0; attempt < tries; ++attempt) {
    player.RecruitArmy();
    player.UpgradeBarracks();
    const int sp = ProjectUtility::GetTotalSP();
    const int msp = ProjectUtility::GetMonsterStageSp(stage, -1);
    const bool won = player.PlayStageWithHeroes(stage);
    wins += won;
    std::printf("stage %d try %d %s sp %d vs %d (%.2f) gold %s\n", stage, attempt, won ? "WON" : "lost", sp,
                msp, double(sp) / msp, mode.Money().Value().ToString().c_str());
    std::fflush(stdout);
    if (won) break;
    player.Away(3600);
    player.ClaimOfflineReward();
    player.DismissPopups();
  }
  for (auto& f : player.faults) std::printf("FAULT %s\n", f.c_str());
}

}  // namespace
