#pragma once
#include <memory>

#include "data/player/DailyQuestValueData.h"
#include "data/player/IClientData.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Dictionary.h"

// Main and daily quest progress.
class QuestData : public IClientData {
 public:
  // The quest_order of the current main quest.
  int CurQuestOrder = 1;
  bool ReceivedReward = false;
  // Progress per quest type, shared by every main quest of that type.
  engine::Dictionary<int, std::shared_ptr<engine::rx::ReactiveProperty<engine::BigInteger>>> QuestValues;
  // Progress of the current main quest when its type does not accumulate.
  engine::rx::ReactiveProperty<engine::BigInteger> NoneAccQuestValue{engine::BigInteger(0)};
  engine::rx::ReactiveProperty<int> CurQuestOrderProperty{1};
  engine::rx::ReactiveProperty<bool> ReceivedRewardProperty{false};
  // Today's daily quests by QuestDaily idx.
  engine::Dictionary<int, std::shared_ptr<DailyQuestValueData>> DailyQuestValue;

  // The daily quest of that idx, or none.
  DailyQuestValueData* GetDailyData(int idx) const {
    auto it = DailyQuestValue.find(idx);
    return it == DailyQuestValue.end() ? nullptr : it->second.get();
  }
};
