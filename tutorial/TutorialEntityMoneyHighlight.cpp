/*
 * Speeds the farm up, frames the registered object and then lets Update watch the player's money.
 * One second of game time passes, the amount is stored as a baseline, and the first larger amount
 * ends the step. A normal finish resets the farm speed and clears its undo record itself; other
 * exits leave that to the ledger.
 */
#include "tutorial/TutorialEntityMoneyHighlight.h"

#include <string>

#include "core/GameRoot.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/TutorialHighlight.h"
#include "tutorial/TutorialRegister.h"
#include "tutorial/TutorialScene.h"
#include "tutorial/TutorialSystem.h"
#include "village/InGameAllUnitBuyUI.h"
#include "village/InGameBarracksFarm.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"

namespace H = Kestovar::TutorialHighlight;

namespace {

// The player's money by reference: the frame's comparison copies no number.
const engine::BigInteger* Money() {
  // Gives null when there is no mode. The pointer refers into the mode's own value, so callers use
  // it within the frame and do not keep it.
  IUserDataMode* mode = Kestovar::PlayerContext::Mode();
  return mode ? &mode->Money().Value() : nullptr;
}

}  // namespace

// Static, so the undo callback can run it without the step; it does nothing when any link from the
// root to the farm is missing.
void TutorialEntityMoneyHighlight::SetFarmSpeed(bool tutorial) {
  GameRoot* root = GameRoot::Instance();
  InGameTycoon* village = root ? root->InGameSystem().GetInGame<InGameTycoon>() : nullptr;
  InGameStage* stage = village ? village->curInGameStage.get() : nullptr;
  if (InGameBarracksFarm* farm = stage ? stage->BarracksFarm() : nullptr) farm->SetTutorialSpeed(tutorial);
}

void TutorialEntityMoneyHighlight::StartEntity() {
  TutorialEntity::StartEntity();
  SetFarmSpeed(true);
  // A skip, or a stop for a missing target, must not leave the farm at its tutorial speed.
  RecordUndo(kFarmSpeedKey, [] { SetFarmSpeed(false); });
  const bool maskOn = H::MaskSwitch(mask);
  H::HideMask(maskTrans.get());
  GameRoot* root = GameRoot::Instance();
  TutorialRegister* reg = root ? root->TutorialSystem().GetRegister(id) : nullptr;
  if (!reg) {
    StopForMissing("no register of " + Kestovar::TutorialIdentName(id));
    return;
  }
  engine::GameObject& object = reg->gameObject();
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
  options.colliderWidth = 5;
  const H::Hole hole = H::Compute(object, camera, options);
  if (maskOn && hole.framed()) H::PlaceMask(maskTrans.get(), hole);

  const engine::Vector3 at = object.transform().position();
  engine::Transform* effect = effectObj.get();
  if (id == TutorialIdent::Money) {
    if (effect) effect->position({at.x, at.y - 70, at.z});
  } else if (id == TutorialIdent::FarmBase) {
    // Takes the mask's position, so this must stay after PlaceMask to pick up the new place.
    if (effect && maskTrans) {
      const engine::Vector3 m = maskTrans->position();
      effect->position({m.x, m.y - 70, m.z});
    }
  } else if (id == TutorialIdent::AllUnitCreate) {
    // The buy-all price stops being free here. The undo recorded under the same key is dropped
    // with it, since nothing is left to take back.
    InGameAllUnitBuyUI::TutorialPrice = false;
    ClearUndo(Kestovar::TutorialScene::kFreeUnitBuyKey);
    if (effect) effect->position({at.x, at.y + 150, at.z});
  }
  watching_ = true;
  measured_ = false;
  elapsed_ = 0;
}

void TutorialEntityMoneyHighlight::Update() {
  if (!watching_) return;
  if (!measured_) {
    elapsed_ += engine::Time::deltaTime();
    if (elapsed_ + 1e-6f < 1) return;
    // Without a mode oldMoney keeps its earlier value, and that value then serves as the baseline.
    if (const engine::BigInteger* money = Money()) oldMoney = *money;
    measured_ = true;
    return;
  }
  const engine::BigInteger* money = Money();
  // With a baseline of 500, an amount of 500 or less keeps waiting and 501 ends the step. Spending
  // does not lower the baseline: a player who drops to 300 must climb past 500 again.
  if (!money || *money <= oldMoney) return;
  watching_ = false;
  SetFarmSpeed(false);
  ClearUndo(kFarmSpeedKey);
  Done();
}
