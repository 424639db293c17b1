/*
 * Runs the base start and finishes in the same call.
 */
#include "tutorial/TutorialEntityGenericDust.h"

void TutorialEntityGenericDust::StartEntity() {
  TutorialEntity::StartEntity();
  Done();
}
