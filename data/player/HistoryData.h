/*
 * Pairs a history index with its reward flag; Create has nothing to bind, and Clone builds an
 * independent record from both values.
 */
#pragma once
#include <memory>

#include "data/player/IReadOnlyData.h"

// One completed history entry.
class HistoryData : public IReadOnlyData {
 public:
  HistoryData() = default;
  HistoryData(int idx, bool received) : HistoryIdx(idx), ReceviedReward(received) {}

  int HistoryIdx = 0;
  bool ReceviedReward = false;

  void Create() override {}
  std::shared_ptr<IReadOnlyData> Clone() const override {
    return std::make_shared<HistoryData>(HistoryIdx, ReceviedReward);
  }
};
