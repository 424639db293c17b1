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
};
