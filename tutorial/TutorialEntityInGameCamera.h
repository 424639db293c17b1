#pragma once
#include <functional>

#include "tutorial/TutorialEntity.h"

// Moves or zooms the village camera to a tutorial target, or back to an overview; or waits for the
// camera's next focus move (the one the first walker's arrival starts).
class TutorialEntityInGameCamera : public TutorialEntity {
 public:
  // Without a target: keep the zoom-out size instead of zooming out further.
  bool basicZoom = false;
  // With a target: keep the zoom-out size instead of zooming in.
  bool noZoom = false;
  bool Immediately = false;
  bool firstProductPos = false;
  TutorialIdent id = TutorialIdent::None;
  int targetIdx = -1;
  int targetSubIdx = -1;

  void StartEntity() override;
};
