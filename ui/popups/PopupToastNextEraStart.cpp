/*
 * Shows the current era's name and an emblem on a panel, then hides itself when its animation has
 * run out. Init fills the panel, plays "Show" and subscribes to the state observer; the controller
 * moves on to "HideAfter" by itself, and entering that state calls Hide. The subscription is kept
 * in animDisposables, which is cleared on each Init, after a hide and on destruction, so handlers
 * don't pile up.
 */
#include "ui/popups/PopupToastNextEraStart.h"

#include "core/Config.h"
#include "data/player/EraData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/tables/Era.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateObserver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "ui/popups/ToastAnimator.h"

namespace Kestovar {

std::shared_ptr<const engine::anim::AnimatorController> PopupToastNextEraStart::Controller() {
  static const std::shared_ptr<const engine::anim::AnimatorController> controller =
      ToastAnimator::ShowHide("EraStart", kShowLength, kHideLength);
  return controller;
}

void PopupToastNextEraStart::BuildTemplate(engine::GameObject& root) {
  auto& toast = root.AddComponent<PopupToastNextEraStart>();
  PopupTemplateBuilder::BuildScreen(root, toast, UIBaseType::Top, false);
  auto& animator = ToastAnimator::Add(root, Controller());
  // Init finds this observer on the same object; without it the toast would get no word of
  // "HideAfter" and would not hide itself.
  root.AddComponent<engine::anim::AnimatorStateObserver>();
  toast.curAnim = &animator;
  engine::GameObject& panel = SharedPopups::AddBox(root, "Panel", {0, 200}, {900, 320});
  panel.AddComponent<engine::ui::Image>().color({0, 0, 0, 0.7f});
  toast.icon = &SharedPopups::AddImage(panel, "Icon", {0, 60}, {160, 160});
  toast.message = &SharedPopups::AddText(panel, "Message", {0, -100}, {860, 80}, 40);
}

void PopupToastNextEraStart::Init() {
  engine::Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i) t.GetChild(i)->gameObject().SetActive(true);

  StageData* stage = Kestovar::PlayerContext::Stage();
  // Era 1 stands in when the stage data or its era state is missing.
  const int era = stage && stage->EraState ? stage->EraState->CurrentEra : 1;
  auto eras = Kestovar::PlayerContext::Table<Era>();
  auto row = eras ? eras->GetData(era) : nullptr;
  if (row) {
    if (message) message->text(SharedPopups::Format("str_era_start_toast", SharedPopups::Text(row->name())));
  } else {
    // The message keeps its previous text in this case, and the toast still plays.
    engine::Debug::LogWarning(engine::Format("PopupToastNextEraStart: no Era row {0}", era));
  }
  if (icon) {
    Config* config = Config::Instance();
    icon->sprite(config ? config->GetEmblemImg("23") : nullptr);
  }

  if (curAnim) {
    curAnim->enabled(true);
    // "Show" lasts 2.0 s and "Hide" 0.4 s, so the handler below hides the toast about 2.4 s from
    // here.
    curAnim->Play("Show", -1, 0.0f);
  }
  // Dropping the old subscription first keeps a second Init from leaving two handlers that would
  // each call Hide.
  animDisposables.Clear();
  if (auto* observer = GetComponent<engine::anim::AnimatorStateObserver>()) {
    engine::Ref<PopupToastNextEraStart> self(this);
    observer->Entered()
        .Subscribe([self](const engine::StateInfo& state) {
          if (!self || !state.IsName("HideAfter")) return;
          // The animator goes back to its rest state before the hide, so it is not left in
          // "HideAfter".
          if (self->curAnim) self->curAnim->Play("Init", -1, 0.0f);
          self->Hide();
        })
        .AddTo(animDisposables);
  }
}

void PopupToastNextEraStart::OnHideAfter() {
  animDisposables.Clear();
  UIBase::OnHideAfter();
}

void PopupToastNextEraStart::OnDestroy() { animDisposables.Clear(); }

}  // namespace Kestovar
