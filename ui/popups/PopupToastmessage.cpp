/*
 * Shows one line of text on a bar that comes and goes by its own animation. BuildToast assembles
 * the bar, the animator and the shared controller for the component it is given, so a derived
 * toast can reuse it with its own type. The controller runs through its states unaided, while the
 * attached UIBaseStateMachine and the OnHideBefore hook tie that run to the screen's life.
 */
#include "ui/popups/PopupToastmessage.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIBaseStateMachine.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "ui/popups/ToastAnimator.h"

namespace Kestovar {

std::shared_ptr<const engine::anim::AnimatorController> PopupToastmessage::ToastController() {
  static const std::shared_ptr<const engine::anim::AnimatorController> controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        auto clip = &ToastAnimator::Clip;
        b.Clip(clip("Toast_Init", kShowLength))
            .Clip(clip("Toast_Idle", kStayLength))
            .Clip(clip("Toast_Hide", kHideLength));
        // Every screen's animator has the trigger that a show called over a running hide resets.
        b.Trigger("Hide");
        b.State("Empty", "")
            .State("Init", "Toast_Init")
            .State("Idle", "Toast_Idle")
            .State("Hide", "Toast_Hide");
        b.Default("Empty");
        // Each state is left at the end of its clip, so a full run takes 0.25 + 1.5 + 0.3 = 2.05
        // s.
        b.Transition("Init", "Idle", 1.0f);
        b.Transition("Idle", "Hide", 1.0f);
        b.Transition("Hide", "Empty", 1.0f);
      });
  return controller;
}

void PopupToastmessage::BuildToast(engine::GameObject& root, PopupToastmessage& toast) {
  // Toasts draw above the popups and never take the back key from them.
  PopupTemplateBuilder::BuildScreen(root, toast, UIBaseType::Top, false);
  // One behaviour object serves the animators of all toasts built here, so anything stored in it
  // would be shared among them.
  static const std::shared_ptr<UIBaseStateMachine> behaviour = std::make_shared<UIBaseStateMachine>();
  auto& animator = ToastAnimator::Add(root, ToastController());
  animator.AddBehaviour(behaviour);
  toast.activeAnimator = &animator;
  // This must name a state of ToastController; starting anywhere later than "Init" would skip the
  // opening clip.
  toast.uiShowStateName = "Init";
  engine::GameObject& bar = SharedPopups::AddBox(root, "Bar", {0, 300}, {900, 110});
  bar.AddComponent<engine::ui::Image>().color({0, 0, 0, 0.75f});
  toast.message = &SharedPopups::AddText(bar, "Message", {0, 0}, {860, 100}, 34);
}

void PopupToastmessage::BuildTemplate(engine::GameObject& root) {
  BuildToast(root, root.AddComponent<PopupToastmessage>());
}

void PopupToastmessage::ShowToast(const std::string& _message) {
  // Only the text changes here; the animation is neither started nor restarted.
  if (message) message->text(_message);
}

void PopupToastmessage::OnHideBefore() {
  InvokeOnce(OnUIHide);
  UIBase::OnHideBefore();
}

}  // namespace Kestovar
