/*
 * Hands tutorial targets to the tutorial system under their ident, as the component wakes or later
 * through AddData; without a GameRoot the registration is skipped.
 */
#include "tutorial/TutorialRegister.h"

#include "core/GameRoot.h"
#include "engine/core/GameObject.h"
#include "tutorial/TutorialSystem.h"

namespace {

void Register(TutorialIdent index, TutorialRegister& reg) {
  if (auto* root = GameRoot::Instance()) root->TutorialSystem().AddRegister(index, reg);
}

}  // namespace

void TutorialRegister::Awake() {
  if (!Target) Target = &gameObject();
  if (index != TutorialIdent::None) Register(index, *this);
}

void TutorialRegister::AddData(TutorialIdent idx) {
  index = idx;
  Target = &gameObject();
  Register(index, *this);
}
