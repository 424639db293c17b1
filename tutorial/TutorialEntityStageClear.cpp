/*
 * Runs only the base start and does not call Done.
 */
#include "tutorial/TutorialEntityStageClear.h"

void TutorialEntityStageClear::StartEntity() {
  TutorialEntity::StartEntity();
}
