#pragma once
#include "engine/core/Component.h"
#include "engine/routine/RoutineHandle.h"

// The loading overlay over mode changes, restores and platform waits: full-screen art, a spinner or a
// black cover.
class Loading : public engine::Component {
 public:
  // How long a delayed hide waits, whatever delay its caller asked for.
  static constexpr float FakeHideDelay = 2.0f;

  bool isShow = false;
  bool isBlack = false;

  void Show();
  void ShowBlack();
  void Hide();
  // The full-screen form (true, a mode change) or the spinner form (false, a short wait); both show
  // alike until the overlay has its art.
  void Show(bool worldTranslate);
  // Switches the overlay off: at once, or FakeHideDelay seconds of game time later when fakeTime is
  // above 0. The fade of a hide that is not immediate comes with the overlay's art; for now it
  // switches off too.
  void Hide(bool Immediately, float fakeTime);

 private:
  // A delayed hide still to come; a show in the meantime cancels it, so a hide asked before a new
  // load never takes the overlay off that load.
  engine::RoutineHandle pendingHide_;
};
