#include "data/player/DungeonData.h"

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
  RemainTime.Value(RemainTime.Value() + Kestovar::PlayerContext::Define("daily_dungeon_additional_admission_time"));
  AddTimeChance.Value(true);
}
