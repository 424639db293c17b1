#pragma once
#include "engine/core/Ref.h"
#include "engine/system/Rect.h"
#include "tutorial/TutorialHighlight.h"
#include "tutorial/TutorialIdent.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine
class TutorialEntity;

namespace Kestovar {

// The set-up the tap-forwarding steps share: find the target, frame it, put the pointer on it and
// work out the area a tap must land in.
struct TutorialTapSetup {
  // The step's fields it reads and fills.
  bool mask = false;
  engine::ui::RectTransform* maskTrans = nullptr;
  TutorialIdent id = TutorialIdent::None;
  engine::ui::RectTransform* clickobj = nullptr;
  int targetIdx = -1;
  int targetSubIdx = -1;
  engine::Rect* ClickAble = nullptr;
  engine::Ref<engine::GameObject>* target = nullptr;
  float paddingValue = 1.5f;

  // The switch as read at the start.
  bool maskOn = false;
  TutorialHighlight::Hole hole;

  // Reads the mask switch and hides the mask rectangle.
  void Begin(TutorialEntity& step);
  // Finds the target (a missing register stops the step: false).
  bool Find(TutorialEntity& step);
  // Shows the target, places the pointer, the tap area and the mask. False when the step cannot go on
  // (a camera, a collider or the pointer is missing; the step has said so).
  bool Place(TutorialEntity& step);
  // Begin, Find and Place.
  bool Run(TutorialEntity& step);

  // The set-up of a step that has the fields above under their names.
  template <class Step>
  static TutorialTapSetup For(Step& step) {
    TutorialTapSetup setup;
    setup.mask = step.mask;
    setup.maskTrans = step.maskTrans.get();
    setup.id = step.id;
    setup.clickobj = step.clickobj.get();
    setup.targetIdx = step.targetIdx;
    setup.targetSubIdx = step.targetSubIdx;
    setup.ClickAble = &step.ClickAble;
    setup.target = &step.target;
    setup.paddingValue = step.paddingValue;
    return setup;
  }
};

}  // namespace Kestovar
