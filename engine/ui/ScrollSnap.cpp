/*
 * Lays pages side by side in a scroll view's content and moves between them by request or swipe.
 * GoToScreen only sets a target; LateUpdate eases the scroll position towards it and Finish
 * settles the page and fires the events. A drag cancels the move, and its release picks a page and
 * starts a new one. Page positions are normalized, so they depend on Layout having sized the
 * content for the current pages and width.
 */
#include "engine/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/PointerEventData.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

ScrollView* ScrollSnap::scroll() const { return GetComponent<ScrollView>(); }

RectTransform* ScrollSnap::content() const {
  ScrollView* s = scroll();
  return s ? s->content.get() : nullptr;
}

float ScrollSnap::PageWidth() const {
  ScrollView* s = scroll();
  if (!s) return 0;
  RectTransform* view = s->viewport ? s->viewport.get() : gameObject().rectTransform();
  return view ? view->rect().width : 0;
}

int ScrollSnap::PageCount() const {
  int n = 0;
  if (RectTransform* c = content())
    for (Transform* t : c->children())
      if (t->gameObject().activeSelf() && !t->gameObject().markedForDestroy()) ++n;
  return n;
}

int ScrollSnap::Clamp(int page) const {
  int n = PageCount();
  return n <= 0 ? 0 : std::clamp(page, 0, n - 1);
}

float ScrollSnap::TargetPosition(int page) const {
  int n = PageCount();
  // Page 2 of 5 sits at 2 / 4 = 0.5. With one page or none there is nothing to scroll, and 0
  // avoids dividing by zero.
  return n <= 1 ? 0.0f : static_cast<float>(page) / static_cast<float>(n - 1);
}

bool ScrollSnap::Layout(bool force) {
  RectTransform* c = content();
  if (!c) return false;
  pages_.clear();
  for (Transform* t : c->children())
    if (t->gameObject().activeSelf() && !t->gameObject().markedForDestroy())
      if (RectTransform* rt = t->gameObject().rectTransform()) pages_.push_back(rt);
  const float w = PageWidth();
  // The lists are compared in order, so swapping two siblings also causes a new layout, as does a
  // change of the view's width.
  if (!force && pages_ == laidOut_ && w == laidWidth_) return false;
  laidOut_ = pages_;
  laidWidth_ = w;
  // The content starts at its left edge so that page i sits at i page widths.
  c->anchorMin({0, c->anchorMin().y});
  c->anchorMax({0, c->anchorMax().y});
  c->pivot({0, c->pivot().y});
  c->sizeDelta({w * static_cast<float>(pages_.size()), c->sizeDelta().y});
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    RectTransform& p = *pages_[i];
    p.anchorMin({0, 0});
    p.anchorMax({0, 1});
    p.pivot({0.5f, 0.5f});
    // The y anchors span 0 to 1 with a zero delta, so a page takes the content's full height,
    // while its width is fixed at w.
    p.sizeDelta({w, 0});
    // The pivot is the page's centre, hence the half: with w = 300, page 1 is centred at 450 and
    // covers 300 to 600.
    p.anchoredPosition({w * (static_cast<float>(i) + 0.5f), 0});
  }
  return true;
}

void ScrollSnap::Start() {
  Layout(true);
  currentPage_ = Clamp(startingScreen);
  // A move requested before Start keeps its animation; otherwise the view is placed on the
  // starting page at once.
  if (!moving_)
    if (ScrollView* s = scroll()) s->horizontalNormalizedPosition(TargetPosition(currentPage_));
}

void ScrollSnap::OnEnable() {
  if (pendingPage_ < 0) return;
  int page = pendingPage_;
  // Cleared before the call so that a remembered request runs once and not again on the next
  // enable.
  pendingPage_ = -1;
  GoToScreen(page);
}

void ScrollSnap::GoToScreen(int page) {
  if (!isActiveAndEnabled()) {
    pendingPage_ = page;
    return;
  }
  targetPage_ = Clamp(page);
  moving_ = true;
  if (ScrollView* s = scroll()) s->StopMovement();
  onSelectionChangeStart.Invoke();
}

void ScrollSnap::JumpToScreen(int page) {
  // Laying out first makes the position below fit the present pages and width.
  Layout();
  page = Clamp(page);
  moving_ = false;
  pendingPage_ = -1;
  if (ScrollView* s = scroll()) {
    s->StopMovement();
    s->horizontalNormalizedPosition(TargetPosition(page));
  }
  const bool changed = page != currentPage_;
  currentPage_ = page;
  targetPage_ = page;
  // Fired after the fields are set, so a listener that reads CurrentPage() gets the new page.
  if (changed) onSelectionPageChanged.Invoke(page);
}

void ScrollSnap::Finish() {
  moving_ = false;
  if (ScrollView* s = scroll()) s->horizontalNormalizedPosition(TargetPosition(targetPage_));
  // Kept in a local because a listener may start another move and change targetPage_ before the
  // end event fires.
  const int page = targetPage_;
  const bool changed = page != currentPage_;
  currentPage_ = page;
  if (changed) onSelectionPageChanged.Invoke(page);
  onSelectionChangeEnd.Invoke(page);
}

void ScrollSnap::LateUpdate() {
  const bool relaid = Layout();
  ScrollView* s = scroll();
  if (!s || !content()) return;
  const float dt = Time::unscaledDeltaTime();
  if (dragging_) {
    // A finger that moved 12 pixels in a frame of 0.016 s gives 750 pixels per second. The
    // distance restarts each frame, so holding still before release brings the velocity to 0 and
    // no swipe results.
    if (dt > 0) dragVelocity_ = dragDistance_ / dt;
    dragDistance_ = 0;
    return;
  }
  if (!moving_) {
    // New page sizes shift what a normalized position shows, so the current page is put back in
    // place, clamped in case pages have gone.
    if (relaid) s->horizontalNormalizedPosition(TargetPosition(currentPage_ = Clamp(currentPage_)));
    return;
  }
  targetPage_ = Clamp(targetPage_);
  const float target = TargetPosition(targetPage_);
  const float now = s->horizontalNormalizedPosition();
  const int n = PageCount();
  const float hidden = PageWidth() * static_cast<float>(std::max(n - 1, 0));
  // At speed 7.5 and a frame of 0.02 s the move covers 0.15 of the remaining gap. The cap at 1
  // keeps a long frame from overshooting.
  const float step = std::min(1.0f, transitionSpeed * dt);
  const float next = now + (target - now) * step;
  // Converts the remaining gap to view units: 0.0004 of 1200 hidden units is 0.48, under half a
  // unit, so the move ends. With one page hidden is 0 and it ends at once.
  if (std::fabs(target - next) * hidden < 0.5f) {
    Finish();
    return;
  }
  s->StopMovement();
  s->horizontalNormalizedPosition(next);
}

void ScrollSnap::OnBeginDrag(PointerEventData*) {
  if (!isActiveAndEnabled()) return;
  dragging_ = true;
  moving_ = false;   // the finger takes over; the release starts a new move
  dragDistance_ = 0;
  dragVelocity_ = 0;
  onBeginDrag.Invoke();
}

void ScrollSnap::OnDrag(PointerEventData* eventData) {
  if (dragging_ && eventData) dragDistance_ += eventData->delta.x;
}

void ScrollSnap::OnEndDrag(PointerEventData*) {
  if (!dragging_) return;
  dragging_ = false;
  onEndDrag.Invoke();
  int page;
  if (dragVelocity_ < -swipeVelocityThreshold) {
    page = currentPage_ + 1;   // finger to the left: the next page comes in
  } else if (dragVelocity_ > swipeVelocityThreshold) {
    page = currentPage_ - 1;
  } else {
    ScrollView* s = scroll();
    const int n = PageCount();
    // Without a swipe the nearest page wins: position 0.4 among 4 pages is 1.2, which rounds to 1.
    // GoToScreen clamps a swipe past either end.
    page = s && n > 1 ? static_cast<int>(std::lround(s->horizontalNormalizedPosition() * static_cast<float>(n - 1)))
                      : currentPage_;
  }
  GoToScreen(page);
}

void ScrollSnap::AddChild(GameObject& page) {
  RectTransform* c = content();
  if (!c) return;
  page.transform().SetParent(c, false);
  Layout();
}

void ScrollSnap::RemoveAllChildren(std::vector<Ref<GameObject>>& removed) {
  removed.clear();
  RectTransform* c = content();
  if (!c) return;
  // Works on a copy because each SetParent below takes a child out of the content's own list.
  std::vector<Transform*> children = c->children();
  for (Transform* t : children) {
    removed.emplace_back(&t->gameObject());
    t->SetParent(nullptr, true);
  }
  moving_ = false;
  currentPage_ = targetPage_ = 0;
  Layout(true);
  if (ScrollView* s = scroll()) s->horizontalNormalizedPosition(0);
}

}  // namespace engine::ui
