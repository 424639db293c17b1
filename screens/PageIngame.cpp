#include "screens/PageIngame.h"

#include "core/Utility.h"
#include "engine/core/GameObject.h"

void PageIngame::ShowSideUI(bool show) {
  Kestovar::Utility::SetActiveCheck(sideUI.get(), show);
}

void PageIngame::ShowRecoveryEffect(bool show) {
  Kestovar::Utility::SetActiveCheck(recoveryEffect.get(), show);
}
