#include "tutorial/TutorialEntitiySaveScenario.h"

#include "engine/platform/Preferences.h"

// Writes 1 under the step's key and completes at once.
void TutorialEntitiySaveScenario::StartEntity() {
  TutorialEntity::StartEntity();
  engine::Preferences::SetInt(key, 1);
  Done();
}
