#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"

namespace engine::anim {
class Animator;
}

// A button that fires on release after a tap, and repeatedly while it is held.
class ButtonPressed : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IDragHandler {
 public:
  static constexpr const char* kClickSound = "ui_vorel_basic_btn";

  bool playBtnSound = true;
  bool interactable = true;
  // Hold time before a repeat, in seconds.
  float click_interval = 0.5f;
  bool pressed = false;
  // Time held since the last press event.
  float deltaTime = 0;
  // Repeats fired during this hold.
  int pressedCnt = 0;
  std::function<void()> OnPressed;
  engine::Ref<engine::anim::Animator> animator;

  engine::anim::Animator* Animator() const { return animator.get(); }
  bool Interactable() const { return interactable; }
  void Interactable(bool value);

  void Awake() override;
  void Update() override;

  void OnPointerDown(engine::PointerEventData* eventData) override;
  void OnPointerUp(engine::PointerEventData* eventData) override;
  void OnDrag(engine::PointerEventData* eventData) override;
  void OnCancel();
  // A press made by code (the tutorial taps for the player).
  void OnClick();
  void RefreshButtonAni();

 private:
  void Fire();
  void PlayState(const char* state);
};
