#pragma once

// The base of the game-mode objects (the village mode, the tutorial mode).
class InGameMode {
 public:
  virtual ~InGameMode() = default;
};
