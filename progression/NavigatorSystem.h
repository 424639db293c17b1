#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Points the player at the button a quest asks for. The pointing comes with the quest screens;
// here is the target list the new-game reset clears.
class NavigatorSystem {
 public:
  virtual ~NavigatorSystem() = default;

  std::vector<engine::Ref<engine::GameObject>> targets;

  // Empties the target list.
  void Clear() { targets.clear(); }
};
