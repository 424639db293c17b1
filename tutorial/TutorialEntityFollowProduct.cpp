#include "tutorial/TutorialEntityFollowProduct.h"

#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "engine/time/Time.h"
#include "tutorial/TutorialScene.h"
#include "village/InGameTycoon.h"

void TutorialEntityFollowProduct::StartEntity() {
  TutorialEntity::StartEntity();
  // Recorded in the map's ledger, so a skip of the map puts the old speed back.
  ChangeTimeScale(gameSpeed);
  InGameTycoon* village = Kestovar::TutorialScene::Village();
  InGameBeggar* walker = village ? village->GetActiveProduct(0) : nullptr;
  PanAndZoom* cam = village ? village->ingameCamera.get() : nullptr;
  if (!walker || !cam) {
    KvLog::LogWarning(std::string("TutorialEntityFollowProduct: no ") +
                      (walker ? "village camera" : "active walker") + " to follow; the step ends");
    Done();
    return;
  }
  followProduct = walker;
  cam_ = cam;
  started_ = true;
  engine::Ref<TutorialEntityFollowProduct> self(this);
  engine::Ref<PanAndZoom> heldCam(cam);
  engine::Ref<InGameBeggar> heldWalker(walker);
  if (End) walker->OnEnd.push_back([self, heldCam, heldWalker] { EndLater(self, heldCam, heldWalker); });
  if (normalSize) zoomSize = cam->zoomOutSize;
  cam->FollowCameraPos(walker->CharacterRoot.get(), zoomSize, followType);
  if (waitEndFacility) {
    walker->OnTutorialWait = [self] {
      if (TutorialEntityFollowProduct* step = self.get()) step->ScheduleEnd();
    };
    End = true;
  }
}

void TutorialEntityFollowProduct::ScheduleEnd() {
  End = true;
  GameRoot* root = GameRoot::Instance();
  engine::Ref<TutorialEntityFollowProduct> self(this);
  engine::Ref<PanAndZoom> cam = cam_;
  engine::Ref<InGameBeggar> walker = followProduct;
  if (!root) {
    EndLater(self, cam, walker);
    return;
  }
  root->WaitTimeAndCallback(0.5f, [self, cam, walker] { EndLater(self, cam, walker); });
}

void TutorialEntityFollowProduct::EndLater(const engine::Ref<TutorialEntityFollowProduct>& self,
                                           const engine::Ref<PanAndZoom>& cam,
                                           const engine::Ref<InGameBeggar>& walker) {
  TutorialEntityFollowProduct* step = self.get();
  PanAndZoom* camera = cam.get();
  // A follow of this walker is ended even when the step is gone; a follow some later step started
  // on another target is left alone.
  if (camera && camera->follow && walker.get() && camera->followTrans.get() == walker->CharacterRoot.get())
    camera->EndFollow();
  if (step && !step->Complete) step->Done();
}

void TutorialEntityFollowProduct::Update() {
  if (!started_ || Complete) return;
  if (!End && followProduct.get() && !waitEndFacility && followProduct->CurState() == waitState)
    ScheduleEnd();
  if (waitTime > 0) {
    diffTime += engine::Time::deltaTime();
    if (diffTime > waitTime) EndLater(engine::Ref<TutorialEntityFollowProduct>(this), cam_, followProduct);
  }
}

void TutorialEntityFollowProduct::Done() {
  const bool first = !Complete;
  TutorialEntity::Done();
  // Only the step's own end gives the speed back; a second end must not overwrite a later step's.
  if (first) RestoreTimeScale(1);
}
