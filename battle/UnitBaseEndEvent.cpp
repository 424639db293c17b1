/*
 * When an animator enters "End", tells the first owner found, and only that one, to finish.
 */
#include "battle/UnitBaseEndEvent.h"

#include "battle/Projectile.h"
#include "battle/UnitBase.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "ui/widgets/AutoReleaseReceiver.h"

void UnitBaseEndEvent::OnStateEnter(engine::anim::Animator& animator, const engine::StateInfo& info) {
  if (!info.IsName("End")) return;
  // Checked before the parents, so an effect placed under a unit releases itself without calling
  // that unit's EndEffect.
  if (auto* release = animator.gameObject().GetComponent<AutoReleaseReceiver>()) {
    release->Release();
    return;
  }
  if (UnitBase* unit = animator.GetComponentInParent<UnitBase>()) {
    unit->EndEffect();
    return;
  }
  if (Projectile* projectile = animator.GetComponentInParent<Projectile>()) projectile->End();
}
