/*
 * Ends the step as soon as the base start has run.
 */
#include "tutorial/TutorialEntityPlaySpeed.h"

void TutorialEntityPlaySpeed::StartEntity() {
  TutorialEntity::StartEntity();
  Done();
}
