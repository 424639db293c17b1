/*
 * Builds stage records from plain numbers or from a table row, whose stage and sub-stage numbers
 * form the record's key.
 */
#include "data/player/StageClearData.h"

#include "data/tables/generated/BattleStageData.h"

StageClearData::StageClearData(int num, int sub, bool clear, int tryCount)
    : stageNum(num), stageSub(sub), clear(clear), tryCount(tryCount) {}

StageClearData::StageClearData(const Kestovar::BattleStageData& row, bool clear, int tryCount)
    : StageClearData(row.stage_num(), row.stage_sub(), clear, tryCount) {}
