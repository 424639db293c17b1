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

// Main and daily quests. The quest trackers come with the quest screens; here is what the player
// records call.
class QuestSystem {
 public:
  virtual ~QuestSystem() = default;

  // While true, the trackers that count units added to the army ignore the additions.
  bool SkipCreateUnitQuest = false;

  // Drops the trackers and subscribes anew to the main-quest order and the daily quests.
  virtual void Create();
  virtual void Init() {}

  // Adds to today's counter of that kind, when daily quests are open and one was drawn today.
  virtual void AddDailyQuestValue(DailyQuestType type, int value);
  // After each watched advertisement: the progress of a current watch-advertisements main quest
  // (the main quests come with the quest screens).
  virtual void AddRewardAdsCount() {}
  // Re-subscribes one tracker per daily quest drawn today.
  virtual void SetDailyQuestSubscribe();
};
