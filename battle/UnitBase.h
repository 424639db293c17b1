#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CircleCollider2D;
namespace anim {
class Animator;
}
}  // namespace engine

// A battle unit. The battle itself comes with the battle subsystem; the village already shows the
// unit models on its walkers and footholds and asks them for their animator and collider.
class UnitBase : public engine::Component {
 public:
  // The unit's animator, looked up on the model (itself first, then its children) on first use.
  engine::anim::Animator* GetAnim();
  // The unit's circular collider, looked up the same way.
  engine::CircleCollider2D* GetCollider();

 private:
  engine::Ref<engine::anim::Animator> anim_;
  engine::Ref<engine::CircleCollider2D> collider_;
};
