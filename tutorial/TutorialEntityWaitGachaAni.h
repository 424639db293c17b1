#pragma once
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "tutorial/TutorialEntity.h"

class PopupGachaHero;

// Holds the tutorial until the gacha popup's bottom panel has shown after a draw; the shop popup is
// put away first.
class TutorialEntityWaitGachaAni : public TutorialEntity {
 public:
  // Found while the step runs.
  engine::Ref<PopupGachaHero> popup;

  void StartEntity() override;
  engine::Routine FindPopup();
};
