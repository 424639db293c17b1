#pragma once
#include "engine/rx/ReactiveProperty.h"

// The farm boosts: how long the money boost still runs, counted down by the one-second tick, and its
// extension by one activation.
class BoostSystem {
 public:
  virtual ~BoostSystem() = default;

  // Tuning of the boost button, in seconds: the longest booster and what one activation adds.
  int booster_max_limit_time = 0;
  int booster_increment_value = 0;
  // Whole seconds left of the money boost (0 when it has run out).
  engine::rx::ReactiveProperty<int> RemainFarmBoostTime{0};
  // The farm boost runs.
  engine::rx::ReactiveProperty<bool> IsFarmBoost{false};

  // Reads the tuning, gives a never-used boost an end time just past, then counts once.
  virtual void Init();
  virtual void UpdateOneSeconds();
  // One activation: an ended booster runs for the increment from now; one that would pass the longest
  // time ends that long from now; any other moves its end by the increment. Then one count and a save.
  virtual void AddEndTime();
  // The booster counts as on while it runs and, for an ads-free player, always.
  virtual bool IsFarmBoostOn() const;
  engine::rx::ReactiveProperty<bool>& GetBoostProp() { return IsFarmBoost; }
  engine::rx::ReactiveProperty<int>& GetTimeProp() { return RemainFarmBoostTime; }
};
