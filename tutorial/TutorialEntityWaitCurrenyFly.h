#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/system/BigInteger.h"
#include "tutorial/TutorialEntity.h"

namespace engine::ui {
class Canvas;
}

// Hands the new player the three starting currencies through the reward popup and holds the map
// until the popup closes.
class TutorialEntityWaitCurrenyFly : public TutorialEntity {
 public:
  // The tutorial's dim layer: the flying icons are drawn above it.
  engine::Ref<engine::ui::Canvas> dimCanvas;

  void StartEntity() override;
};
