#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/system/Vector3.h"
#include "engine/system/Vector4.h"

namespace engine {
class Transform;
}
class InGameBeggar;

// The gathering ground of the village army: the walkers that have arrived stand and wander inside
// the markers' bounds, at most GroundMaxUnit of them with a place. The footholds, the army's
// removals, the rebuild after a battle and the conversations come with the ground's own widgets.
class InGameBarracksEnd : public engine::Component {
 public:
  static constexpr int GroundMaxUnit = 40;

  // Markers whose y (top, bottom) and x (right, left) bound the ground.
  engine::Ref<engine::Transform> groundTop;
  engine::Ref<engine::Transform> groundBottom;
  engine::Ref<engine::Transform> groundRight;
  engine::Ref<engine::Transform> groundLeft;
  // The walkers standing on the ground, in order of arrival.
  std::vector<engine::Ref<InGameBeggar>> groundUnitList;

  // Set-up, once, by the village stage.
  virtual void Init() {}
  // How many walkers stand on the ground now.
  virtual int GroundUnitCount() const { return static_cast<int>(groundUnitList.size()); }
  // True while fewer than GroundMaxUnit walkers have arrived.
  bool CheckGroundUnit() const { return GroundUnitCount() < GroundMaxUnit; }
  // Adds the walker (unless remake) and answers the bounds: left x, top y, right x, bottom y.
  engine::Vector4 EnterGround(InGameBeggar* igb, int idx = 0, bool remake = false);
  // A point inside the markers, z 0.
  engine::Vector3 GetRandomGroundPos() const;
  // Lets the empty hero footholds show their red dot while on is true.
  virtual void SlotRedDotCheck(bool on) { (void)on; }
  // Redraws the hero footholds from the player's slots; nothing to redraw until they stand here.
  virtual void RefreshHeroSlot() {}
  // Turns every walker of that unit's type into unit uid, each keeping its place.
  virtual void UpgradeUnit(int uid);
};
