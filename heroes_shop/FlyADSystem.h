#pragma once
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveProperty.h"

// The flying advertisement bonus over the village: an offer that comes after its show-up time and
// goes after its flying time, counting scaled game time only while it may run (a farmer hired, the
// content open, no tutorial, the village stage there).
class FlyADSystem {
 public:
  virtual ~FlyADSystem() = default;

  // The offer is on.
  engine::rx::ReactiveProperty<bool> IsFlyAdsOn{false};
  bool isEnable = false;
  // Chance of the bonus, 0 to 1.
  float adfly_apear_condition = 0;
  // Seconds counted in the current phase.
  float deltaTime = 0;
  // Tuning, in seconds: how long the offer stays away and how long it flies.
  int showup_time = 0;
  int flying_time = 0;
  // Percent of one round of farm gold the offer pays; reloaded whenever the flying-ad level changes.
  int reward_gold_value = 0;

  // Follows the era for the army cap and the flying-ad level for the reward, reads the tuning and
  // enables the bonus.
  virtual void Init();
  // Each frame in the village: the phase step.
  virtual void Update();
  // Turns the offer off; the phase's count goes on.
  virtual void CloseFlyAds();
  // Starts the time away from 0.
  virtual void ResetCoolTime();
  // Whole seconds left of the running offer, rounded up; 0 when none runs.
  int RemainTime() const;
  // Whether the phase may count now.
  virtual bool CanCount() const;

 private:
  engine::rx::CompositeDisposable disposables;
  // The phase the count belongs to: true while the offer's flying time is counted. A claim turns
  // the offer off without leaving the phase, so the time away starts when the flying time is over.
  bool flyingPhase_ = false;
};
