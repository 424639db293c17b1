#pragma once
#include "engine/core/Ref.h"
#include "tutorial/TutorialEntity.h"

namespace engine::ui {
class RectTransform;
class Slider;
class Text;
}  // namespace engine::ui

// Pops the era progress card up and settles it at the top: the first era-up goal (era 2's title and
// torch requirement), an empty bar, then a second's look.
class TutorialEntityHighlightEra : public TutorialEntity {
 public:
  engine::Ref<engine::ui::RectTransform> questTrans;
  engine::Ref<engine::ui::Slider> prog;
  engine::Ref<engine::ui::Text> progText;
  engine::Ref<engine::ui::Text> titleText;

  void StartEntity() override;
};
