#pragma once
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveProperty.h"

// The flying advertisement bonus over the village: shown for its flying time, then hidden for its
// show-up time. The ad itself comes with the shop screens.
class FlyADSystem {
 public:
  virtual ~FlyADSystem() = default;

  // The offer is on.
  engine::rx::ReactiveProperty<bool> IsFlyAdsOn{false};
  bool enable = false;
  // Chance of the bonus, 0 to 1.
  float apearCondition = 0;
  // Seconds counted in the current phase.
  float deltaTime = 0;

  // Follows the era for the army cap, reads the tuning and enables the bonus.
  virtual void Init();
  // Each frame in the village.
  virtual void Update();
  // Turns the offer off.
  virtual void CloseFlyAds();
  // Restarts the current phase from 0.
  virtual void ResetCoolTime();

 private:
  engine::rx::CompositeDisposable disposables;
};
