/*
 * Ends the step within its own start, right after the base start.
 */
#include "tutorial/TutorialEntityNewBeggar.h"

void TutorialEntityNewBeggar::StartEntity() {
  TutorialEntity::StartEntity();
  Done();
}
