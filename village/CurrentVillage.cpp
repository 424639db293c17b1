/*
 * Looks the village mode and its stage up afresh on each call and gives null when a link is
 * absent, so callers check the result.
 */
#include "village/CurrentVillage.h"

#include "core/GameRoot.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"

namespace Kestovar {

InGameTycoon* CurrentVillage() {
  GameRoot* root = GameRoot::Instance();
  if (!root || !root->Find<::InGameSystem>()) return nullptr;
  return root->InGameSystem().GetInGame<InGameTycoon>();
}

InGameStage* CurrentStage() {
  InGameTycoon* village = CurrentVillage();
  return village ? village->curInGameStage.get() : nullptr;
}

}  // namespace Kestovar
