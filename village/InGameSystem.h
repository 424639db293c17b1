#pragma once
#include <memory>

#include "village/InGameMode.h"

// The game-mode switcher: which mode runs now. Mode changes come with the village.
class InGameSystem {
 public:
  // The running mode; none between modes.
  std::shared_ptr<InGameMode> CurInGame;

  // The running mode when it is a T, else none.
  template <class T>
  std::shared_ptr<T> GetInGame() const {
    return std::dynamic_pointer_cast<T>(CurInGame);
  }
};
