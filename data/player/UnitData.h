#pragma once
#include <memory>

#include "data/player/IReadOnlyData.h"

// One unit of an army.
class UnitData : public IReadOnlyData {
 public:
  // A unit index above this is a hero.
  static constexpr int HERO_IDX_ADD = 10000;

  UnitData() = default;
  UnitData(int idx, int barracks, int arrIdx) : idx(idx), spawnBarrackIdx(barracks), arrIdx(arrIdx) {}

  int idx = 0;
  int spawnBarrackIdx = 0;
  // The army's length when the unit joined; not renumbered when units leave.
  int arrIdx = 0;
  // Also stands on the village ground (not saved).
  bool onGround = false;

  void Set(int arrIndex, int uid, int barracksID) {
    arrIdx = arrIndex;
    idx = uid;
    spawnBarrackIdx = barracksID;
  }
  bool IsHero() const { return idx > HERO_IDX_ADD; }

  void Create() override {}
  std::shared_ptr<IReadOnlyData> Clone() const override {
    return std::make_shared<UnitData>(idx, spawnBarrackIdx, arrIdx);
  }
};
