/*
 * Plays a queue of title, icon and value entries through one animated widget. Show stores the
 * queue and calls Play, which takes one entry and starts its animation; the subscription made in
 * OnEnable calls Play again when that animation has ended. The call that finds the queue empty
 * closes the widget.
 */
#include "village/InGameProduction.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateObserver.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"
#include "ui/popups/ToastAnimator.h"

// Activation comes first, so that OnEnable has subscribed before the first entry plays. A call
// during a run replaces the remaining entries and the earlier end action, which is then not
// called.
void InGameProduction::Show(std::deque<Sequence> queue, std::function<void()> OnEnd) {
  gameObject().SetActive(true);
  direction = std::move(queue);
  onEnd = std::move(OnEnd);
  Play();
}

void InGameProduction::Play() {
  if (direction.empty()) {
    gameObject().SetActive(false);
    // The action is moved out and the widget hidden before the call, so that an end action may
    // call Show again without its new state being wiped afterwards.
    auto end = std::move(onEnd);
    onEnd = {};
    if (end) end();
    return;
  }
  Sequence next = std::move(direction.front());
  direction.pop_front();
  if (engine::ui::Text* label = title.get()) label->text(next.title);
  if (engine::ui::Image* image = icon.get()) image->sprite(next.icon);
  if (engine::ui::Text* label = value.get()) label->text(next.value);
  // The explicit start time 0 runs the state from its beginning for each entry, even though the
  // previous entry left it at its end.
  if (engine::anim::Animator* animator = productionAni.get()) animator->Play("ShowValue", 0, 0.0f);
}

void InGameProduction::OnEnable() {
  // A second subscription would call Play twice per finished animation and skip entries, so the
  // old one goes first.
  disposable.Clear();
  engine::anim::Animator* animator = productionAni.get();
  auto* observer = animator ? animator->GetComponent<engine::anim::AnimatorStateObserver>() : nullptr;
  if (!observer) return;
  engine::Ref<InGameProduction> self(this);
  disposable.Add(observer->Updated().Subscribe([self](const engine::StateInfo& state) {
    if (self && state.IsName("ShowValue") && state.normalizedTime >= 1) self->Play();
  }));
}

void InGameProduction::OnDisable() {
  disposable.Clear();
}

std::shared_ptr<const engine::anim::AnimatorController> InGameProduction::Controller() {
  static const std::shared_ptr<const engine::anim::AnimatorController> controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        b.Clip(Kestovar::ToastAnimator::Clip("Production_ShowValue", kShowValueLength));
        b.State("Idle", "").State("ShowValue", "Production_ShowValue");
        b.Default("Idle");
      });
  return controller;
}

void InGameProduction::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "InGameProduction",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& production = root.AddComponent<InGameProduction>();
        engine::GameObject& look = Kestovar::FloatingTemplate::Root(root, 260, 120);
        auto& animator = look.AddComponent<engine::anim::Animator>();
        animator.controller = Controller();
        look.AddComponent<engine::anim::AnimatorStateObserver>();
        production.productionAni = &animator;
        production.title = &SharedPopups::AddText(look, "Title", {0, 36}, {260, 44}, 28);
        production.icon = &SharedPopups::AddImage(look, "Icon", {-90, -24}, {64, 64});
        production.value = &SharedPopups::AddText(look, "Value", {30, -24}, {180, 56}, 34);
        // Left inactive, so that the activation in Show runs OnEnable when productionAni is
        // already set.
        root.SetActive(false);
      },
      true);
}
