/*
 * Finishes the step inside StartEntity, right after the base start.
 */
#include "tutorial/TutorialEntityEndFacilityBeggarOn.h"

void TutorialEntityEndFacilityBeggarOn::StartEntity() {
  TutorialEntity::StartEntity();
  Done();
}
