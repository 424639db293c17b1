#pragma once
#include <cstdint>

namespace Kestovar {

class SubjugationStage;

// Subjugation stages are keyed by order, a stage number running across the chapters.
class SubjugationStageExtention {
 public:
  SubjugationStageExtention() = delete;

  // The chapter the player is in: 1 before any clear (no row lastClearStage); the chapter of the last
  // clear, or the next one when that clear was its chapter's last stage.
  static int32_t GetCurEra(const SubjugationStage& tableData, int32_t lastClearStage);
  // The stage to play next: the first row's order before any clear, the next order, the lowest order
  // of the next chapter, or -999 when every stage is done (an empty table too).
  static int32_t GetNextStageIdx(const SubjugationStage& tableData, int32_t lastClearStage);
  // The number of stages of chapter.
  static int32_t GetCurEraMaxStageCnt(const SubjugationStage& tableData, int32_t chapter);
  // The 1-based place of lastClearStage among the stages of chapter by order; 0 when it is not one.
  static int32_t GetProgressStageCnt(const SubjugationStage& tableData, int32_t chapter,
                                     int32_t lastClearStage);

  static constexpr int32_t AllStagesDone = -999;
};

}  // namespace Kestovar
