#pragma once
#include "tutorial/TutorialEntity.h"
#include "ui/UIBase.h"

// Slides the HUD parts of one group in or out.
class TutorialEntityHUDAniController : public TutorialEntity {
 public:
  bool show = false;
  Kestovar::UIBase::HUDType type = Kestovar::UIBase::HUDType::None;

  void StartEntity() override;
};
