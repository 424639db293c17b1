#pragma once
#include <functional>

#include "core/GameType.h"

// Where the game-mode look switches read the current game type; the root points it at its own.
class CurrentGameType {
 public:
  static std::function<GameType()> source;
  // None while no source is set.
  static GameType Get();
};
