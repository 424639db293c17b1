#pragma once
#include "ui/UIBase.h"

namespace Kestovar {

// A panel that covers the main screen: while it is shown one HUD group slides to `showUIAni` and
// another group turns its top presentation on; both come back when it hides.
class HUDAniBase : public UIBase {
 public:
  UIBase::HUDType anitype = UIBase::HUDType::None;
  UIBase::HUDType toptype = UIBase::HUDType::None;
  bool showUIAni = false;
  bool originAniEnalbe = true;
  bool originTopEnalbe = false;

  void Show() override;
  void Hide() override;

 protected:
  // Whether the first tutorial runs (it keeps the HUD as it is).
  bool FirstTutorialActive() const;
};

}  // namespace Kestovar
