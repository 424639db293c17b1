#pragma once
#include <memory>
#include <vector>

#include "data/player/IReadOnlyData.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveProperty.h"

// A subjugation run: its own hero slots with their hit points, its army and the chapter progress.
class SubjugationData : public IReadOnlyData {
 public:
  struct SubjClearStage {
    int chapterIdx = 0;
    // The order of the chapter's last cleared SubjugationStage row.
    int stageIdx = 0;
  };

  SubjugationData();

  engine::rx::ReactiveCollection<int> HeroSlot;
  // Hit points left to the hero of the slot at the same position; -1 when no run set them.
  std::vector<int> HeroHp;
  std::vector<SubjClearStage> ClearStage;
  engine::rx::ReactiveCollection<int> UnitList;
  engine::rx::ReactiveProperty<bool> IsStart{false};
  std::vector<int> BuffIdxs;
  std::vector<int> ClearedStageList;
  int CurChapter = -1;

  // The run handler on IsStart comes with the subjugation run.
  void Create() override {}
  std::shared_ptr<IReadOnlyData> Clone() const override { return std::make_shared<SubjugationData>(); }
};
