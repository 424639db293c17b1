#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}
class ItemStagePoint;

// One road section of the stage map: its main-stage nodes in order, for consecutive stages from
// StartNum.
class ItemStage : public engine::Component {
 public:
  std::vector<engine::Ref<ItemStagePoint>> itemPoints;

  int StartNum() const { return startNum_; }
  void StartNum(int value) { startNum_ = value; }

  // Binds node i to main stage startStageNum + i.
  void Set(int startStageNum);
  void SetSpInfo(bool value);
  // The node at idx, its transform, its hidden-stage anchor; none past the end.
  ItemStagePoint* GetItemPoint(int idx) const;
  engine::Transform* GetItemPointTR(int idx) const;
  engine::Transform* GetItemSubPoint(int idx) const;

 private:
  int startNum_ = 0;
};
