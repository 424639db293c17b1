#include "data/player/DungeonData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/player/PlayerContext.h"

void DungeonData::Reset() {
  RemainTime.Value(Kestovar::PlayerContext::Define("daily_dungeon_admission_time"));
  Wave.Value(1);
  NormalMonsterPoint.Value(0);
  MiddleMonsterPoint.Value(0);
  BossMonsterPoint.Value(0);
  AddTimeChance.Value(false);
}

void DungeonData::AddRemainTime() {
  if (AddTimeChance.Value()) return;
  // A time read from the save may already stand at the top; the sum stops there.
  const int64_t time = static_cast<int64_t>(RemainTime.Value()) +
                       Kestovar::PlayerContext::Define("daily_dungeon_additional_admission_time");
  RemainTime.Value(static_cast<int>(std::clamp<int64_t>(time, 0, std::numeric_limits<int32_t>::max())));
  AddTimeChance.Value(true);
}
