#pragma once
#include <cstdint>
#include <memory>

#include "data/player/IReadOnlyData.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/system/BigInteger.h"
#include "engine/system/DateTime.h"

// The village farm: hired farmers, its level and the treasure hunt.
class FarmData : public IReadOnlyData {
 public:
  FarmData(int order, int level, int64_t endTime, int objidx, bool huntOpen, bool huntOn, bool HuntDone,
           int64_t normalGem, int64_t adsGem);
  ~FarmData() override;

  // The order of the next farmer to hire; NextOrder - 1 farmers are hired.
  int NextOrder = 1;
  int Level = 1;
  engine::rx::ReactiveProperty<int> NextOrderProperty{1};
  engine::rx::ReactiveProperty<int> LevelProperty{1};
  // Gold of one farmer trip, worked out by the village farm.
  engine::rx::ReactiveProperty<engine::BigInteger> FarmEachMoney{engine::BigInteger(0)};
  engine::rx::ReactiveProperty<bool> TreasureOpenProperty{false};
  engine::rx::ReactiveProperty<bool> TreasureHuntProperty{false};
  engine::rx::ReactiveProperty<bool> TreasureDoneProperty{false};
  int treasureObjIdx = 0;
  // Ticks when the running hunt ends; -1 when none runs.
  int64_t treasureEndTime = -1;
  int64_t treasureCloseTime = 0;
  engine::DateTime nextNormalGemTime;
  engine::DateTime nextAdsGemTime;
  int maxOrder = -1;
  int maxLevel = -1;

  void Create() override;
  void IncreaseLevel();
  void IncreaseOrder();
  void StartTreasureHunt();
  void UpdateTreasureTime();
  void EndTreasureHunt();
  bool IsTreasureTime() const;
  void UpdateTreasureOpenTime();
  void CheckTreasureOpen(bool cheat) { (void)cheat; }
  std::shared_ptr<IReadOnlyData> Clone() const override;

 private:
  void InstallTreasureTimer();
  void RemoveTreasureTimer();

  // The timer callback holds this weakly, so a record dropped by a reload is never called.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  engine::rx::CompositeDisposable disposables_;
};
