#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class GameObject;
namespace ui {
class CanvasGroup;
}
}  // namespace engine

// The loading overlay over mode changes, restores and platform waits: full-screen art for a mode
// change, a small spinner for a short wait, or a plain black cover between the intros and the next
// mode change. It lives on the root's persistent scene for the whole run and is no screen of the
// screen manager.
class Loading : public engine::Component {
 public:
  // How long a delayed hide waits, whatever delay its caller asked for.
  static constexpr float FakeHideDelay = 2.0f;

  // Faded by the hide animation.
  engine::Ref<engine::ui::CanvasGroup> group;
  engine::Ref<engine::GameObject> FullScreen;
  engine::Ref<engine::GameObject> Spinner;
  float hideTime = 3;
  // Shown for every game type but Event.
  engine::Ref<engine::GameObject> normalSpriteRoot;
  engine::Ref<engine::GameObject> eventSpriteRoot;
  engine::Ref<engine::GameObject> blackScreen;
  // Time since the hide animation began.
  float deletaTime = 0;
  bool hideAni = false;

  // True from a show until the overlay is switched off; isBlack while the black cover is up.
  bool isShow = false;
  bool isBlack = false;

  // The full-screen form (true, a mode change) or the spinner form (false, a short wait).
  void Show(bool worldTranslate);
  // The overlay with its black cover; the rest stays as it is.
  void ShowBlack();
  // Switches the overlay off (Immediately) or starts the hide animation; with fakeTime above 0 that
  // happens FakeHideDelay seconds of game time later, unless a show comes first.
  void Hide(bool Immediately, float fakeTime);

  // The hide animation and the spinner's turn.
  void Update() override;

  // The overlay's parts on its object: the art of both game types, the spinner, the black cover, a
  // blocker of taps and the group alpha, drawn above every screen.
  static Loading& Build(engine::GameObject& object);

 private:
  void HideStep(bool Immediately);
  void SwitchOff();
  // Stops a delayed or animated hide still to come: the overlay stays for the new wait.
  void CancelHide();
  void ApplyArt();

  engine::RoutineHandle pendingHide_;
};
