#pragma once
#include <memory>

#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/system/DateTime.h"

// Timed game-wide modifiers: counted down once a second and dropped when they run out.
class BuffSystem {
 public:
  enum class BuffType : int { None = 0 };
  enum class BuffTarget : int { None = 0 };

  class BuffInfo {
   public:
    BuffInfo(int buffIdx, BuffSystem::BuffType buffType, BuffSystem::BuffTarget target, int tidx, float value,
             bool infinity, engine::DateTime endTime)
        : BuffIdx(buffIdx),
          BuffType(buffType),
          TargetType(target),
          TargetIdx(tidx),
          Value(value),
          Infinity(infinity),
          EndTime(endTime) {}

    int BuffIdx = -1;
    BuffSystem::BuffType BuffType = BuffSystem::BuffType::None;
    BuffSystem::BuffTarget TargetType = BuffSystem::BuffTarget::None;
    int TargetIdx = -1;
    int CasterIdx = -1;
    float Value = 0;
    bool Infinity = false;
    // On the game clock.
    engine::DateTime EndTime;
    // Whole seconds left, refreshed by the tick.
    engine::rx::ReactiveProperty<int> RemainTime{0};

    void SetCasterIdx(int idx) { CasterIdx = idx; }
    void SetEndTime(engine::DateTime endTime) { EndTime = endTime; }
  };

  // In insertion order.
  engine::rx::ReactiveCollection<std::shared_ptr<BuffInfo>>& BuffList() { return buffList_; }
  const engine::rx::ReactiveCollection<std::shared_ptr<BuffInfo>>& BuffList() const { return buffList_; }
  // Subscriptions owned by the system.
  engine::rx::CompositeDisposable disposables;

  // Empties the list (subscribers see it) and drops the system's own subscriptions.
  void Create();
  // Counts every finite buff down and removes those more than a second past their end.
  void UpdateOneSeconds();
  // The sum of the values of the buffs of that type on that target.
  float GetValue(BuffType bft, BuffTarget bt, int idx) const;

 private:
  engine::rx::ReactiveCollection<std::shared_ptr<BuffInfo>> buffList_;
};
