#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "tutorial/TutorialIdent.h"

namespace engine {
class GameObject;
}

// Marks an object of any part of the game as a tutorial target. It registers itself when its object
// is created (also when the object is created inactive), or when AddData gives it an ident later.
class TutorialRegister : public engine::Component {
 public:
  TutorialIdent index = TutorialIdent::None;
  // The object a step points at; its own object unless the template names another.
  engine::Ref<engine::GameObject> Target;

  void Awake() override;
  // Gives it that ident, points it at its own object (whatever it pointed at) and registers it.
  void AddData(TutorialIdent idx);
};
