/*
 * Plays the hand's Show animation, tweens the hand to the target and finishes on arrival, with the
 * mask placed while the tween runs. An id of None, or a target that has no object, finishes the
 * step without moving the hand.
 */
#include "tutorial/TutorialEntityMoveClickObj.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/TutorialHighlight.h"

namespace H = Kestovar::TutorialHighlight;

void TutorialEntityMoveClickObj::StartEntity() {
  TutorialEntity::StartEntity();
  engine::Transform* hand = ClickObj.get();
  if (hand)
    if (auto* animator = hand->gameObject().GetComponentInChildren<engine::anim::Animator>(true))
      animator->Play("Show");
  // Hidden first, so a frame left from before does not stay when this step places none.
  H::HideMask(maskTrans.get());

  Target found = FindTarget(id, targetIdx, targetSubIdx);
  if (found.missing) return;
  engine::GameObject* target = found.object;
  if (id == TutorialIdent::None || !target) {
    Done();
    return;
  }
  engine::Camera* camera = H::ModeCamera();
  engine::Vector3 end = target->transform().position();
  // The hand moves in screen terms, so a world target is projected and its depth dropped to 0; a
  // UI target's position is used as it is.
  if (!target->rectTransform()) {
    if (!camera) {
      StopForMissing("no camera for the world target '" + target->name() + "'");
      return;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(end);
    end = {screen.x, screen.y, 0};
  }
  const engine::Vector3 from = IsStartPos ? startScreenPos : H::ScreenMiddle(camera);

  if (hand) {
    hand->position(from);
    // Both axes share duration, ease and delay, so the path is a straight line. Only the Y tween
    // carries the completion, which keeps Done to one call; with a duration of 0.5 it comes after
    // 0.7 seconds.
    engine::tween::MoveXTo(*hand, end.x, duration).SetEase(engine::tween::Ease::InOutQuad).SetDelay(0.2f);
    // The arrival may come after a skip has destroyed the step: the reference then reads as none.
    engine::tween::MoveYTo(*hand, end.y, duration)
        .SetEase(engine::tween::Ease::InOutQuad)
        .SetDelay(0.2f)
        .OnComplete([self = engine::Ref<TutorialEntityMoveClickObj>(this)] {
          if (auto* step = self.get()) step->Done();
        });
  } else {
    StopForMissing("no pointer hand");
  }

  H::Options options;
  options.padding = paddingValue;
  options.centre = H::CentreSize::Computed;
  H::Hole hole;
  // A world target is not computed, so its hole falls to EmptyUi below, as does a result that is
  // neither world nor overlay UI.
  if (target->rectTransform()) hole = H::Compute(*target, camera, options);
  if (hole.kind != H::Kind::WorldUi && hole.kind != H::Kind::OverlayUi) {
    hole = {};
    hole.kind = H::Kind::EmptyUi;
  }
  if (mask && maskTrans && hole.framed()) H::PlaceMask(maskTrans.get(), hole);
}
