/*
 * Steers the village camera and ends the step when a focus move ends, or at once with Immediately.
 * The firstProductPos branch starts no move: it changes the move duration and waits for an end
 * raised by someone else's move.
 */
#include "tutorial/TutorialEntityInGameCamera.h"

#include "core/KvLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tutorial/TutorialScene.h"
#include "village/InGameTycoon.h"
#include "village/PanAndZoom.h"

void TutorialEntityInGameCamera::StartEntity() {
  TutorialEntity::StartEntity();
  InGameTycoon* village = Kestovar::TutorialScene::Village();
  PanAndZoom* cam = village ? village->ingameCamera.get() : nullptr;
  if (!cam) {
    StopForMissing("the village camera");
    return;
  }
  // The callbacks hold this reference instead of a raw pointer, because the move may end after the
  // step is destroyed.
  engine::Ref<TutorialEntity> self(this);
  if (firstProductPos) {
    const float oldDuration = cam->focusMoveDuration;
    cam->focusMoveDuration = 0.5f;
    engine::Ref<PanAndZoom> held(cam);
    // The duration comes back even when the step was skipped meanwhile; only the end needs the step.
    cam->OnFoucusEnd([self, held, oldDuration] {
      if (TutorialEntity* step = self.get()) step->Done();
      if (PanAndZoom* c = held.get()) c->focusMoveDuration = oldDuration;
    });
    return;
  }
  engine::Vector3 point{};
  float size = 0;
  if (id != TutorialIdent::None) {
    Target target = FindTarget(id, targetIdx, targetSubIdx);
    if (target.missing) return;
    // A dynamic target that is not on screen points at the world origin.
    if (target.object) point = target.object->transform().position();
    // With a zoomOutSize of 12 the target is shown at 10, or at 12 with noZoom.
    size = noZoom ? cam->zoomOutSize : cam->zoomOutSize / 1.2f;
  } else {
    engine::Camera* camera = cam->cam.get();
    // Focusing on the present position means that only the zoom changes; a zoomOutSize of 12
    // becomes 14.4, or stays 12 with basicZoom.
    point = camera ? camera->transform().position() : cam->transform().position();
    size = basicZoom ? cam->zoomOutSize : cam->zoomOutSize * 1.2f;
  }
  if (Immediately) {
    cam->FocusPositionImmediately(point, size);
    Done();
    return;
  }
  // Registered before the move starts, so that an end raised during FocusPosition itself is not
  // missed.
  cam->OnFoucusEnd([self] {
    if (TutorialEntity* step = self.get()) step->Done();
  });
  cam->FocusPosition(point, size);
}
