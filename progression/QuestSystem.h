#pragma once
#include "data/player/DailyQuestType.h"

// Main and daily quests. The quest trackers come with the quest screens; the player records announce
// what it counts (PlayerSignals, wired by the folders' entries).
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

  // Pays the current main quest and moves on to the next one: hero cards at once, every other
  // reward and one quest coin flying to the HUD 0.2 s apart (each landing moves the pass widget's
  // bar), one pass step, then the next quest. False, and nothing paid, when the player has no
  // record, the chain is finished or the quest's progress is still below its target.
  virtual bool ClaimQuest();
};
