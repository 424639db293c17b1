#pragma once

// The gathering ground where produced units wait.
class InGameBarracksEnd {
 public:
  static constexpr int GroundMaxUnit = 40;

  virtual ~InGameBarracksEnd() = default;

  // How many walkers stand on the ground now.
  virtual int GroundUnitCount() const { return 0; }
  // True while the ground holds fewer than GroundMaxUnit walkers.
  bool CheckGroundUnit() const { return GroundUnitCount() < GroundMaxUnit; }
  // Lets the empty hero footholds show their red dot while on is true.
  virtual void SlotRedDotCheck(bool on) { (void)on; }
  // Remakes the idle walkers of that unit's line as the new unit.
  virtual void UpgradeUnit(int uid) { (void)uid; }
};
