#pragma once
#include <vector>

#include "ui/UIBase.h"

namespace Kestovar {

// A HUD part that slides away while panels are open. It lists the HUD groups it belongs to; the
// screen manager reaches it through those groups. How it slides and what its top presentation
// looks like is the part's own business.
class IScreenAction {
 public:
  virtual ~IScreenAction() = default;
  virtual const std::vector<UIBase::HUDType>& HudType() const = 0;
  // The part's current slide state.
  virtual bool IsScreenAction() const = 0;
  // Slides the part in (true) or out (false).
  virtual void ScreenAction(bool value) = 0;
  virtual bool IsScreenTopOn() const = 0;
  virtual void ScreenTopOn(bool value) = 0;
};

}  // namespace Kestovar
