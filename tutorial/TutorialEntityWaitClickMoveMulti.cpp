/*
 * Flies arrows from the middle of the screen to the upgrade buttons of the open panel and, when id
 * names a target, frames that target with the mask and places the message. The first arrow to land
 * ends the step; a missing panel or an id of None ends it at once. The flights are started before
 * the target is looked up, so they run whatever comes of the framing.
 */
#include "tutorial/TutorialEntityWaitClickMoveMulti.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/TutorialHighlight.h"
#include "village/InGameFocusArrow.h"
#include "village/PopupBarracksUpgrade.h"

namespace H = Kestovar::TutorialHighlight;

void TutorialEntityWaitClickMoveMulti::StartEntity() {
  TutorialEntity::StartEntity();
  PopupBarracksUpgrade* panel = H::OpenUpgradePanel();
  if (!panel) {
    Done();
    return;
  }
  engine::Camera* camera = H::ModeCamera();
  const std::vector<engine::Transform*> buttons = panel->GetUpgradeBtnPos();
  const engine::Ref<TutorialEntityWaitClickMoveMulti> self(this);
  int flying = 0;
  // Arrows and buttons are paired by index, up to the shorter list. A null on either side drops
  // that pair without shifting the others: with three of each and no second button, arrows 0 and 2
  // fly.
  for (size_t i = 0; i < buttons.size() && i < arrowList.size(); ++i) {
    InGameFocusArrow* arrow = arrowList[i].get();
    engine::Transform* button = buttons[i];
    if (!arrow || !button) continue;
    engine::Vector3 end = button->position();
    // A button without a RectTransform is treated as a world object: its position must go through
    // the camera to match the arrows' screen positions, so without a camera the pair is skipped.
    if (!button->gameObject().rectTransform()) {
      if (!camera) continue;
      end = camera->WorldToScreenPoint(end);
    }
    engine::Transform& moved = arrow->transform();
    moved.position(H::ScreenMiddle(camera));
    // Both axes share delay, duration and ease, which keeps the path straight. Only the Y tween
    // reports, so each arrow calls back once, 0.7 seconds after its start.
    engine::tween::MoveXTo(moved, end.x, 0.5f).SetEase(engine::tween::Ease::InOutQuad).SetDelay(0.2f);
    // Every arrow ends the step; the later ones only hide its objects again.
    engine::tween::MoveYTo(moved, end.y, 0.5f)
        .SetEase(engine::tween::Ease::InOutQuad)
        .SetDelay(0.2f)
        .OnComplete([self] {
          if (auto* step = self.get()) step->Done();
        });
    ++flying;
  }

  const bool passPanel = id == TutorialIdent::PassPanel;
  // Overwrites the padding set on the step.
  if (passPanel) paddingValue = 1;
  if (id == TutorialIdent::None) {
    H::HideMask(maskTrans.get());
    Done();
    return;
  }
  // No arrow to end it: the step waits for the skip, which the player must be able to reach.
  if (flying == 0) StopForMissing("no unlocked upgrade button for the arrows");
  Target found = FindTarget(id, targetIdx, targetSubIdx);
  // Returning here leaves only the framing out; arrows already flying still end the step.
  if (found.missing || !found.object) return;
  engine::GameObject* target = found.object;
  target->SetActive(true);
  H::Options options;
  options.padding = paddingValue;
  options.centre = passPanel ? H::CentreSize::Computed : H::CentreSize::Declared;
  const H::Hole hole = H::Compute(*target, camera, options);
  engine::ui::RectTransform* mask = maskTrans.get();
  if (!hole.framed() || !mask) return;
  H::PlaceMask(mask, hole);
  if (engine::ui::RectTransform* msg = msgTrans.get()) H::PlaceMessage(*msg, *mask, hole);
}
