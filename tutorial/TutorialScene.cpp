/*
 * Walks from the running root down to the screen manager, village mode, stage or bottom pager,
 * passing on null as soon as a link is missing. Nothing is cached, so callers must check each
 * result.
 */
#include "tutorial/TutorialScene.h"

#include "core/GameRoot.h"
#include "screens/HUDBottom.h"
#include "tutorial/TutorialEntity.h"
#include "ui/UIBase.h"
#include "ui/UISystem.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"

namespace Kestovar::TutorialScene {

UISystem* UI() {
  GameRoot* root = GameRoot::Instance();
  return root ? &root->UISystem() : nullptr;
}

InGameTycoon* Village() {
  GameRoot* root = GameRoot::Instance();
  // Looked for first, so a root without the system gives none before the reference below is taken.
  if (!root || !root->Find<InGameSystem>()) return nullptr;
  return root->InGameSystem().GetInGame<InGameTycoon>();
}

InGameStage* Stage() {
  InGameTycoon* village = Village();
  return village ? village->curInGameStage.get() : nullptr;
}

HUDBottom* Bottom() {
  UISystem* ui = UI();
  return ui ? ui->GetUI<HUDBottom>() : nullptr;
}

void EndOnNext(UIBase& popup, bool showWait, const engine::Ref<TutorialEntity>& step) {
  // Holds the step by reference object, since the popup's hook may run after the step is gone.
  auto end = [step] {
    if (TutorialEntity* s = step.get()) s->Done();
  };
  UIBase::AddHook(showWait ? popup.OnUIShowAfter : popup.OnUIHideAfter, end);
}

}  // namespace Kestovar::TutorialScene
