#pragma once
#include "engine/core/Component.h"

// The loading overlay over mode changes and restores: a normal and a black variant.
class Loading : public engine::Component {
 public:
  bool isShow = false;
  bool isBlack = false;

  void Show();
  void ShowBlack();
  void Hide();
  // The full-screen form (true) or the spinner form (false); both forms show alike for now.
  void Show(bool worldTranslate);
  // At once, or after a delay when fakeTime is above 0; for now always at once.
  void Hide(bool immediately, float fakeTime);
};
