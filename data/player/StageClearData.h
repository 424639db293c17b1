#pragma once
#include <utility>

#include "engine/rx/ReactiveProperty.h"

namespace Kestovar {

class BattleStageData;

// (stage number, sub-stage); sub-stage -1 is the main stage, any other a hidden stage beside it.
using StageKey = std::pair<int, int>;

}  // namespace Kestovar

// The record of one stage the player has seen or entered.
class StageClearData {
 public:
  StageClearData() = default;
  StageClearData(int num, int sub, bool clear, int tryCount);
  StageClearData(const Kestovar::BattleStageData& row, bool clear, int tryCount);

  int stageNum = 0;
  int stageSub = -1;
  engine::rx::ReactiveProperty<bool> clear{false};
  // Battle starts counted on an existing record.
  int tryCount = 0;

  Kestovar::StageKey GetKey() const { return {stageNum, stageSub}; }
  Kestovar::StageKey GetNextKey() const { return {stageNum + 1, -1}; }
  Kestovar::StageKey GetPrevKey() const { return {stageNum - 1, -1}; }
};
