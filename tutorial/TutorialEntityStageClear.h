#pragma once
#include "engine/core/Ref.h"
#include "tutorial/TutorialEntity.h"

namespace engine::ui {
class Image;
}

// Shows its objects and holds the tutorial until it is skipped.
class TutorialEntityStageClear : public TutorialEntity {
 public:
  // Not read.
  engine::Ref<engine::ui::Image> ProductImg;

  void StartEntity() override;
};
