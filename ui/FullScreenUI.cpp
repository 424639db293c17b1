#include "ui/FullScreenUI.h"

#include "core/IUIGameContext.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "ui/IUIFocusCamera.h"
#include "ui/UISystem.h"

namespace Kestovar {

IUIFocusCamera* FullScreenUI::Camera() const {
  UISystem* ui = Manager();
  return ui && ui->context() ? ui->context()->FocusCamera() : nullptr;
}

void FullScreenUI::Awake() {
  HUDAniBase::Awake();
  manualAnimator = true;
}

void FullScreenUI::OnEnable() {
  HUDAniBase::OnEnable();
  if (showOnEnable_) {
    showOnEnable_ = false;
    OnCameraMoveEnd();
  }
}

void FullScreenUI::Show() {
  HUDAniBase::Show();
  if (BGImg) BGImg->enabled(false);
  focusOutNoWhenHide = false;
  if (IUIFocusCamera* camera = Camera()) {
    engine::Ref<FullScreenUI> self(this);
    camera->OnFoucusEnd([self] {
      if (self) self->OnCameraMoveEnd();
    });
    return;
  }
  // No village camera will report a focus end: the show starts at once (once the panel is active,
  // so that the touch lock can run).
  if (gameObject().activeInHierarchy())
    OnCameraMoveEnd();
  else
    showOnEnable_ = true;
}

void FullScreenUI::OnCameraMoveEnd() {
  if (activeAnimator) {
    if (!activeAnimator->enabled()) activeAnimator->enabled(true);
    activeAnimator->Play(uiShowStateName, 0, 0.0f);
  }
  UnlockLater(closeBtn);
  // Without a camera there is no picture, and the background stays off.
  if (BGImg)
    if (IUIFocusCamera* camera = Camera()) {
      BGImg->texture = camera->TakeScreenShot(true);
      BGImg->enabled(true);
    }
}

void FullScreenUI::Hide() {
  HUDAniBase::Hide();
  showOnEnable_ = false;
  if (BGImg) {
    BGImg->texture.reset();
    BGImg->enabled(false);
  }
  if (!focusOutNoWhenHide)
    if (IUIFocusCamera* camera = Camera()) camera->FocusOut();
}

}  // namespace Kestovar
