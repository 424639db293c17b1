#pragma once
#include "engine/core/Ref.h"
#include "tutorial/TutorialEntity.h"
#include "village/InGameBeggar.h"
#include "village/PanAndZoom.h"

// Lets the village camera follow the first walker at a chosen game speed until the walker ends,
// reaches a state or a time runs out.
class TutorialEntityFollowProduct : public TutorialEntity {
 public:
  float zoomSize = 15;
  // End when the walker ends; becomes true once an end has been scheduled.
  bool End = false;
  // Follow at the camera's zoom-out size instead of zoomSize.
  bool normalSize = false;
  bool waitEndFacility = false;
  // Time limit in seconds of game time; 0 or below means none.
  float waitTime = -1;
  InGameBeggar::State waitState = InGameBeggar::State::Wait;
  PanAndZoom::FollowType followType = PanAndZoom::FollowType::All;
  float gameSpeed = 1;
  engine::Ref<InGameBeggar> followProduct;
  float diffTime = 0;

  void StartEntity() override;
  // The base Done, then the time scale back to 1.
  void Done() override;

 protected:
  void Update() override;

 private:
  // Stops the camera following the walker and ends the step; safe to call from a late callback.
  static void EndLater(const engine::Ref<TutorialEntityFollowProduct>& self,
                       const engine::Ref<PanAndZoom>& cam, const engine::Ref<InGameBeggar>& walker);
  void ScheduleEnd();
  engine::Ref<PanAndZoom> cam_;
  bool started_ = false;
};
