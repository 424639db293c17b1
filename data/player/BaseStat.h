#pragma once

// A hero's (or unit's) stat block.
class BaseStat {
 public:
  BaseStat() = default;
  BaseStat(float atk, float hp, int recovery) : atk(atk), hp(hp), hpr(recovery) {}
  virtual ~BaseStat() = default;

  int level = 1;
  float atk = -1;
  float hp = -1;
  // Seconds to heal from 0 to full.
  int hpr = 0;

  // The hero's base stats from its HeroBasic row; the recovery time from Define.
  void InitStat(int hid);
  // A new block with the bonus added (a recovery bonus shortens the recovery time).
  BaseStat Apply(float bonusAtk, float bonusHp, int bonusHpr) const;
  BaseStat Clone() const;
  void UpdateStat(int lv) { level = lv; }

  friend BaseStat operator+(const BaseStat& a, const BaseStat& b);
  friend BaseStat operator*(const BaseStat& a, int n);
};
