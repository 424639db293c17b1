#pragma once
#include "engine/core/Ref.h"
#include "screens/InGamePageUI.h"

namespace engine {
class GameObject;
}

// Page 2 of the bottom pager, over the village. Its widgets come with the pages; here are the side
// group the village hides while a panel covers it and the overlay shown while heroes recover.
class PageIngame : public InGamePageUI {
 public:
  engine::Ref<engine::GameObject> sideUI;
  engine::Ref<engine::GameObject> recoveryEffect;

  void ShowSideUI(bool show);
  void ShowRecoveryEffect(bool show);
};
