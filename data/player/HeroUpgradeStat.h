#pragma once
#include <memory>
#include <vector>

#include "data/player/BaseStat.h"

namespace Kestovar {
class HeroBasicData;
class HeroUpgradeData;
}  // namespace Kestovar

// The bonus of one hero level-up and the state of the level-up reels: atk, hp and hpr hold the
// bonus values, level mirrors the hero's level.
class HeroUpgradeStat : public BaseStat {
 public:
  HeroUpgradeStat() = default;
  HeroUpgradeStat(float atk, float hp, int recovery, int atkTier, int hpTier, int hprTier, bool lockAtk,
                  bool lockHp, bool lockHpr);

  int AtkTier = -1;
  int HpTier = -1;
  int HprTier = -1;
  int SpAdd = 0;
  bool lockAtk = false;
  bool lockHp = false;
  bool lockHpr = false;
  int HeroIndex = 0;

  // Rolls the unlocked tiers for level lv (-1: its own level) and applies them.
  void SetRandomStat(const BaseStat& origin, int lv);
  // The fixed rolls of the level-up tutorial.
  void SetTutorialStat(const BaseStat& origin, bool first);
  // Turns three tiers into the bonus and its combat power. False, changing nothing, when a row
  // is missing or a tier is no position of its list.
  bool SetUpStat(const BaseStat& origin, int level, int atier, int htier, int hrtier);
  static const std::vector<int>& GetUpValueList(const Kestovar::HeroBasicData& td,
                                                const Kestovar::HeroUpgradeData& utd, bool atk);
  // One weighted draw over percentages, the last entry first.
  static int GetRandomTier(const std::vector<int>& rate);
  // The tier a draw of r (1 to 100) gives.
  static int SelectTier(const std::vector<int>& rate, int r);
  void UnlockAll();
  HeroUpgradeStat Clone() const;
};
