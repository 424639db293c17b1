/*
 * Ends the step in the same call that starts it.
 */
#include "tutorial/TutorialEntityUnLockBtn.h"

void TutorialEntityUnLockBtn::StartEntity() {
  TutorialEntity::StartEntity();
  Done();
}
