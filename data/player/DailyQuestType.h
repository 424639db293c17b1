#pragma once

// The counter kinds of the daily quests; a QuestDaily row's idx is the kind it counts.
enum class DailyQuestType : int {
  SP_RewardAds = 1,
  SP_ClearDailyQuest = 2,
  SP_ClearBoss = 3,
  SP_GetFire = 4,
  SP_KillEnemy = 5,
  KillEnemy200 = 101,
  ClearHidden = 102,
  GetGem = 103,
  GetEnergy = 104,
  KillEnemy500 = 105,
  UnitUpgrade = 106,
  CreateUnit = 107,
  HeroRecovery = 108,
  ClearSubjugation = 109,
  UseRune = 110,
};
