/*
 * Hands gameSpeedValue to ChangeTimeScale, then ends the step at once.
 */
#include "tutorial/TutorialEntityTimeScale.h"

void TutorialEntityTimeScale::StartEntity() {
  TutorialEntity::StartEntity();
  ChangeTimeScale(gameSpeedValue);
  Done();
}
