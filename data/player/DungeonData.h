#pragma once
#include "data/player/IClientData.h"
#include "engine/rx/ReactiveProperty.h"

// The daily dungeon of the day.
class DungeonData : public IClientData {
 public:
  // Seconds of play left today.
  engine::rx::ReactiveProperty<int> RemainTime{0};
  engine::rx::ReactiveProperty<int> Wave{0};
  engine::rx::ReactiveProperty<int> NormalMonsterPoint{0};
  engine::rx::ReactiveProperty<int> MiddleMonsterPoint{0};
  engine::rx::ReactiveProperty<int> BossMonsterPoint{0};
  // The extra time of the day has been taken.
  engine::rx::ReactiveProperty<bool> AddTimeChance{false};

  // A new dungeon day: the full play time, wave 1, no points, the extra time not taken.
  void Reset();
  // The extra time, once per day.
  void AddRemainTime();
};
