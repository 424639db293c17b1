#pragma once
#include <memory>

#include "engine/core/Ref.h"

class InGameBarracksEnd;
class InGameBattle;
class InGameBarracksSubjugationEnd;

// The village stage: barracks floors, gathering grounds and the rest of the village.
class InGameStage {
 public:
  virtual ~InGameStage() = default;

  // The gathering ground of the village army.
  std::shared_ptr<InGameBarracksEnd> barracksEnd;
  // The gathering ground of the subjugation army.
  std::shared_ptr<InGameBarracksSubjugationEnd> barracksSubjEnd;
  // The battle controller of the village's battle field.
  engine::Ref<InGameBattle> ingameBattle;

  // Shows the floor of that order open (then the next one hidden), or only hidden with openHide.
  virtual void OpenBarracks(int order, bool openHide) {
    (void)order;
    (void)openHide;
  }
};
