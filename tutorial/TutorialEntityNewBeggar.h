#pragma once
#include "engine/core/Ref.h"
#include "tutorial/TutorialEntity.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// Ends at once; its picture and name are not read.
class TutorialEntityNewBeggar : public TutorialEntity {
 public:
  engine::Ref<engine::ui::Image> beggarImg;
  engine::Ref<engine::ui::Text> nameText;

  void StartEntity() override;
};
