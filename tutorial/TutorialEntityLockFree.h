#pragma once
#include "engine/core/Ref.h"
#include "tutorial/TutorialEntity.h"

namespace engine {
class GameObject;
}

// Shows its lock object when on, hides it otherwise.
class TutorialEntityLockFree : public TutorialEntity {
 public:
  bool on = false;
  engine::Ref<engine::GameObject> Lock;

  void StartEntity() override;
};
