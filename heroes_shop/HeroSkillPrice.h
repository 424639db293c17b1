#pragma once
#include "engine/system/BigInteger.h"

namespace Kestovar {
class HeroBasicData;
class HeroSkillUpgradeData;
}  // namespace Kestovar
class HeroData;

// The rune prices of hero skills. A level-up and the reset's refund read the price table through the
// same column choice, so a reset returns exactly what the level-ups took.
class HeroSkillPrice {
 public:
  // The runes of reaching the row's level, for a hero of that grade and a skill of that order (1-based
  // slot). The two lower grades have three columns: their fourth and fifth skills share the third's.
  static long long Column(const Kestovar::HeroSkillUpgradeData& row, int grade, int order);
  // The runes spent to raise that skill from 0 to level: the column over every price row up to it.
  static engine::BigInteger SpentUpTo(int grade, int order, int level);
  // The runes spent on all the hero's skills at their current levels; a slot without a skill row adds
  // nothing (its level cannot have been bought).
  static engine::BigInteger Refund(const Kestovar::HeroBasicData& hero, const HeroData& record);
};
