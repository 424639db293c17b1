/*
 * Locks a pager tab and lets it go in two steps. Set applies the state and, for a lock, arms a
 * one-time watch on the lock's animator; UnLock only starts the animation, and the watch clears
 * lockState and hides the lock when that animation has played through. A locking Set therefore has
 * to come before UnLock for the lock to go away by itself.
 */
#include "screens/BottomComponent.h"

#include "core/Utility.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateObserver.h"
#include "engine/core/GameObject.h"
#include "engine/rx/Disposable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {
constexpr const char* kUnLock = "UnLock";
}  // namespace

void BottomComponent::Set(bool locked) {
  lockState = locked;
  if (auto* toggle = btn.get()) toggle->interactable(!locked);
  Kestovar::Utility::SetActiveCheck(lockObj.get(), locked);
  Kestovar::Utility::SetActiveCheck(TimeObj.get(), !locked);
  if (!locked) return;
  auto* observer = lockAni ? lockAni->GetComponent<engine::anim::AnimatorStateObserver>() : nullptr;
  // Without the observer the lock stays until the next Set.
  if (!observer) return;
  engine::Ref<BottomComponent> self(this);
  // First ends the watch after one finished pass, since a state that has played through can go on
  // reporting a normalizedTime of 1 or more. The button may be gone by then, so the Ref is checked
  // inside.
  observer->Updated()
      .Where(
          [](const engine::StateInfo& state) { return state.IsName(kUnLock) && state.normalizedTime >= 1; })
      .First()
      .Subscribe([self](const engine::StateInfo&) {
        BottomComponent* button = self.get();
        if (!button) return;
        if (auto* toggle = button->btn.get()) toggle->interactable(true);
        button->lockState = false;
        Kestovar::Utility::SetActiveCheck(button->lockObj.get(), false);
      })
      .AddTo(*this);
}

void BottomComponent::Lock() {
  if (auto* toggle = btn.get()) toggle->interactable(false);
  Kestovar::Utility::SetActiveCheck(lockObj.get(), true);
}

void BottomComponent::UnLock() {
  if (auto* animator = lockAni.get()) animator->Play(kUnLock, 0, 0.0f);
  Kestovar::Utility::SetActiveCheck(TimeObj.get(), true);
  if (auto* toggle = btn.get()) toggle->interactable(true);
}

void BottomComponent::SetLockText(const std::string& text) {
  if (auto* caption = textLock.get()) caption->text(text);
}
