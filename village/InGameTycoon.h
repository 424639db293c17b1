#pragma once
#include <memory>

#include "village/InGameMode.h"

class InGameStage;

// The village mode. Its screens, stage, walker pool and camera work come with the village; here are
// the stage and the pool check the records reach.
class InGameTycoon : public InGameMode {
 public:
  // The loaded village stage; none while it is not loaded.
  std::shared_ptr<InGameStage> curInGameStage;

  // Grows the walker pool to what the opened barracks need.
  virtual void CheckPoolSize() {}
};
