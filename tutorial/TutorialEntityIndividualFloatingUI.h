#pragma once
#include "tutorial/TutorialEntity.h"

// Shows or hides the floating container of one kind of world widget.
class TutorialEntityIndividualFloatingUI : public TutorialEntity {
 public:
  // FacilityAdd names no container: the step changes nothing for it.
  enum class FloatingUIType { ProgressUI = 0, FacilityAdd = 1, StoreMoneyClaw = 2, StoreMoney = 3 };

  FloatingUIType floatingUIType = FloatingUIType::ProgressUI;
  bool value = false;

  void StartEntity() override;
};
