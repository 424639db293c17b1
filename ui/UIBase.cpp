#include "ui/UIBase.h"

#include <utility>


#include "core/Utility.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/routine/Delay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace Kestovar {

namespace {
constexpr int kBatchParticleOffset = 88;
constexpr const char* kHideState = "Hide";
}  // namespace

void UIBase::InvokeOnce(std::function<void()>& hook) {
  std::function<void()> run = std::move(hook);
  hook = nullptr;
  if (run) run();
}

void UIBase::AddHook(std::function<void()>& hook, std::function<void()> callback) {
  if (!callback) return;
  if (!hook) {
    hook = std::move(callback);
    return;
  }
  hook = [first = std::move(hook), second = std::move(callback)] {
    first();
    second();
  };
}

UISystem* UIBase::Manager() const {
  auto p = manager_.lock();
  return p ? *p : nullptr;
}

engine::ui::Canvas* UIBase::canvas() const {
  return GetComponent<engine::ui::Canvas>();
}

void UIBase::Awake() {
  engine::Ref<UIBase> self(this);
  auto hide = [self] {
    if (self) self->Hide();
  };
  if (closeBtn) closeBtn->onClick.AddListener(hide);
  if (closeDim) closeDim->onClick.AddListener(hide);
}

void UIBase::OnEnable() {
  phase_ = ShowPhase::Showing;
  if (!activeAnimator) {
    OnShowBefore();
    OnShowAfter();
    SetCloseControlsInteractable(true);
    return;
  }
  if (manualAnimator) return;
  if (!activeAnimator->enabled()) activeAnimator->enabled(true);
  activeAnimator->Play(uiShowStateName, 0, 0.0f);
  UnlockLater(closeBtn);
  UnlockLater(closeDim);
}

void UIBase::OnDisable() {
  phase_ = ShowPhase::Hidden;
  hideCanceled_ = false;
}

void UIBase::SetCloseControlsInteractable(bool value) {
  if (closeBtn) closeBtn->interactable(value);
  if (closeDim) closeDim->interactable(value);
}

void UIBase::UnlockLater(const engine::Ref<engine::ui::Button>& control) {
  if (!control) return;
  engine::Ref<engine::ui::Button> button = control;
  WaitCallback(touchLockTime, [button] {
    if (button) button->interactable(true);
  });
}

void UIBase::WaitCallback(float time, std::function<void()> callback) {
  // A routine cannot run on an inactive object; the wait would be cancelled at once anyway.
  if (!gameObject().activeInHierarchy()) return;
  StartCoroutine(engine::Delay::RealtimeRoutine(time, std::move(callback)));
}

void UIBase::SetActiveChildren(bool value) {
  engine::Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i) Utility::SetActiveCheck(&t.GetChild(i)->gameObject(), value);
}

void UIBase::Show() {
  if (gameObject().activeSelf()) return;
  SetCloseControlsInteractable(false);
  SetActiveChildren(false);
}

void UIBase::OnShowBefore() {
  SetActiveChildren(true);
  InvokeOnce(OnUIShowBefore);
}

void UIBase::OnShowAfter() {
  phase_ = ShowPhase::Shown;
  InvokeOnce(OnUIShowAfter);
}

void UIBase::OnHideAfter() {
  phase_ = ShowPhase::Hidden;
  gameObject().SetActive(false);
  InvokeOnce(OnUIHideAfter);
}

void UIBase::Hide() {
  InvokeOnce(OnUIHide);
  // An animator that cannot play (disabled, or the screen already inactive) would keep the hide
  // pending for ever: such a screen hides at once, like one without an animator.
  if (activeAnimator && activeAnimator->isActiveAndEnabled()) {
    phase_ = ShowPhase::Hiding;
    activeAnimator->Play(kHideState, -1, 0.0f);
  } else {
    OnHideAfter();
  }
  SetCloseControlsInteractable(false);
}

std::function<void()> UIBase::TakeCloseAction() {
  std::function<void()> action;
  if (closeAction_) std::swap(action, *closeAction_);
  return action;
}

void UIBase::ShowImediately() {
  if (!activeAnimator) return;
  activeAnimator->ResetTrigger(kHideState);
  activeAnimator->Play(uiShowStateName, 0, 0.0f);
}

void UIBase::CancelHide() {
  if (!activeAnimator || phase_ != ShowPhase::Hiding) return;
  // Replaying the show leaves "Hide" (when it was entered already); that exit must not finish the hide.
  const int layer = activeAnimator->FindLayerOfState(kHideState);
  if (layer >= 0 && activeAnimator->CurrentState(layer).IsName(kHideState)) hideCanceled_ = true;
  ShowImediately();
  phase_ = ShowPhase::Showing;
  UnlockLater(closeBtn);
  UnlockLater(closeDim);
}

bool UIBase::ConsumeCanceledHide() {
  const bool canceled = hideCanceled_;
  hideCanceled_ = false;
  return canceled;
}

void UIBase::SaveOringSortingData() {
  // The first save copies the layer and order; with saveOrder set, further saves made before the
  // recovery only count, so nested lifts come back to the very first order.
  if (saveOrder && sortingSaved_) {
    ++saveOrderStack;
    return;
  }
  if (engine::ui::Canvas* c = canvas()) {
    originSortingData.sortingLayerName = c->sortingLayerName();
    originSortingData.sortingOrder = c->sortingOrder();
  }
  sortingSaved_ = true;
}

bool UIBase::RecoverySortingData() {
  if (saveOrderStack > 0) {
    --saveOrderStack;
    return false;
  }
  // Nothing saved: leave the canvas as it is rather than put it on an empty layer.
  if (sortingSaved_) {
    if (engine::ui::Canvas* c = canvas()) {
      c->sortingLayerName(originSortingData.sortingLayerName);
      c->sortingOrder(originSortingData.sortingOrder);
    }
  }
  sortingSaved_ = false;
  saveOrder = false;
  return true;
}

void UIBase::ReOderParticleInUIBase() {
  engine::ui::Canvas* own = canvas();
  if (!own) return;
  const int base = own->sortingOrder();
  for (const SortingOrder& entry : sortingObjects) {
    if (!entry.target) continue;
    if (auto* c = entry.target->GetComponent<engine::ui::Canvas>()) {
      c->sortingOrder(base + entry.order);
    } else if (auto* r = entry.target->GetComponent<engine::ParticleSystemRenderer>()) {
      r->sortingOrder = base + entry.order;
    }
  }
  if (batchParticleOrder)
    for (auto* r : GetComponentsInChildren<engine::ParticleSystemRenderer>(false))
      r->sortingOrder = base + kBatchParticleOffset;
}

}  // namespace Kestovar
