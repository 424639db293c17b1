/*
 * Counts presses of a target button until targetCount is reached. A press of the proxy is passed
 * to the target as OnPointerUp; the target's OnPressed, wrapped by AddHandler, runs the target's
 * own action and then Click, which counts. The wrapper sits on an object that can outlive the
 * step, so it comes off at the last press or in OnDestroy, whichever is first.
 */
#include "tutorial/TutorialEntityPresseWaitCount.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialHighlight.h"
#include "tutorial/TutorialTapSetup.h"
#include "ui/widgets/ButtonPressed.h"

namespace H = Kestovar::TutorialHighlight;

void TutorialEntityPresseWaitCount::StartEntity() {
  TutorialEntity::StartEntity();
  Kestovar::TutorialTapSetup setup = Kestovar::TutorialTapSetup::For(*this);
  setup.Begin(*this);
  if (!setup.Find(*this)) return;
  engine::GameObject* object = target.get();
  targetPress = object ? object->GetComponent<ButtonPressed>() : nullptr;
  // With no press button on the target there is nothing to count, so the step ends instead of
  // holding the tutorial.
  if (!targetPress) {
    Done();
    return;
  }
  AddHandler();
  if (!setup.Place(*this)) return;
  WriteCounter();

  // The proxy: the target's place and anchors, a little larger, and all but invisible.
  engine::ui::RectTransform* covered = object->rectTransform();
  auto proxyObject = engine::GameObject::CreateUI("PressProxy", &transform());
  engine::ui::RectTransform* rt = proxyObject->rectTransform();
  if (covered) {
    rt->anchorMin(covered->anchorMin());
    rt->anchorMax(covered->anchorMax());
    rt->pivot(covered->pivot());
    // With both anchors at one point, a 100 by 40 target gets a 130 by 52 proxy.
    rt->sizeDelta(covered->sizeDelta() * 1.3f);
  }
  rt->localScale({1, 1, 1});
  rt->position(object->transform().position());
  proxyObject->AddComponent<engine::ui::Image>().color({0, 0, 0, 0.01f});
  auto& proxy = proxyObject->AddComponent<ButtonPressed>();
  proxy.click_interval = targetPress->click_interval;
  engine::PointerEventData fresh;
  // Sent before OnPressed is assigned, so this release cannot reach the target as a press.
  proxy.OnPointerUp(&fresh);
  proxy.OnPressed = [pressed = targetPress] {
    if (ButtonPressed* held = pressed.get()) held->OnPointerUp(nullptr);
  };
  proxy_ = &proxy;
}

// With targetCount 3, the third press takes the handler off, hides the mask and ends the step; the
// counter is still written after that. A targetCount of 0 or 1 ends on the first press.
void TutorialEntityPresseWaitCount::Click() {
  if (!targetPress) return;
  ++clickCount;
  if (clickCount >= targetCount) {
    RemoveHandler();
    H::HideMask(maskTrans.get());
    Done();
  }
  WriteCounter();
}

void TutorialEntityPresseWaitCount::OnDestroy() {
  RemoveHandler();
}

void TutorialEntityPresseWaitCount::WriteCounter() {
  if (engine::ui::Text* text = targetText.get()) text->text(H::CounterText(clickCount, targetCount));
}

// The hooked_ check keeps a second call from saving this step's own handler as the target's
// action. That action is kept twice: in the chain to be run, and in previous_ to be put back.
void TutorialEntityPresseWaitCount::AddHandler() {
  ButtonPressed* held = targetPress.get();
  if (!held || hooked_) return;
  previous_ = held->OnPressed;
  struct Chain {
    std::function<void()> own;
    engine::Ref<TutorialEntityPresseWaitCount> step;
  };
  auto chain = std::make_shared<Chain>(Chain{previous_, engine::Ref<TutorialEntityPresseWaitCount>(this)});
  held->OnPressed = [chain] {
    // The last press puts the target's own action back in place of this handler while it runs: the
    // chain is held here so that nothing it needs goes with the handler.
    std::shared_ptr<Chain> hold = chain;
    if (hold->own) hold->own();
    if (auto* step = hold->step.get()) step->Click();
  };
  hooked_ = true;
}

// Both the last press and OnDestroy come here. Without the hooked_ check the second call would put
// the emptied previous_ on the target and wipe its action.
void TutorialEntityPresseWaitCount::RemoveHandler() {
  if (!hooked_) return;
  hooked_ = false;
  if (ButtonPressed* held = targetPress.get()) held->OnPressed = std::move(previous_);
  previous_ = nullptr;
}
