/*
 * Ends at once, directly after the base start.
 */
#include "tutorial/TutorialEntityWaitBattle.h"

void TutorialEntityWaitBattle::StartEntity() {
  TutorialEntity::StartEntity();
  Done();
}
