#pragma once
#include "core/GameType.h"
#include "engine/core/Component.h"

// Shows its object only in one game type (or, reversed, in every other).
class EnableByGameMode : public engine::Component {
 public:
  GameType targetType = GameType::Main;
  bool reverse = false;

  void Awake() override;
  // Whether the object shows in that game type.
  bool VisibleIn(GameType current) const { return (current == targetType) != reverse; }
};
