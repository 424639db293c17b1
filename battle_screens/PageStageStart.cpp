/*
 * Shows a banner that plays itself through and then closes, with a button to cut it short. The
 * animator built here moves from Show to Idle to Idle_Toy, and an observer beside it reports its
 * state to the page. When Idle_Toy has played out the page calls Hide, and when the Hide state has
 * played out it finishes the hiding and drops its subscription. Every show subscribes anew, so the
 * cached page can be used again.
 */
#include "battle_screens/PageStageStart.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateObserver.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

void PageStageStart::Awake() {
  UIBase::Awake();
  engine::Ref<PageStageStart> self(this);
  if (SkipBtn)
    SkipBtn->onClick.AddListener([self] {
      if (self) self->OnClickSkip();
    });
}

void PageStageStart::OnEnable() {
  UIBase::OnEnable();
  // Without an animator the base hook has run the show preparation already.
  if (activeAnimator) OnShowBefore();
}

void PageStageStart::OnShowBefore() {
  UIBase::OnShowBefore();
  if (SkipBtn) SkipBtn->gameObject().SetActive(true);
  // Once per show, however many times the preparation runs.
  disposable.Clear();
  // Must be reset for each show, or a reused page would never hide itself again.
  hiding_ = false;
  auto* observer =
      activeAnimator ? activeAnimator->GetComponent<engine::anim::AnimatorStateObserver>() : nullptr;
  // Without an observer nothing reports the end of a state, so the page stays until something else
  // hides it.
  if (!observer) return;
  engine::Ref<PageStageStart> self(this);
  observer->Updated()
      .Subscribe([self](const engine::StateInfo& state) {
        PageStageStart* page = self.get();
        // A normalized time of 1 means one full play of the state's clip. Idle_Toy has no way out
        // in the controller, so its updates go on past 1, and hiding_ keeps Hide to a single call.
        if (!page || state.normalizedTime < 1.0f) return;
        if (state.IsName("Idle_Toy") && !page->hiding_) {
          page->hiding_ = true;
          page->Hide();
        } else if (state.IsName("Hide")) {
          // Clears the subscription this callback belongs to, so the end of the hide is handled
          // once.
          page->OnHideAfter();
        }
      })
      .AddTo(disposable);
}

void PageStageStart::OnHideAfter() {
  UIBase::OnHideAfter();
  disposable.Clear();
}

void PageStageStart::OnDestroy() {
  disposable.Clear();
}

void PageStageStart::OnClickSkip() {
  if (SkipBtn) SkipBtn->gameObject().SetActive(false);
  engine::anim::Animator* anim = activeAnimator.get();
  if (!anim) return;
  const engine::StateInfo state = anim->CurrentState(0);
  // Jumps ahead only from the first two states. From Idle_Toy the jump would start that state
  // over, and from Hide it would bring the banner back.
  if (state.IsName("Show") || state.IsName("Idle")) anim->Play("Idle_Toy", 0, 0.0f);
}

// Built on first use and then shared by every instance of the page. Its clips hold just a name and
// a length, so they serve as timing: 0.5 and 1.5 seconds before Idle_Toy, which lasts 1.0.
std::shared_ptr<const engine::anim::AnimatorController> PageStageStart::Controller() {
  static const auto controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        auto clip = [](const char* name, float length) {
          auto made = std::make_shared<engine::AnimationClip>();
          made->name = name;
          made->length = length;
          return made;
        };
        b.Clip(clip("StageStart_Show", 0.5f))
            .Clip(clip("StageStart_Idle", 1.5f))
            .Clip(clip("StageStart_Idle_Toy", 1.0f))
            .Clip(clip("StageStart_Hide", 0.4f));
        // Every screen's animator has the trigger that a show called over a running hide resets.
        b.Trigger("Hide");
        b.State("Show", "StageStart_Show")
            .State("Idle", "StageStart_Idle")
            .State("Idle_Toy", "StageStart_Idle_Toy")
            .State("Hide", "StageStart_Hide");
        b.Default("Show");
        b.Transition("Show", "Idle", 1.0f);
        b.Transition("Idle", "Idle_Toy", 1.0f);
      });
  return controller;
}

void PageStageStart::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PageStageStart",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& page = root.AddComponent<PageStageStart>();
        Kestovar::PopupTemplateBuilder::BuildScreen(root, page, Kestovar::UIBaseType::Page, false);
        // The banner's own animator, watched by the page rather than by the screens' show and hide.
        auto& anim = root.AddComponent<engine::anim::Animator>();
        anim.controller = Controller();
        // Has to sit on the animator's own object, because OnShowBefore looks for it there.
        root.AddComponent<engine::anim::AnimatorStateObserver>();
        page.activeAnimator = &anim;
        page.uiShowStateName = "Show";
        engine::GameObject& banner = SharedPopups::AddBox(root, "Banner", {0, 200}, {900, 360});
        page.ImgProduct = &SharedPopups::AddImage(banner, "ImgProduct", {0, 0}, {320, 320});
        page.SkipBtn = &SharedPopups::AddButton(root, "SkipBtn", {380, -820}, {220, 100});
      },
      true);
}
