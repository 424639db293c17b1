#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/system/Vector3.h"
#include "engine/system/Vector4.h"
#include "village/InGameBarracksEnd.h"

namespace engine {
class Transform;
}
class InGameBeggar;

// The gathering ground of the subjugation army, the village ground's twin with the same limit.
class InGameBarracksSubjugationEnd : public engine::Component {
 public:
  engine::Ref<engine::Transform> groundTop;
  engine::Ref<engine::Transform> groundBottom;
  engine::Ref<engine::Transform> groundRight;
  engine::Ref<engine::Transform> groundLeft;
  std::vector<engine::Ref<InGameBeggar>> groundUnitList;

  virtual void Init() {}
  virtual int GroundUnitCount() const { return static_cast<int>(groundUnitList.size()); }
  // True while fewer walkers have arrived than a village ground may hold.
  bool CheckGroundUnit() const { return GroundUnitCount() < InGameBarracksEnd::GroundMaxUnit; }
  engine::Vector4 EnterGround(InGameBeggar* igb, int idx = 0, bool remake = false);
  engine::Vector3 GetRandomGroundPos() const;
  virtual void UpgradeUnit(int uid);
};
