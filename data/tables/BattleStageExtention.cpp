/*
 * Picks stages out of the battle table: the fire stages of a chapter and the last main stage of
 * chapter 1. Both answers sit in static caches that ignore which table is passed, so ResetCache
 * has to run when the tables change; an engine reset triggers it.
 */
#include "data/tables/BattleStageExtention.h"

#include <algorithm>

#include "data/tables/BattleStage.h"
#include "engine/core/Engine.h"

namespace Kestovar {

engine::Dictionary<int32_t, std::shared_ptr<const std::vector<TableKeyPair>>>
    BattleStageExtention::fireStageDict;
int32_t BattleStageExtention::Chapter_One_Last_Stage = -1;

namespace {
// Each engine run loads its own tables, so the answers of the last run go with it.
[[maybe_unused]] const bool kResetWithEngine =
    (engine::Engine::OnReset([] { BattleStageExtention::ResetCache(); }), true);
}  // namespace

bool BattleStageExtention::IsFireStageRow(const BattleStageData& row) {
  constexpr int32_t kRewardItem = 3;
  constexpr int32_t kEraItem = 1;
  const auto& types = row.clear_reward_type();
  const auto& idxs = row.clear_reward_idx();
  // Entry i of both lists describes one reward, so surplus entries of the longer list are ignored.
  // Types {1, 3} with idxs {5, 1} match at i = 1; types {3} with no idxs do not match.
  const size_t n = std::min(types.size(), idxs.size());
  for (size_t i = 0; i < n; ++i) {
    if (types[i] == kRewardItem && idxs[i] == kEraItem) return true;
  }
  return false;
}

const std::vector<TableKeyPair>& BattleStageExtention::GetFireStage(const BattleStage& tableData,
                                                                    int32_t chapter) {
  auto it = fireStageDict.find(chapter);
  if (it != fireStageDict.end()) return *it->second;
  auto list = std::make_shared<std::vector<TableKeyPair>>();
  for (const auto& row : tableData.DataList()) {
    if (row && row->chapter_group() == chapter && IsFireStageRow(*row))
      list->emplace_back(row->stage_num(), row->stage_sub());
  }
  // A chapter without fire stages is cached as an empty list and not scanned again.
  fireStageDict.emplace(chapter, list);
  return *list;
}

int32_t BattleStageExtention::GetLastStage(const BattleStage& tableData) {
  if (Chapter_One_Last_Stage != -1) return Chapter_One_Last_Stage;
  // The row count bounds the walk inclusively: a table of chapter-1 stages only ends on its last row.
  const auto rowCount = int64_t(tableData.DataList().size());
  for (int32_t key = 1; key <= rowCount; ++key) {
    auto row = tableData.GetData(TableKeyPair(key, -1));
    if (!row || row->chapter_group() != 1) break;
    // Stages 1 to 10 in chapter 1 followed by stage 11 in chapter 2 leave 10 here.
    Chapter_One_Last_Stage = key;
  }
  return Chapter_One_Last_Stage;
}

void BattleStageExtention::ResetCache() {
  fireStageDict.clear();
  Chapter_One_Last_Stage = -1;
}

}  // namespace Kestovar
