#pragma once
#include "engine/rx/ReactiveProperty.h"

// The farm boosts: how long the money boost still runs, counted down by the one-second tick.
class BoostSystem {
 public:
  virtual ~BoostSystem() = default;

  // Tuning of the boost button, in seconds.
  int boosterMaxLimitTime = 0;
  int boosterIncrementTime = 0;
  // Whole seconds left of the money boost (0 when it has run out).
  engine::rx::ReactiveProperty<int> moneyBoostRemainSec{0};
  // The farm boost runs.
  engine::rx::ReactiveProperty<bool> IsFarmBoost{false};

  // Reads the tuning, gives a never-used boost an end time just past, then counts once.
  virtual void Init();
  virtual void UpdateOneSeconds();
};
