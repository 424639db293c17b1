#pragma once
#include <memory>
#include <string>
#include <utility>

#include "data/player/IUserDataMode.h"

// The records of the main game, one plain field behind each property.
class UserDataMain : public IUserDataMode {
 public:
  UserDataMain();
  ~UserDataMain() override;

  engine::rx::ReactiveProperty<engine::BigInteger>& Money() override { return mMoney; }
  void Money(engine::rx::ReactiveProperty<engine::BigInteger> value) override { mMoney = std::move(value); }
  engine::rx::ReactiveProperty<int>& Material() override { return mMaterial; }
  void Material(engine::rx::ReactiveProperty<int> value) override { mMaterial = std::move(value); }
  ItemList& ItemData() override { return mItemData; }
  void ItemData(ItemList value) override { mItemData = std::move(value); }
  engine::rx::ReactiveCollection<std::string>& BuyInappIds() override { return mBuyInappIds; }
  void BuyInappIds(engine::rx::ReactiveCollection<std::string> value) override { mBuyInappIds = std::move(value); }
  const std::shared_ptr<::QuestData>& QuestData() const override { return mQuestData; }
  void QuestData(std::shared_ptr<::QuestData> value) override { mQuestData = std::move(value); }
  const std::shared_ptr<::FlyAdsData>& FlyAdsData() const override { return mFlyAdsData; }
  void FlyAdsData(std::shared_ptr<::FlyAdsData> value) override { mFlyAdsData = std::move(value); }
  const std::shared_ptr<::BoostData>& BoostData() const override { return mBoostData; }
  void BoostData(std::shared_ptr<::BoostData> value) override { mBoostData = std::move(value); }
  const std::shared_ptr<::StageData>& StageData() const override { return mStageData; }
  void StageData(std::shared_ptr<::StageData> value) override { mStageData = std::move(value); }
  const std::shared_ptr<::ShopData>& ShopData() const override { return mShopData; }
  void ShopData(std::shared_ptr<::ShopData> value) override { mShopData = std::move(value); }
  const std::shared_ptr<::AttendanceData>& AttendanceData() const override { return mAttendanceData; }
  void AttendanceData(std::shared_ptr<::AttendanceData> value) override { mAttendanceData = std::move(value); }
  engine::DateTime LastLoginTime() const override { return mLastLoginTime; }
  void LastLoginTime(engine::DateTime value) override { mLastLoginTime = value; }
  int FeverGage() const override { return mFeverGage; }
  void FeverGage(int value) override { mFeverGage = value; }
  ProgressDictionary& AchievementProgress() override { return mAchievementProgress; }
  void AchievementProgress(ProgressDictionary value) override { mAchievementProgress = std::move(value); }
  IntSet& ClearAchievement() override { return mClearAchievement; }
  void ClearAchievement(IntSet value) override { mClearAchievement = std::move(value); }
  ProgressDictionary& DailyProgress() override { return mDailyProgress; }
  void DailyProgress(ProgressDictionary value) override { mDailyProgress = std::move(value); }
  IntSet& ClearDaily() override { return mClearDaily; }
  void ClearDaily(IntSet value) override { mClearDaily = std::move(value); }
  engine::DateTime dailyResetTime() const override { return mDailyResetTime; }
  void dailyResetTime(engine::DateTime value) override { mDailyResetTime = value; }
  IntSet& NotifiedPackage() override { return mNotifiedPackage; }
  void NotifiedPackage(IntSet value) override { mNotifiedPackage = std::move(value); }
  const std::shared_ptr<SubjugationData>& Subjugation() const override { return mSubjugation; }
  void Subjugation(std::shared_ptr<SubjugationData> value) override { mSubjugation = std::move(value); }
  const std::shared_ptr<::DungeonData>& DungeonData() const override { return mDungeonData; }
  void DungeonData(std::shared_ptr<::DungeonData> value) override { mDungeonData = std::move(value); }

 private:
  engine::rx::ReactiveProperty<engine::BigInteger> mMoney;
  engine::rx::ReactiveProperty<int> mMaterial;
  ItemList mItemData;
  engine::rx::ReactiveCollection<std::string> mBuyInappIds;
  std::shared_ptr<::QuestData> mQuestData;
  std::shared_ptr<::FlyAdsData> mFlyAdsData;
  std::shared_ptr<::BoostData> mBoostData;
  std::shared_ptr<::StageData> mStageData;
  std::shared_ptr<::ShopData> mShopData;
  std::shared_ptr<::AttendanceData> mAttendanceData;
  engine::DateTime mLastLoginTime;
  int mFeverGage = 0;
  ProgressDictionary mAchievementProgress;
  IntSet mClearAchievement;
  ProgressDictionary mDailyProgress;
  IntSet mClearDaily;
  engine::DateTime mDailyResetTime;
  IntSet mNotifiedPackage;
  std::shared_ptr<SubjugationData> mSubjugation;
  std::shared_ptr<::DungeonData> mDungeonData;
};
