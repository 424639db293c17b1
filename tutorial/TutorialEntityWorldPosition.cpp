/*
 * Moves a marker once, at the start of the step, to the canvas position that matches a registered
 * object's world position; it does not follow the object afterwards. The canvas is looked for on
 * the step's direct parent only.
 */
#include "tutorial/TutorialEntityWorldPosition.h"

#include "core/GameRoot.h"
#include "core/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "tutorial/TutorialRegister.h"
#include "tutorial/TutorialSystem.h"

void TutorialEntityWorldPosition::StartEntity() {
  TutorialEntity::StartEntity();
  engine::GameObject* marker = activeList.empty() ? nullptr : activeList.front().get();
  GameRoot* root = GameRoot::Instance();
  TutorialRegister* reg = root ? root->TutorialSystem().GetRegister(id) : nullptr;
  engine::Transform* parent = transform().parent();
  engine::ui::Canvas* canvas = parent ? parent->gameObject().GetComponent<engine::ui::Canvas>() : nullptr;
  engine::GameObject* target = reg ? reg->Target.get() : nullptr;
  // A missing marker, target or canvas skips the placing, but the step still ends.
  if (marker && target && canvas)
    marker->transform().position(Kestovar::Utility::worldToUISpace(canvas, target->transform().position()));
  Done();
}
