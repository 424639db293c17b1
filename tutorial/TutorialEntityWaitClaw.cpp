/*
 * Passes gameSpeed to ChangeTimeScale and does not call Done itself.
 */
#include "tutorial/TutorialEntityWaitClaw.h"

void TutorialEntityWaitClaw::StartEntity() {
  TutorialEntity::StartEntity();
  ChangeTimeScale(gameSpeed);
}
