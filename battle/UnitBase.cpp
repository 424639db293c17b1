#include "battle/UnitBase.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"

engine::anim::Animator* UnitBase::GetAnim() {
  if (!anim_) anim_ = gameObject().GetComponentInChildren<engine::anim::Animator>(true);
  return anim_.get();
}

engine::CircleCollider2D* UnitBase::GetCollider() {
  if (!collider_) collider_ = gameObject().GetComponentInChildren<engine::CircleCollider2D>(true);
  return collider_.get();
}
