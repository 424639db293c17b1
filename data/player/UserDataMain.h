/*
 * Holds the main game's player state in memory behind the accessors of the mode interface, with a
 * getter and a setter under the same name for each property. Reactive values, lists and sets are
 * handed out by mutable reference, so callers change them in place. The larger records are shared
 * pointers, and the times and FeverGage are plain values. A setter replaces the whole stored
 * object and takes the value as given.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>

#include "data/player/IUserDataMode.h"

// The records of the main game, one plain field behind each property.
class UserDataMain : public IUserDataMode {
 public:
  // Allocates the shared records, so their getters return non-null pointers until a setter stores
  // null.
  UserDataMain();
  ~UserDataMain() override;

  // Callers change the amount on the stored property, as in Money().Value(x), whereas the overload
  // below assigns a whole property over it.
  engine::rx::ReactiveProperty<engine::BigInteger>& Money() override { return money_; }
  void Money(engine::rx::ReactiveProperty<engine::BigInteger> value) override { money_ = std::move(value); }
  engine::rx::ReactiveProperty<int>& Material() override { return material_; }
  void Material(engine::rx::ReactiveProperty<int> value) override { material_ = std::move(value); }
  ItemList& ItemData() override { return itemData_; }
  void ItemData(ItemList value) override { itemData_ = std::move(value); }
  engine::rx::ReactiveCollection<std::string>& BuyInappIds() override { return buyInappIds_; }
  void BuyInappIds(engine::rx::ReactiveCollection<std::string> value) override { buyInappIds_ = std::move(value); }
  // The leading :: is needed: inside this class the plain name QuestData is this method and hides
  // the record type. The const applies to the pointer, not to the record, which callers may still
  // change.
  const std::shared_ptr<::QuestData>& QuestData() const override { return questData_; }
  // Code that kept a copy of the old pointer goes on seeing the old record after this.
  void QuestData(std::shared_ptr<::QuestData> value) override { questData_ = std::move(value); }
  const std::shared_ptr<::FlyAdsData>& FlyAdsData() const override { return flyAdsData_; }
  void FlyAdsData(std::shared_ptr<::FlyAdsData> value) override { flyAdsData_ = std::move(value); }
  const std::shared_ptr<::BoostData>& BoostData() const override { return boostData_; }
  void BoostData(std::shared_ptr<::BoostData> value) override { boostData_ = std::move(value); }
  const std::shared_ptr<::StageData>& StageData() const override { return stageData_; }
  void StageData(std::shared_ptr<::StageData> value) override { stageData_ = std::move(value); }
  const std::shared_ptr<::ShopData>& ShopData() const override { return shopData_; }
  void ShopData(std::shared_ptr<::ShopData> value) override { shopData_ = std::move(value); }
  const std::shared_ptr<::AttendanceData>& AttendanceData() const override { return attendanceData_; }
  void AttendanceData(std::shared_ptr<::AttendanceData> value) override { attendanceData_ = std::move(value); }
  // Returned by value, so a changed time has to be stored through the setter.
  engine::DateTime LastLoginTime() const override { return lastLoginTime_; }
  void LastLoginTime(engine::DateTime value) override { lastLoginTime_ = value; }
  int FeverGage() const override { return feverGage_; }
  void FeverGage(int value) override { feverGage_ = value; }
  ProgressDictionary& AchievementProgress() override { return achievementProgress_; }
  void AchievementProgress(ProgressDictionary value) override { achievementProgress_ = std::move(value); }
  IntSet& ClearAchievement() override { return clearAchievement_; }
  void ClearAchievement(IntSet value) override { clearAchievement_ = std::move(value); }
  ProgressDictionary& DailyProgress() override { return dailyProgress_; }
  void DailyProgress(ProgressDictionary value) override { dailyProgress_ = std::move(value); }
  IntSet& ClearDaily() override { return clearDaily_; }
  void ClearDaily(IntSet value) override { clearDaily_ = std::move(value); }
  engine::DateTime dailyResetTime() const override { return dailyResetTime_; }
  void dailyResetTime(engine::DateTime value) override { dailyResetTime_ = value; }
  IntSet& NotifiedPackage() override { return notifiedPackage_; }
  void NotifiedPackage(IntSet value) override { notifiedPackage_ = std::move(value); }
  // The type needs no leading :: here, because the method's name differs from it and hides
  // nothing.
  const std::shared_ptr<SubjugationData>& Subjugation() const override { return subjugation_; }
  void Subjugation(std::shared_ptr<SubjugationData> value) override { subjugation_ = std::move(value); }
  const std::shared_ptr<::DungeonData>& DungeonData() const override { return dungeonData_; }
  void DungeonData(std::shared_ptr<::DungeonData> value) override { dungeonData_ = std::move(value); }

 private:
  engine::rx::ReactiveProperty<engine::BigInteger> money_;
  engine::rx::ReactiveProperty<int> material_;
  ItemList itemData_;
  engine::rx::ReactiveCollection<std::string> buyInappIds_;
  // Shared ownership: a record lives as long as this object or a copied pointer refers to it.
  std::shared_ptr<::QuestData> questData_;
  std::shared_ptr<::FlyAdsData> flyAdsData_;
  std::shared_ptr<::BoostData> boostData_;
  std::shared_ptr<::StageData> stageData_;
  std::shared_ptr<::ShopData> shopData_;
  std::shared_ptr<::AttendanceData> attendanceData_;
  engine::DateTime lastLoginTime_;
  // The constructor does not list this field, so without the initialiser it would start with an
  // indeterminate value.
  int feverGage_ = 0;
  ProgressDictionary achievementProgress_;
  IntSet clearAchievement_;
  ProgressDictionary dailyProgress_;
  IntSet clearDaily_;
  engine::DateTime dailyResetTime_;
  IntSet notifiedPackage_;
  std::shared_ptr<SubjugationData> subjugation_;
  std::shared_ptr<::DungeonData> dungeonData_;
};
