/*
 * Applies on to the Lock object's active state and finishes at once.
 */
#include "tutorial/TutorialEntityLockFree.h"

#include "core/Utility.h"
#include "engine/core/GameObject.h"

void TutorialEntityLockFree::StartEntity() {
  TutorialEntity::StartEntity();
  Kestovar::Utility::SetActiveCheck(Lock.get(), on);
  Done();
}
