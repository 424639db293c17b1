/*
 * Holds the step's two settings, the object and its wanted state, both read at the start.
 */
#pragma once
#include "engine/core/Ref.h"
#include "tutorial/TutorialEntity.h"

namespace engine {
class GameObject;
}

// Shows or hides one object.
class TutorialEntityObjectActive : public TutorialEntity {
 public:
  engine::Ref<engine::GameObject> obj;
  bool active = false;

  void StartEntity() override;
};
