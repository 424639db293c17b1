/*
 * Stores each reward as one position shared by three separately allocated lists. The default
 * constructor allocates all three, and the other constructors run it first and then go through
 * Set. Appending writes through the shared pointers, so it also shows in lists taken over from a
 * caller.
 */
#include "core/RewardInfo.h"

#include <cstdint>
#include <limits>

RewardInfo::RewardInfo()
    : rewardType(std::make_shared<std::vector<int>>()),
      rewardIdx(std::make_shared<std::vector<int>>()),
      rewardValue(std::make_shared<std::vector<engine::BigInteger>>()) {}

RewardInfo::RewardInfo(int type, int idx, const engine::BigInteger& value) : RewardInfo() {
  Set(type, idx, value);
}

RewardInfo::RewardInfo(std::shared_ptr<std::vector<int>> type, std::shared_ptr<std::vector<int>> idx,
                       std::shared_ptr<std::vector<engine::BigInteger>> value)
    : RewardInfo() {
  Set(std::move(type), std::move(idx), std::move(value));
}

void RewardInfo::Set(int type, int idx, const engine::BigInteger& value) {
  rewardType->push_back(type);
  // All three pushes belong together: position i of each list describes the same reward.
  rewardIdx->push_back(idx);
  rewardValue->push_back(value);
}

void RewardInfo::Set(std::shared_ptr<std::vector<int>> type, std::shared_ptr<std::vector<int>> idx,
                     std::shared_ptr<std::vector<engine::BigInteger>> value) {
  // A missing list stays an empty one, so the holder never reads through none.
  rewardType = type ? std::move(type) : std::make_shared<std::vector<int>>();
  rewardIdx = idx ? std::move(idx) : std::make_shared<std::vector<int>>();
  rewardValue = value ? std::move(value) : std::make_shared<std::vector<engine::BigInteger>>();
}

std::vector<int> RewardInfo::rewardValueInt() const {
  std::vector<int> result;
  result.reserve(rewardValue->size());
  for (const auto& value : *rewardValue) {
    // An amount of 250 gives 250, while 3000000000 gives -1. Negative amounts pass the test too
    // and take the saturating conversion.
    result.push_back(value < std::numeric_limits<int32_t>::max() ? value.ToInt32Saturating() : -1);
  }
  return result;
}
