/*
 * Works out stage progress from the last cleared order by probing the table for the order after it
 * and, where a probe is not enough, by scanning the rows. Nothing is kept between calls, and the
 * scans pass over null rows.
 */
#include "data/tables/SubjugationStageExtention.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "data/tables/SubjugationStage.h"

namespace Kestovar {

int32_t SubjugationStageExtention::GetCurEra(const SubjugationStage& tableData, int32_t lastClearStage) {
  auto row = tableData.GetData(lastClearStage);
  if (!row) return 1;
  // A missing order + 1 marks the end of a chapter, so a gap must separate chapters: with orders
  // 101, 102 and 201, clearing 102 finds no 103 and the chapter goes up by one.
  const bool chapterDone = !tableData.GetData(row->order() + 1);
  return row->subjugation_chapter() + (chapterDone ? 1 : 0);
}

int32_t SubjugationStageExtention::GetNextStageIdx(const SubjugationStage& tableData,
                                                   int32_t lastClearStage) {
  auto row = tableData.GetData(lastClearStage);
  if (!row) {
    for (const auto& first : tableData.DataList()) {
      if (first) return first->order();
    }
    return AllStagesDone;
  }
  if (auto next = tableData.GetData(row->order() + 1)) return next->order();
  const int32_t nextChapter = row->subjugation_chapter() + 1;
  int32_t lowest = std::numeric_limits<int32_t>::max();
  bool any = false;
  for (const auto& r : tableData.DataList()) {
    if (r && r->subjugation_chapter() == nextChapter) {
      lowest = std::min(lowest, r->order());
      any = true;
    }
  }
  return any ? lowest : AllStagesDone;
}

int32_t SubjugationStageExtention::GetCurEraMaxStageCnt(const SubjugationStage& tableData, int32_t chapter) {
  int32_t count = 0;
  for (const auto& r : tableData.DataList()) count += (r && r->subjugation_chapter() == chapter) ? 1 : 0;
  return count;
}

int32_t SubjugationStageExtention::GetProgressStageCnt(const SubjugationStage& tableData, int32_t chapter,
                                                       int32_t lastClearStage) {
  std::vector<int32_t> orders;
  for (const auto& r : tableData.DataList()) {
    if (r && r->subjugation_chapter() == chapter) orders.push_back(r->order());
  }
  // Sorting makes the place independent of row order: for 103, 101, 102 a last clear of 102 sits
  // at offset 1 and gives 2.
  std::stable_sort(orders.begin(), orders.end());
  auto it = std::find(orders.begin(), orders.end(), lastClearStage);
  return it == orders.end() ? 0 : int32_t(it - orders.begin()) + 1;
}

}  // namespace Kestovar
