/*
 * Runs a tap step that can take many taps. StartEntity prepares the target through the shared tap
 * setup, and Update stays idle unless that succeeded. Each accepted tap goes through Click, which
 * passes it to the card, reads the level again and either ends the step or leaves it waiting.
 */
#include "tutorial/TutorialEntityWaitUnitUpgrade.h"

#include "core/ProjectUtility.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UpgradeData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialHighlight.h"
#include "tutorial/TutorialTapSetup.h"
#include "village/ItemCardButtonUpgrade.h"

namespace H = Kestovar::TutorialHighlight;

int TutorialEntityWaitUnitUpgrade::MeleeLevel() {
  StageData* stage = Kestovar::PlayerContext::Stage();
  return stage && stage->UpgradeData ? stage->UpgradeData->GetLevel(1) : 0;
}

void TutorialEntityWaitUnitUpgrade::StartEntity() {
  TutorialEntity::StartEntity();
  Kestovar::TutorialTapSetup setup = Kestovar::TutorialTapSetup::For(*this);
  ready_ = setup.Run(*this);
  if (ready_) WriteCounter(MeleeLevel());
}

void TutorialEntityWaitUnitUpgrade::Update() {
  if (!ready_ || Complete) return;
  if (H::TapReleasedIn(isClicked, ClickAble, checkUI, gameObject().rectTransform())) Click();
}

void TutorialEntityWaitUnitUpgrade::Click() {
  // The passed press reaches the card's button also when the line's limit has disabled it, and the
  // card's purchase does not test the limit itself: at the limit the tap buys nothing.
  engine::GameObject* pressed = target.get();
  ItemCardButtonUpgrade* card = pressed ? pressed->GetComponentInParent<ItemCardButtonUpgrade>() : nullptr;
  StageData* stage = Kestovar::PlayerContext::Stage();
  const bool atLimit = card && stage && stage->UpgradeData &&
                       ProjectUtility::IsUpgradeLimit(card->prop, stage->UpgradeData->GetLevel(card->prop));
  if (!atLimit) H::PassTap(pressed, H::PressedPass::Click);
  // Read after the tap was passed on, so that a purchase made within the tap already counts.
  const int level = MeleeLevel();
  if (level >= targetCount) {
    H::HideMask(maskTrans.get());
    Done();
  }
  // Also runs after the step has ended, so the counter shows the last level too.
  WriteCounter(level);
}

// Both numbers leave out the first level: at level 3 with targetCount 5 the text reads 2/4.
void TutorialEntityWaitUnitUpgrade::WriteCounter(int level) {
  if (engine::ui::Text* text = targetText.get()) text->text(H::CounterText(level - 1, targetCount - 1));
}
