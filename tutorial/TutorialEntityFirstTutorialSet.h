#pragma once
#include "engine/core/Ref.h"
#include "tutorial/TutorialEntity.h"

namespace engine::ui {
class Text;
}

// Sets the village up for the first tutorial: barracks hidden, the buy-all bar free and the stage tab
// locked, two army counters that follow the army for as long as the map lives, the bonfire full and
// the era-up dim opaque, and the farm's red dot off. Each switch is recorded in the map's undo
// ledger, so that a skipped map leaves none of them behind.
class TutorialEntityFirstTutorialSet : public TutorialEntity {
 public:
  engine::Ref<engine::ui::Text> clickCountDownText;
  engine::Ref<engine::ui::Text> pressCountDownText;

  void StartEntity() override;

 private:
  void ShowCount(int count);
};
