#include "tutorial/TutorialEntityBeggarSpawn.h"

// Runs only the base start and completes immediately.
void TutorialEntityBeggarSpawn::StartEntity() {
  TutorialEntity::StartEntity();
  Done();
}
