#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "data/player/BaseStat.h"
#include "data/player/HeroUpgradeStat.h"
#include "data/player/IReadOnlyData.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/system/DateTime.h"
#include "engine/system/Dictionary.h"

class BarracksData;

// What the player owns of one hero: lock, level, cards, the tiers rolled at each level-up, skills
// and the moment its hit points are whole again. Stats, combat power and hit points are derived.
class HeroData : public IReadOnlyData {
 public:
  // One small map per stat and hero, kept in a vector: a hero is read with three of them.
  using TierList = engine::FlatDictionary<int, int>;
  struct Tiers {
    int atk = -1;
    int hp = -1;
    int hpr = -1;
  };

  HeroData(int idx, int level, int card, int64_t recovery, int upCount, bool islock, TierList atkTiers,
           TierList hpTiers, TierList hprTiers, const std::vector<int>& skillLevel,
           const std::vector<bool>& skillUnlock);

  int HeroIndex = 0;
  int Level = 1;
  int CardCount = 0;
  bool IsLock = true;
  float CurHp = 0;
  int UpgradeCount = 0;
  int HeroSp = 0;
  // Tiers chosen at each level-up, keyed by the level the hero had before it.
  TierList upAtkTierList;
  TierList upHpTierList;
  TierList upHprTierList;
  // When the hit points are whole again; tick 0 = never wounded.
  engine::DateTime recoveryTime;
  BaseStat stats;
  HeroUpgradeStat upgradeStat;
  engine::rx::ReactiveProperty<bool> IsLockProperty{true};
  engine::rx::ReactiveProperty<int> LevelProperty{1};
  engine::rx::ReactiveProperty<int> CardCountProperty{0};
  engine::rx::ReactiveProperty<int> UpgradeCountProperty{0};
  engine::rx::ReactiveCollection<int> SkillLevelList;
  // Grows on every change of stats, hit points or combat power, so views refresh.
  engine::rx::ReactiveProperty<int> IsSpChange{0};
  std::vector<bool> SkillUnlockList{true, false, false, false, false};
  // The barracks of the hero's line; none when there is none.
  std::shared_ptr<BarracksData> barracks;
  engine::rx::ReactiveProperty<bool> IsRecoveryNow{false};

  void Create() override;
  void IncreaseCard(int value);
  void IncreaseLevel(int value);
  bool CanUpgrade() const;
  bool CheckUpgradeCount() const;
  int GetLeftUpCount() const;
  int GetRequiredCardCount() const;
  void SetTutorialUpgrade();
  bool CheckRecovery();
  void SetRecovery(float hp);
  void SetRecoveryNow(bool recovery) { IsRecoveryNow.Value(recovery); }
  void ApplyUpStat(const BaseStat& origin, int originSp);
  void ApplyUpStat();
  void SetUpgradeTier(int lv);
  Tiers GetUpTier(int idx) const;
  int GetSkillLevel(int idx);
  void SkillLevelUp(int idx, int sp);
  void ResetSkillLevel(int idx, int sp);
  bool GetSkillUnlock(int idx);
  void SkillUnlock(int idx);
  void SetHeroStat();
  void Save();
  std::shared_ptr<IReadOnlyData> Clone() const override;

 private:
  void SpChanged() { IsSpChange.Value(IsSpChange.Value() + 1); }
  void PadLevels(int idx);
  void PadUnlocks(int idx);
  // A hero whose recovery time is 0 or less is always whole.
  bool HealsInstantly() const { return stats.hpr <= 0; }

  engine::rx::CompositeDisposable disposables_;
};
