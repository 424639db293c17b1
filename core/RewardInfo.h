#pragma once
#include <memory>
#include <vector>

#include "engine/system/BigInteger.h"

// A list of reward triples (type, index, amount) kept as three parallel lists.
class RewardInfo {
 public:
  RewardInfo();
  RewardInfo(int type, int idx, const engine::BigInteger& value);
  // Adopts the caller's lists: later changes to them show through.
  RewardInfo(std::shared_ptr<std::vector<int>> type, std::shared_ptr<std::vector<int>> idx,
             std::shared_ptr<std::vector<engine::BigInteger>> value);

  std::shared_ptr<std::vector<int>> rewardType;
  std::shared_ptr<std::vector<int>> rewardIdx;
  std::shared_ptr<std::vector<engine::BigInteger>> rewardValue;

  // Appends one triple.
  void Set(int type, int idx, const engine::BigInteger& value);
  // Replaces the three lists by the given ones; no copy is made.
  void Set(std::shared_ptr<std::vector<int>> type, std::shared_ptr<std::vector<int>> idx,
           std::shared_ptr<std::vector<engine::BigInteger>> value);
  bool IsEmpty() const { return !rewardType || rewardType->empty(); }
  // Each amount below 2147483647 as a 32-bit int, every other amount (2147483647 itself included) as -1.
  std::vector<int> rewardValueInt() const;
};
