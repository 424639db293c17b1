#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "data/player/EraData.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/StageData.h"
#include "data/player/UpgradeData.h"
#include "data/player/UserDataSystem.h"
#include "engine/time/Time.h"
#include "tests/support/GameHarness.h"
#include "tests/tutorial/PlaythroughDriver.h"
#include "tutorial/TutorialSystem.h"

namespace {
using Kestovar::testing::PlaythroughDriver;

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
          player.Items(102), owned, st.activeHeroSlot.Value(), slots.c_str(), drew, lv, mode.Material().Value(),
          engine::Time::time());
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

}  // namespace
