/*
 * Keeps the hired farmers and the farm level in step with their reactive properties, and drives
 * the treasure hunt through three flags: open, hunting and done. Changes go through the
 * properties, whose subscriptions made in Create write the plain fields back. Starting a hunt sets
 * its end time and hands out a timer callback. That callback moves the hunt to done once the time
 * has passed, and EndTreasureHunt clears all three flags.
 */
#include "data/player/FarmData.h"

#include <optional>

#include "data/player/PlayerContext.h"
#include "data/player/PlayerSignals.h"
#include "data/player/SavedNumbers.h"
#include "data/player/TimeSystem.h"
#include "data/tables/Farm.h"
#include "data/tables/FarmUpgrade.h"
#include "data/tables/FarmUpgradeExtention.h"
#include "engine/system/TimeSpan.h"

using Kestovar::PlayerContext;

FarmData::FarmData(int order, int level, int64_t endTime, int objidx, bool huntOpen, bool huntOn,
                   bool HuntDone, int64_t normalGem, int64_t adsGem)
    : NextOrder(order),
      Level(level),
      TreasureOpenProperty(huntOpen),
      TreasureHuntProperty(huntOn),
      TreasureDoneProperty(HuntDone),
      treasureObjIdx(objidx),
      treasureEndTime(endTime),
      nextNormalGemTime(Kestovar::SavedNumbers::BoundTicks("FarmData", "next gem time", normalGem)),
      nextAdsGemTime(Kestovar::SavedNumbers::BoundTicks("FarmData", "next advertisement gem time", adsGem)) {
  using Kestovar::SavedNumbers;
  // Hiring stops one past the last farmer's order, levels at the last upgrade row.
  const auto lastOrder = SavedNumbers::LastOf<Kestovar::Farm>([](const auto& row) { return row.order(); });
  // With a last farmer order of 8 the range is 1 to 9, and 9 means everyone is hired. Without rows
  // there is no upper bound.
  NextOrder = SavedNumbers::Bound("FarmData", "next farmer order", NextOrder, 1,
                                  lastOrder ? std::optional<int>(*lastOrder + 1) : std::nullopt);
  Level = SavedNumbers::Bound(
      "FarmData", "level", Level, 1,
      SavedNumbers::LastOf<Kestovar::FarmUpgrade>([](const auto& row) { return row.level(); }));
  treasureEndTime = SavedNumbers::BoundTicks("FarmData", "treasure hunt end", treasureEndTime, -1);
  // Runs last, so the properties take the bounded values and a resumed timer compares against the
  // bounded end time.
  Create();
}

FarmData::~FarmData() = default;

void FarmData::Create() {
  NextOrderProperty.Value(NextOrder);
  disposables_.Add(NextOrderProperty.Subscribe([this](const int& value) { NextOrder = value; }));
  LevelProperty.Value(Level);
  disposables_.Add(LevelProperty.Subscribe([this](const int& value) { Level = value; }));
  // A hunt saved mid-way goes on after loading.
  if (TreasureHuntProperty.Value()) InstallTreasureTimer();
}

void FarmData::IncreaseLevel() {
  // Looked up on the first call and kept; -1 marks it as not read yet.
  if (maxLevel == -1)
    maxLevel = Kestovar::FarmUpgradeExtention::GetMaxLevel(PlayerContext::Table<Kestovar::FarmUpgrade>());
  if (Level < maxLevel) LevelProperty.Value(LevelProperty.Value() + 1);
}

void FarmData::IncreaseOrder() {
  // A missing or empty table leaves -1, so nothing is hired and the next call looks again.
  if (maxOrder == -1) {
    auto table = PlayerContext::Table<Kestovar::Farm>();
    if (table && !table->DataList().empty()) maxOrder = table->DataList().back()->order();
  }
  if (maxOrder != -1 && NextOrder <= maxOrder) NextOrderProperty.Value(NextOrderProperty.Value() + 1);
}

void FarmData::StartTreasureHunt() {
  const int seconds = PlayerContext::Define("farm_treasure_time");
  // The end time must stand before the timer goes in, since the callback compares against it.
  treasureEndTime = TimeSystem::GetCurTime().Add(engine::TimeSpan::FromSeconds(seconds)).Ticks();
  InstallTreasureTimer();
  TreasureOpenProperty.Value(false);
  TreasureHuntProperty.Value(true);
}

void FarmData::UpdateTreasureTime() {
  // At the exact end tick the hunt still runs; only a later tick finishes it.
  if (treasureEndTime < TimeSystem::GetCurTime().Ticks()) {
    TreasureHuntProperty.Value(false);
    TreasureDoneProperty.Value(true);
    RemoveTreasureTimer();
  }
}

void FarmData::EndTreasureHunt() {
  RemoveTreasureTimer();
  TreasureOpenProperty.Value(false);
  TreasureHuntProperty.Value(false);
  TreasureDoneProperty.Value(false);
}

bool FarmData::IsTreasureTime() const {
  return TreasureOpenProperty.Value() || TreasureHuntProperty.Value() || TreasureDoneProperty.Value();
}

void FarmData::UpdateTreasureOpenTime() {
  if (treasureCloseTime < TimeSystem::GetCurTime().Ticks()) {
    TreasureOpenProperty.Value(false);
    RemoveTreasureTimer();
  }
}

void FarmData::InstallTreasureTimer() {
  // The callback holds a bare this, so it tests the weak copy before touching the record.
  std::weak_ptr<int> alive = alive_;
  Kestovar::PlayerSignals::TreasureTimerChanged.Invoke([this, alive] {
    if (!alive.expired()) UpdateTreasureTime();
  });
}

void FarmData::RemoveTreasureTimer() {
  // An empty callback goes out on the same signal that installs the timer.
  Kestovar::PlayerSignals::TreasureTimerChanged.Invoke({});
}

std::shared_ptr<IReadOnlyData> FarmData::Clone() const {
  return std::make_shared<FarmData>(NextOrder, Level, treasureEndTime, treasureObjIdx,
                                    TreasureOpenProperty.Value(), TreasureHuntProperty.Value(),
                                    TreasureDoneProperty.Value(), nextNormalGemTime.Ticks(),
                                    nextAdsGemTime.Ticks());
}
