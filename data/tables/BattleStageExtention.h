#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "data/tables/Table.h"
#include "engine/system/Dictionary.h"

namespace Kestovar {

class BattleStage;
class BattleStageData;

class BattleStageExtention {
 public:
  BattleStageExtention() = delete;

  // The fire stages (stage number, sub-stage) of each chapter asked for so far.
  static engine::Dictionary<int32_t, std::shared_ptr<const std::vector<TableKeyPair>>> fireStageDict;
  // The last main stage of chapter 1; -1 until found.
  static int32_t Chapter_One_Last_Stage;

  // The (stage_num, stage_sub) of every fire stage of chapter, in table order; the same list object on
  // every call for that chapter.
  static const std::vector<TableKeyPair>& GetFireStage(const BattleStage& tableData, int32_t chapter);

  // The last main stage of chapter 1: main stages 1, 2, ... up to a missing one or one of another
  // chapter. -1 when stage 1 itself is missing or outside chapter 1 (and then asked again next time).
  static int32_t GetLastStage(const BattleStage& tableData);

  // A stage whose clear rewards hold the era item (reward type 3, item 1).
  static bool IsFireStageRow(const BattleStageData& row);

  // Forgets the cached answers (the design tables were loaded again).
  static void ResetCache();
};

}  // namespace Kestovar
