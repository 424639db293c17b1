/*
 * Runs the battle-start banner as a timed state machine. Set writes the line, resets the timer and
 * state and may start a camera zoom; Update then counts time against waitTime, and NextState steps
 * through Desc, Ready and Start until the last step hides the banner. The animator built in
 * RegisterAssets only gives the look of showing and hiding: it does not drive the phases.
 */
#include "battle_screens/PopupToastBattle.h"

#include <string>

#include "core/GameRoot.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "ui/UIBaseStateMachine.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "ui/popups/ToastAnimator.h"
#include "village/InGameMode.h"
#include "village/InGameSystem.h"
#include "village/PanAndZoom.h"

namespace {

PanAndZoom* VillageCamera() {
  GameRoot* root = GameRoot::Instance();
  InGameMode* mode = root ? root->InGameSystem().CurInGame.get() : nullptr;
  return mode ? mode->IngameCamera() : nullptr;
}

// Zooms the village camera where it stands to size over duration seconds.
void Focus(float duration, float size) {
  PanAndZoom* cam = VillageCamera();
  if (!cam) return;
  // The duration goes over in a field of the shared camera, not as an argument, so it is written
  // before the move is started.
  cam->focusMoveDuration = duration;
  cam->FocusPosition(cam->transform().position(), size);
}

}  // namespace

void PopupToastBattle::Set(int /*countDownTime*/, int sub, bool isFireStage, bool isSubBoss,
                           bool cameraMove) {
  cameraMoving = cameraMove;
  SetDescText(sub, isFireStage, isSubBoss);
  start = true;
  state = State::Desc;
  deltaTime = 0;
  waitTime = descWaitTime;
  if (!cameraMoving) return;
  // The view jumps to its starting size before the zoom begins: with the defaults it goes from 30
  // to 25 during the one second of the description.
  if (PanAndZoom* cam = VillageCamera())
    if (engine::Camera* camera = cam->cam.get()) camera->orthographicSize = InitCamZoomSize;
  Focus(descWaitTime, descCamZoomSize);
}

void PopupToastBattle::SetDescText(int sub, bool isFireStage, bool isSubBoss) {
  // The order decides: a fire stage wins over a sub boss, and sub counts only when neither flag is
  // set.
  const char* key = isFireStage ? "str_ready_fire"
                    : isSubBoss ? "str_ready_boss"
                    : sub == -1 ? "str_ready_1"
                                : "str_ready_hidden";
  if (descText) descText->text(Kestovar::SharedPopups::Text(key));
}

void PopupToastBattle::Update() {
  if (!start) return;
  // The check comes before the count, so a phase ends on the frame after its time is reached. With
  // a wait of 1 and frames of 0.25, the fifth Update changes the phase and counts its own 0.25
  // towards the next one.
  if (deltaTime >= waitTime) NextState();
  // The phases keep to the battle's time: faster at the faster speed.
  deltaTime += engine::Time::deltaTime();
}

void PopupToastBattle::NextState() {
  // Time beyond the wait is dropped, not carried into the next phase.
  deltaTime = 0;
  switch (state) {
    case State::Desc:
      state = State::Ready;
      waitTime = readyWaitTime;
      // By default this zoom is asked to last 15 seconds while only about two seconds of phases
      // remain, so it is not timed to end with the banner.
      if (cameraMoving) Focus(endCamZoomTime, endCamZoomSize);
      break;
    case State::Ready:
      state = State::Start;
      waitTime = startWaitTime;
      break;
    case State::Start:
      // Cleared before Hide, so a Set made from within Hide keeps its own start.
      start = false;
      Hide();
      break;
  }
}

void PopupToastBattle::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupToastBattle",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& toast = root.AddComponent<PopupToastBattle>();
        Kestovar::PopupTemplateBuilder::BuildScreen(root, toast, Kestovar::UIBaseType::Top, false);
        engine::GameObject& band = SharedPopups::AddBox(root, "Band", {0, 300}, {1080, 160});
        SharedPopups::AddImage(band, "Back", {0, 0}, {1080, 160}, {0, 0, 0, 0.55f});
        toast.descText = &SharedPopups::AddText(band, "DescText", {0, 0}, {1000, 120}, 56);
        // Static, so the controller is built once and shared by every banner made from the
        // template.
        static const auto controller =
            engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
              auto clip = &Kestovar::ToastAnimator::Clip;
              b.Clip(clip("ToastBattle_Init", kShowLength))
                  .Clip(clip("ToastBattle_Idle", 1.0f))
                  .Clip(clip("ToastBattle_Hide", kHideLength));
              // Every screen's animator has the trigger that a show called over a running hide resets.
              b.Trigger("Hide");
              b.State("Empty", "").State("Init", "ToastBattle_Init").State("Idle", "ToastBattle_Idle");
              b.State("Hide", "ToastBattle_Hide");
              // Empty has no clip: the animator rests there until a state is played by name.
              b.Default("Empty");
              b.Transition("Init", "Idle", 1.0f);
              b.Transition("Hide", "Empty", 1.0f);
            });
        static const auto behaviour = std::make_shared<Kestovar::UIBaseStateMachine>();
        auto& animator = Kestovar::ToastAnimator::Add(root, controller);
        // The battle's banner keeps to the battle's time.
        animator.updateMode = engine::anim::Animator::UpdateMode::Normal;
        animator.AddBehaviour(behaviour);
        toast.activeAnimator = &animator;
        // Must match the name of a state in the controller above.
        toast.uiShowStateName = "Init";
      },
      true);
}
