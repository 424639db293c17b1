#pragma once
#include <memory>

#include "data/player/DailyQuestValueData.h"
#include "data/player/IClientData.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Dictionary.h"

// Main and daily quest progress.
class QuestData : public IClientData {
 public:
  using Progress = engine::rx::ReactiveProperty<engine::BigInteger>;

  // The quest_order of the current main quest.
  int CurQuestOrder = 1;
  bool ReceivedReward = false;
  // Progress per quest type, shared by every main quest of that type.
  engine::Dictionary<int, std::shared_ptr<Progress>> QuestValues;
  // Progress of the current main quest when its type does not accumulate.
  Progress NoneAccQuestValue{engine::BigInteger(0)};
  engine::rx::ReactiveProperty<int> CurQuestOrderProperty{1};
  engine::rx::ReactiveProperty<bool> ReceivedRewardProperty{false};
  // Today's daily quests by QuestDaily idx.
  engine::Dictionary<int, std::shared_ptr<DailyQuestValueData>> DailyQuestValue;

  // Binds the order and the taken flag to their reactive copies; running it again rebinds.
  void Init();
  // The progress the main quest of that order follows; none when the Quest table has no such order.
  Progress* GetProperty(int order);
  // The accumulated progress of a quest type, created at 0 on first use.
  Progress& GetAccQV(int key);
  // The reward of the current main quest was taken: on to the next one.
  void NextQuest();

  // Draws today's daily quests: five advertisement quests and eight others allowed by the era.
  void ResetDailyQuest();
  // The daily quest of that idx, or none.
  DailyQuestValueData* GetDailyData(int idx) const;
  // Takes a daily quest's reward; nothing when it was not drawn or is already taken.
  void ClearDailyQuest(int idx);

  // A record with the same main quest that shares the accumulated progress. The per-quest progress
  // is copied as a value; the taken flag and the daily quests are not carried.
  std::shared_ptr<QuestData> Clone() const;

  static constexpr int AdQuestCount = 5;
  static constexpr int NormalQuestCount = 8;

 private:
  engine::rx::CompositeDisposable initDisposables_;
};
