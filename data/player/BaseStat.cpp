/*
 * Fills a hero's attack and health from its table row, or with 0 when there is none, and derives
 * new blocks without changing their sources.
 */
#include "data/player/BaseStat.h"

#include "data/player/PlayerContext.h"
#include "data/tables/HeroBasic.h"

void BaseStat::InitStat(int hid) {
  auto table = Kestovar::PlayerContext::Table<Kestovar::HeroBasic>();
  auto row = table ? table->GetData(hid) : nullptr;
  atk = row ? static_cast<float>(row->atk()) : 0.0f;
  hp = row ? static_cast<float>(row->hp()) : 0.0f;
  hpr = Kestovar::PlayerContext::Define("hero_hp_recovery_defult_time");
  level = 1;
}

BaseStat BaseStat::Apply(float bonusAtk, float bonusHp, int bonusHpr) const {
  // hpr is a time, so its bonus is subtracted: 60 seconds with a bonus of 10 gives 50.
  BaseStat result(atk + bonusAtk, hp + bonusHp, hpr - bonusHpr);
  return result;
}

BaseStat BaseStat::Clone() const { return BaseStat(atk, hp, hpr); }

BaseStat operator+(const BaseStat& a, const BaseStat& b) {
  // The recovery time is not summed but set to 0.
  BaseStat result(a.atk + b.atk, a.hp + b.hp, 0);
  result.level = a.level;
  return result;
}

BaseStat operator*(const BaseStat& a, int n) {
  BaseStat result(a.atk * static_cast<float>(n), a.hp * static_cast<float>(n), 0);
  result.level = a.level;
  return result;
}
