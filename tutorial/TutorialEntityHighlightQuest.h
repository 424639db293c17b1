#pragma once
#include "engine/core/Ref.h"
#include "tutorial/TutorialEntity.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
}
class AnimationEventReceive;
class HUDQuestComponenet;

// Pops the step's own copy of the quest widget up and flies it onto the real one; ends when the
// copy's arrival animation raises its event, which shows the real widget again.
class TutorialEntityHighlightQuest : public TutorialEntity {
 public:
  engine::Ref<HUDQuestComponenet> quest;
  engine::Ref<engine::GameObject> questCover;
  engine::Ref<engine::GameObject> questAnim;
  engine::Ref<AnimationEventReceive> questAniReceive;
  // Filled in at start.
  engine::Ref<engine::ui::RectTransform> questTrans;

  void StartEntity() override;
};
