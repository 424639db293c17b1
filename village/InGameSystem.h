#pragma once
#include <functional>
#include <memory>

#include "core/GameType.h"
#include "village/InGameMode.h"

// The game-mode switcher: which mode runs now, the scene change between modes and the new-game
// reset.
class InGameSystem {
 public:
  virtual ~InGameSystem() = default;

  // The running mode; none between modes.
  std::shared_ptr<InGameMode> CurInGame;
  // Until the first mode scene has loaded.
  bool isFirstInit = true;

  // The running mode when it is a T, else none.
  template <class T>
  std::shared_ptr<T> GetInGame() const {
    return std::dynamic_pointer_cast<T>(CurInGame);
  }

  // Shows the loading overlay and loads the scene of the type; action runs once it has loaded.
  virtual void ChangeMode(GameType type, std::function<void()> action = {});
  // The new-game reset (the argument is not read).
  virtual void NextGameStage(int stage);
  // The village's launch-popup step.
  void InitPopups();
};
