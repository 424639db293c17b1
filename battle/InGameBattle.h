#pragma once
#include "engine/core/Component.h"

// The battle controller of a battle field. The battle itself comes with the battle subsystem; here is
// what the rest of the game already calls.
class InGameBattle : public engine::Component {
 public:
  // With pause true while a battle runs, writes the surviving army back into the player records.
  // No battle runs yet, so there is nothing to write.
  virtual void SaveBattle(bool pause);
};
