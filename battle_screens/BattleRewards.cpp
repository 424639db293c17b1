#include "battle_screens/BattleRewards.h"

#include <algorithm>
#include <string>

#include "core/KvLog.h"
#include "core/ProjectUtility.h"
#include "data/tables/generated/BattleStageData.h"
#include "data/tables/generated/SubjugationStageData.h"
#include "engine/system/Format.h"

namespace Kestovar {
namespace {

std::vector<RewardTriple> Read(const std::vector<int32_t>& types, const std::vector<int32_t>& idxs,
                               const std::vector<int32_t>& values, const char* table) {
  const size_t n = std::min({types.size(), idxs.size(), values.size()});
  if (types.size() != n || idxs.size() != n || values.size() != n)
    KvLog::LogWarning(
        engine::Format("{0}: clear rewards of {1} types, {2} indexes and {3} values; {4} are read", table,
                       types.size(), idxs.size(), values.size(), n));
  std::vector<RewardTriple> out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) out.push_back({types[i], idxs[i], engine::BigInteger(values[i])});
  return out;
}

}  // namespace

std::vector<RewardTriple> BattleRewards::Of(const BattleStageData* row, bool firstTry) {
  if (!row) return {};
  std::vector<RewardTriple> out =
      Read(row->clear_reward_type(), row->clear_reward_idx(), row->clear_reward_value(), "BattleStage");
  if (firstTry)
    for (auto& r : out)
      if (r.type == 1 && r.idx == 1) r.value = ::ProjectUtility::GetStageMoneyReward();
  return out;
}

std::vector<RewardTriple> BattleRewards::Of(const SubjugationStageData* row) {
  if (!row) return {};
  return Read(row->clear_reward_type(), row->clear_reward_idx(), row->clear_reward_value(),
              "SubjugationStage");
}

}  // namespace Kestovar
