#pragma once
#include <memory>

#include "village/InGameMode.h"

class InGameStage;

// The village mode.
class InGameTycoon : public InGameMode {
 public:
  // The loaded village stage; none while it is not loaded.
  std::shared_ptr<InGameStage> curInGameStage;

  // Grows the walker pool to what the opened barracks need.
  virtual void CheckPoolSize() {}
};
