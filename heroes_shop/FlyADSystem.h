#pragma once
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveProperty.h"

// The flying advertisement bonus over the village: an offer that comes after its show-up time and
// goes after its flying time, counting scaled game time only while it may run (a farmer hired, the
// content open, no tutorial, the village stage there).
class FlyADSystem {
 public:
  virtual ~FlyADSystem() = default;

  // Tuning, in seconds: how long the offer stays away and how long it flies.
  int adfly_showup_time = 0;
  int flying_time = 0;
  // Percent of one round of farm gold the offer pays; reloaded whenever the flying-ad level changes.
  int reward_gold_value = 0;
  engine::rx::CompositeDisposable disposables;
  // The offer is on; the on and off phases follow it, so a tap that turns it off starts the time
  // away with the time already spent.
  engine::rx::ReactiveProperty<bool> IsFlyAdsOn{false};
  // The timer may run.
  bool isEnable = false;
  // Seconds counted in the current phase.
  float deltaTime = 0;
  // Whole seconds left of the on phase, rounded up.
  int RemainTime = 0;
  // The army fraction below which a player back from a battle gets the offer at once.
  float adfly_apear_condition = 0;

  // Follows the flying-ad level for the tuning and the era for the army cap, and enables the timer.
  virtual void Init();
  // Each frame in the village: the phase step.
  virtual void Update();
  // Turns the offer on now, when it may show.
  virtual void CreateFlyAds();
  // Back from a battle: the offer shows at once when the army is small.
  virtual void CreateStageFlyAds();
  // Turns the offer off; the phase's count goes on.
  virtual void CloseFlyAds();
  // Starts the current phase's count from 0.
  virtual void ResetCoolTime();
  void StartAdsFlySystem() { isEnable = true; }
  void OnChangeAdsFlyIdx(int idx);
  void OnChangeEra(int era);
  // Whether the phase may count now: enabled, a farmer hired, the content open, no tutorial, the
  // village stage there.
  virtual bool CanCount() const;
};
