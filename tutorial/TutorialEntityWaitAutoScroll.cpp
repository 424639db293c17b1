/*
 * Waits for a popup, then moves its scroll view from position 0 to 1 and back before ending the
 * step. WaitPopup asks FindPopup once a frame, and Scroll calls Done after the second leg.
 * FindPopup returns null here, so the polling goes on unless a subclass overrides it.
 */
#include "tutorial/TutorialEntityWaitAutoScroll.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/ScrollView.h"
#include "ui/UIBase.h"

void TutorialEntityWaitAutoScroll::StartEntity() {
  TutorialEntity::StartEntity();
  StartCoroutine(WaitPopup());
}

Kestovar::UIBase* TutorialEntityWaitAutoScroll::FindPopup(popupType) const {
  // The event-progress popup is not part of this game.
  return nullptr;
}

engine::Routine TutorialEntityWaitAutoScroll::WaitPopup() {
  engine::Ref<Kestovar::UIBase> found;
  while (!(found = FindPopup(popup))) co_await engine::NextFrame{};
  scrollRect = found->gameObject().GetComponentInChildren<engine::ui::ScrollView>();
  engine::ui::ScrollView* view = scrollRect.get();
  if (!view) {
    Done();
    co_return;
  }
  co_await engine::WaitForSecondsRealtime{delay};
  // Frames pass during the delay, so the view may be gone by now and is checked again. A view that
  // scrolls both ways is scrolled vertically only.
  if (!scrollRect) co_return;
  if (scrollRect->vertical)
    co_await Scroll(true);
  else if (scrollRect->horizontal)
    co_await Scroll(false);
}

engine::Routine TutorialEntityWaitAutoScroll::Scroll(bool vertical) {
  // The view is looked up on each call, so one destroyed midway turns the rest into no-ops and the
  // step still ends.
  auto set = [this, vertical](float value) {
    if (engine::ui::ScrollView* view = scrollRect.get()) {
      if (vertical)
        view->verticalNormalizedPosition(value);
      else
        view->horizontalNormalizedPosition(value);
    }
  };
  const float half = duration / 2;
  // Out to the end, then back to the start, setting the position on every frame.
  for (int leg = 0; leg < 2; ++leg) {
    const float from = leg == 0 ? 0.0f : 1.0f;
    const float to = 1.0f - from;
    set(from);
    // Each leg takes half of duration in unscaled time. With duration 2, a quarter second into a
    // leg gives 0.25 on the way out and 0.75 on the way back. With duration 0 the loop is skipped,
    // which also avoids dividing by zero.
    float elapsed = 0;
    while (elapsed < half) {
      co_await engine::NextFrame{};
      elapsed += engine::Time::unscaledDeltaTime();
      set(from + (to - from) * std::min(1.0f, elapsed / half));
    }
    set(to);
  }
  Done();
}
