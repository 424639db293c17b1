#pragma once
#include "engine/core/Ref.h"
#include "tutorial/TutorialEntity.h"

namespace engine::ui {
class RectTransform;
}

// Frames one target and finishes at once, or on the next tap (which reaches nothing else).
class TutorialEntityFocus : public TutorialEntity {
 public:
  bool autoDone = true;
  engine::Ref<engine::ui::RectTransform> maskTrans;
  TutorialIdent id = TutorialIdent::None;
  int targetIdx = -1;
  int targetSubIdx = -1;
  float paddingValue = 1.5f;
  // A message box placed under the hole.
  engine::Ref<engine::ui::RectTransform> msgTrans;

  void StartEntity() override;
  void Update() override;

 private:
  bool waiting_ = false;
  int startFrame_ = 0;
};
