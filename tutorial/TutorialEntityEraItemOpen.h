#pragma once
#include "engine/core/Ref.h"
#include "tutorial/TutorialEntity.h"

namespace engine::ui {
class RectTransform;
}

// Pops the era torch item's copy up on the stage map and settles it at the torch counter's place;
// started on another page, the pager moves to the stage map first.
class TutorialEntityEraItemOpen : public TutorialEntity {
 public:
  engine::Ref<engine::ui::RectTransform> trans;

  void StartEntity() override;

 private:
  void Show();
};
