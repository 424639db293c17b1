#pragma once
#include <memory>
#include <vector>

#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/ScopedDisposable.h"
#include "engine/system/BigInteger.h"
#include "engine/system/DateTime.h"

namespace Kestovar {
class AchievementData;
}

// One achievement (several tiers cleared in order) or one daily mission. Its progress counter is
// written into the player's dictionary at every change, so a save always carries it.
class AchievementModel {
 public:
  enum class EAchievementType : int {
    None = 0,
    GetGoods = 1,
    UseGoods = 2,
    GetAdFlyReward = 3,
    ExchangeCard = 4,
    GetManager = 8,
    GetManagerGrade = 9,
    SumManagerLevel = 10,
    GetBeggarOnce = 11,
    GetBeggarGrade = 12,
    SumBeggarLevel = 13,
    SumFacilityLevel = 14,
    TargetFacilityLevelUp = 15,
    BeggarFacilityLevelUp = 17,
    OpenCard = 18,
    DailyClear = 19,
  };

  // Collects the rows of idx as its tiers, in table order. The model is held by address by its own
  // subscriptions: it is made once and never moved.
  AchievementModel(int idx, engine::BigInteger startProgress);
  AchievementModel(const AchievementModel&) = delete;
  AchievementModel& operator=(const AchievementModel&) = delete;

  int idx = 0;
  EAchievementType type = EAchievementType::None;
  std::vector<std::shared_ptr<Kestovar::AchievementData>> achievementData;
  engine::rx::ReactiveProperty<engine::BigInteger> progress;
  engine::BigInteger beforeValue;
  engine::rx::ScopedDisposable observer;
  engine::rx::ScopedDisposable progressNoti;

  // Takes the kind of the first tier, starts the currency watch for the currency kinds and saves,
  // refreshes and reports every progress value from the current one on.
  void Init();
  void CheckGoods();
  void CheckTargetFacilityLevelUp() {}
  // Ends the currency watch and starts again.
  void Reset();
  void Save(const engine::BigInteger& value);
  // Refreshes the achievement popup when it is open.
  void Refresh();
  // The first tier (from 1) not cleared yet; the tier count when every tier is.
  int GetOrder() const;
  double GetProgressAmount() const;
  bool IsRewardOn() const;
  // The row of tier order (from 1), null outside the tiers.
  const Kestovar::AchievementData* Tier(int order) const;
  int TierCount() const { return static_cast<int>(achievementData.size()); }

 private:
  void Watch(const engine::BigInteger& now);
};

// The achievements and the daily missions of the achievement popup.
class AchievementSystem {
 public:
  using EAchievementType = AchievementModel::EAchievementType;
  using ModelRef = std::shared_ptr<AchievementModel>;

  virtual ~AchievementSystem() = default;

  static constexpr int dailyIdx = 1000;

  bool isInit = false;
  std::vector<ModelRef> dailyList;
  std::vector<ModelRef> achievList;

  // Builds the daily and achievement lists and marks the system initialised.
  virtual void Init();
  void InitDaily();
  void InitAchievement();
  AchievementModel* GetAchievementModel(int idx) const;
  engine::BigInteger GetProgress(int idx) const;
  void AddProgress(EAchievementType type, const engine::BigInteger& amount);
  void SetProgress(EAchievementType type, const engine::BigInteger& value);
  static int GetUniqueId(int idx, int order) { return order + idx * 10000; }
  static void SetClear(int idx, int order);
  static bool IsClear(int idx, int order);
  bool CheckDailyReddot() const;
  bool CheckAchievementReddot() const;
  void ResetForIngame();
  // A new calendar day empties the daily missions. It keeps its own date: the 09:00 reset owns the
  // player's reset time.
  void CheckDailyRefresh();
  virtual void UpdateOneSecouds() {}
  void checkInterstitial() {}
  void CheckInterstitialAD() {}
  // Drops the lists of the records they were built on (a restore replaces the records); Init builds
  // them again.
  virtual void Release();

 private:
  // The calendar date the daily missions were made on.
  engine::DateTime dailyDate_;
};
