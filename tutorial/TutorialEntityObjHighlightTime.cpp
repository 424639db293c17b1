/*
 * Shows a registered object, frames it with the mask when that is wanted, and ends itself after
 * waitTime. The register found for id supplies the object, and the position read from it also
 * places the effect. A missing register or camera goes to StopForMissing and returns before the
 * timer is set, so no timed end is scheduled then.
 */
#include "tutorial/TutorialEntityObjHighlightTime.h"

#include <string>

#include "core/GameRoot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Delay.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/TutorialHighlight.h"
#include "tutorial/TutorialRegister.h"
#include "tutorial/TutorialScene.h"
#include "tutorial/TutorialSystem.h"
#include "village/InGameAllUnitBuyUI.h"

namespace H = Kestovar::TutorialHighlight;

void TutorialEntityObjHighlightTime::StartEntity() {
  TutorialEntity::StartEntity();
  const bool maskOn = H::MaskSwitch(mask);
  H::HideMask(maskTrans.get());
  GameRoot* root = GameRoot::Instance();
  TutorialRegister* reg = root ? root->TutorialSystem().GetRegister(id) : nullptr;
  if (!reg) {
    StopForMissing("no register of " + Kestovar::TutorialIdentName(id));
    return;
  }
  engine::GameObject& object = reg->gameObject();
  const engine::Vector3 at = object.transform().position();
  if (id == TutorialIdent::Money) {
    if (engine::Transform* effect = effectObj.get()) effect->position(at);
  } else if (id == TutorialIdent::AllUnitCreate) {
    // The flag is lowered here directly, so the undo kept under this key is dropped along with it.
    InGameAllUnitBuyUI::TutorialPrice = false;
    ClearUndo(Kestovar::TutorialScene::kFreeUnitBuyKey);
    // The effect sits 150 units above the object: for an object at y = 200 it goes to y = 350.
    if (engine::Transform* effect = effectObj.get()) effect->position({at.x, at.y + 150, at.z});
  }
  object.SetActive(true);
  engine::Camera* camera = H::ModeCamera();
  if (!camera) {
    StopForMissing("no camera of the game mode");
    return;
  }
  H::Options options;
  options.padding = paddingValue;
  options.centre = H::CentreSize::Computed;
  options.absoluteScaleX = true;
  const H::Hole hole = H::Compute(object, camera, options);
  // Needs both the mask switch and a framed hole; the timer below starts either way.
  if (maskOn && hole.framed()) H::PlaceMask(maskTrans.get(), hole);
  // Hosted by the step: a step skipped and destroyed meanwhile is not called back.
  engine::Delay::AfterSeconds(*this, waitTime, [self = engine::Ref<TutorialEntityObjHighlightTime>(this)] {
    if (auto* step = self.get()) step->Done();
  });
}
