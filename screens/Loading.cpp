#include "screens/Loading.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Delay.h"

void Loading::Show() {
  pendingHide_.Stop();
  isShow = true;
  isBlack = false;
  gameObject().SetActive(true);
}

void Loading::ShowBlack() {
  pendingHide_.Stop();
  isShow = true;
  isBlack = true;
  gameObject().SetActive(true);
}

void Loading::Hide() {
  pendingHide_.Stop();
  isShow = false;
  isBlack = false;
  gameObject().SetActive(false);
}

void Loading::Show(bool) {
  Show();
}

void Loading::Hide(bool, float fakeTime) {
  if (!(fakeTime > 0)) {
    Hide();
    return;
  }
  pendingHide_.Stop();
  // An overlay out of sight has nothing to wait for (and its object runs no routine).
  if (!gameObject().activeInHierarchy()) {
    Hide();
    return;
  }
  engine::Ref<Loading> self(this);
  pendingHide_ = engine::Delay::AfterSeconds(*this, FakeHideDelay, [self] {
    if (self) self->Hide();
  });
}
