#pragma once
#include "village/InGameBarracksEnd.h"

// The gathering ground of the subjugation army.
class InGameBarracksSubjugationEnd {
 public:
  virtual ~InGameBarracksSubjugationEnd() = default;

  // How many walkers stand on the ground now.
  virtual int GroundUnitCount() const { return 0; }
  // True while the ground holds fewer walkers than a village ground may.
  bool CheckGroundUnit() const { return GroundUnitCount() < InGameBarracksEnd::GroundMaxUnit; }
};
