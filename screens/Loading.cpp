#include "screens/Loading.h"

#include "engine/core/GameObject.h"

void Loading::Show() {
  isShow = true;
  isBlack = false;
  gameObject().SetActive(true);
}

void Loading::ShowBlack() {
  isShow = true;
  isBlack = true;
  gameObject().SetActive(true);
}

void Loading::Hide() {
  isShow = false;
  gameObject().SetActive(false);
}

void Loading::Show(bool) { Show(); }

void Loading::Hide(bool, float) { Hide(); }
