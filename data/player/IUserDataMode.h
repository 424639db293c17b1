#pragma once
#include <memory>
#include <string>

#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveDictionary.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/system/BigInteger.h"
#include "engine/system/DateTime.h"
#include "engine/system/Dictionary.h"

class ItemData;
class QuestData;
class FlyAdsData;
class BoostData;
class StageData;
class ShopData;
class AttendanceData;
class SubjugationData;
class DungeonData;

// How every part of the game reads and replaces the player's records of the current mode.
class IUserDataMode {
 public:
  using ItemList = engine::rx::ReactiveCollection<std::shared_ptr<::ItemData>>;
  using ProgressDictionary = engine::rx::ReactiveDictionary<int, engine::BigInteger>;
  using IntSet = engine::OrderedSet<int>;

  virtual ~IUserDataMode() = default;

  // Gold.
  virtual engine::rx::ReactiveProperty<engine::BigInteger>& Money() = 0;
  virtual void Money(engine::rx::ReactiveProperty<engine::BigInteger> value) = 0;
  // Energy.
  virtual engine::rx::ReactiveProperty<int>& Material() = 0;
  virtual void Material(engine::rx::ReactiveProperty<int> value) = 0;
  // Owned items, at most one record per item id.
  virtual ItemList& ItemData() = 0;
  virtual void ItemData(ItemList value) = 0;
  // Kept empty: the bought ids in use are the player-data service's own list.
  virtual engine::rx::ReactiveCollection<std::string>& BuyInappIds() = 0;
  virtual void BuyInappIds(engine::rx::ReactiveCollection<std::string> value) = 0;
  virtual const std::shared_ptr<::QuestData>& QuestData() const = 0;
  virtual void QuestData(std::shared_ptr<::QuestData> value) = 0;
  virtual const std::shared_ptr<::FlyAdsData>& FlyAdsData() const = 0;
  virtual void FlyAdsData(std::shared_ptr<::FlyAdsData> value) = 0;
  virtual const std::shared_ptr<::BoostData>& BoostData() const = 0;
  virtual void BoostData(std::shared_ptr<::BoostData> value) = 0;
  virtual const std::shared_ptr<::StageData>& StageData() const = 0;
  virtual void StageData(std::shared_ptr<::StageData> value) = 0;
  virtual const std::shared_ptr<::ShopData>& ShopData() const = 0;
  virtual void ShopData(std::shared_ptr<::ShopData> value) = 0;
  virtual const std::shared_ptr<::AttendanceData>& AttendanceData() const = 0;
  virtual void AttendanceData(std::shared_ptr<::AttendanceData> value) = 0;
  // When the player last left or resumed the game.
  virtual engine::DateTime LastLoginTime() const = 0;
  virtual void LastLoginTime(engine::DateTime value) = 0;
  // The fever gauge (not saved).
  virtual int FeverGage() const = 0;
  virtual void FeverGage(int value) = 0;
  // Progress per achievement idx (below 1000).
  virtual ProgressDictionary& AchievementProgress() = 0;
  virtual void AchievementProgress(ProgressDictionary value) = 0;
  // Cleared achievement steps, idx x 10000 + step order.
  virtual IntSet& ClearAchievement() = 0;
  virtual void ClearAchievement(IntSet value) = 0;
  // Progress per daily mission idx (1000 and above).
  virtual ProgressDictionary& DailyProgress() = 0;
  virtual void DailyProgress(ProgressDictionary value) = 0;
  virtual IntSet& ClearDaily() = 0;
  virtual void ClearDaily(IntSet value) = 0;
  // The next daily reset.
  virtual engine::DateTime dailyResetTime() const = 0;
  virtual void dailyResetTime(engine::DateTime value) = 0;
  virtual IntSet& NotifiedPackage() = 0;
  virtual void NotifiedPackage(IntSet value) = 0;
  virtual const std::shared_ptr<SubjugationData>& Subjugation() const = 0;
  virtual void Subjugation(std::shared_ptr<SubjugationData> value) = 0;
  virtual const std::shared_ptr<::DungeonData>& DungeonData() const = 0;
  virtual void DungeonData(std::shared_ptr<::DungeonData> value) = 0;
};
