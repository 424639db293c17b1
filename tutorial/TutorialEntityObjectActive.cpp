/*
 * Puts obj into the state given by active, then ends at once.
 */
#include "tutorial/TutorialEntityObjectActive.h"

#include "core/Utility.h"
#include "engine/core/GameObject.h"

void TutorialEntityObjectActive::StartEntity() {
  TutorialEntity::StartEntity();
  Kestovar::Utility::SetActiveCheck(obj.get(), active);
  Done();
}
