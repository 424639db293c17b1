/*
 * Runs a timeline of tweens and callbacks as if it were one tween. Placing calls store items with
 * a start time and track the total length, and they must all come before Startup, which sorts the
 * items. After that, Apply turns a loop number and a fraction into a time on the timeline, and
 * MoveTo carries the playhead there, rendering children and firing callbacks on the way.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <string>

#include "engine/platform/Debug.h"

namespace engine::tween::detail {

bool SequenceCore::CanPlace(const std::shared_ptr<TweenCore>& child, const char* what) {
  if (startedUp) {
    Debug::LogWarning(std::string("Sequence: cannot ") + what + " after the sequence has started");
    return false;
  }
  // Intervals and callbacks pass null, as only the check above concerns them. The methods that
  // place tweens turn null away beforehand.
  if (!child) return true;
  // A child has one parent pointer and one elapsed time, so it can sit in only one place.
  if (child.get() == this || !child->active || child->parent || child->startedUp) {
    Debug::LogWarning(std::string("Sequence: cannot ") + what +
                      " a tween that is killed, started or already nested");
    return false;
  }
  // A negative count means endless, and Place needs a finite length to work out the end.
  if (child->loopCount() < 0) {
    Debug::LogWarning(std::string("Sequence: cannot ") + what + " a tween with endless loops");
    return false;
  }
  return true;
}

void SequenceCore::Place(double at, std::shared_ptr<TweenCore> child) {
  child->parent = this;
  child->playing = true;
  // Read before the child is moved into the list. A 3 s tween placed at 1 on a 2 s timeline moves
  // the end to 4.
  double length = child->fullDuration();
  items_.push_back({at, std::move(child), nullptr, false});
  end_ = std::max(end_, at + length);
  lastStart_ = at;
}

bool SequenceCore::Append(std::shared_ptr<TweenCore> child) {
  if (!child || !CanPlace(child, "append")) return false;
  Place(end_, std::move(child));
  return true;
}

bool SequenceCore::Join(std::shared_ptr<TweenCore> child) {
  if (!child || !CanPlace(child, "join")) return false;
  // AppendInterval and InsertCallback leave lastStart_ alone, so a join after them still lines up
  // with the last placed tween.
  double at = lastStart_;
  Place(at, std::move(child));
  return true;
}

bool SequenceCore::Insert(double at, std::shared_ptr<TweenCore> child) {
  if (!child || !CanPlace(child, "insert")) return false;
  Place(std::max(0.0, at), std::move(child));
  return true;
}

bool SequenceCore::Prepend(std::shared_ptr<TweenCore> child) {
  if (!child || !CanPlace(child, "prepend")) return false;
  double length = child->fullDuration();
  // Makes room before Place puts the child at 0. Place also sets lastStart_ to 0, so a following
  // join runs beside the prepended tween.
  for (auto& item : items_) item.at += length;
  end_ += length;
  Place(0, std::move(child));
  return true;
}

bool SequenceCore::AppendInterval(double seconds) {
  if (!CanPlace(nullptr, "append an interval")) return false;
  // No item is stored; the gap appears because the next append starts at end_.
  end_ += std::max(0.0, seconds);
  return true;
}

bool SequenceCore::PrependInterval(double seconds) {
  if (!CanPlace(nullptr, "prepend an interval")) return false;
  double s = std::max(0.0, seconds);
  for (auto& item : items_) item.at += s;
  end_ += s;
  // Shifted with the items, so a later join still meets the same tween.
  lastStart_ += s;
  return true;
}

bool SequenceCore::AppendCallback(Action callback) { return InsertCallback(end_, std::move(callback)); }

bool SequenceCore::InsertCallback(double at, Action callback) {
  if (!CanPlace(nullptr, "insert a callback")) return false;
  at = std::max(0.0, at);
  items_.push_back({at, nullptr, std::move(callback), false});
  // A callback beyond the end lengthens the timeline, so that the playhead can reach it.
  end_ = std::max(end_, at);
  return true;
}

void SequenceCore::Startup() {
  // Time order; elements placed at the same time keep the order they were added in.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
  playhead_ = 0;
  // Marks that no leg has begun, so the first Apply does not rewind.
  leg_ = -1;
}

void SequenceCore::Apply(int loop, float fraction, float) {
  if (loop != leg_) {
    // A restart loop jumps back to the beginning; a yoyo leg simply turns around.
    if (leg_ >= 0 && loopType != LoopType::Yoyo) RewindItems();
    leg_ = loop;
  }
  MoveTo(static_cast<double>(fraction) * end_);
}

void SequenceCore::MoveTo(double p) {
  // Forward goes from earliest to latest and backward the other way round, so where items share a
  // target the one due at p writes last. An unchanged p counts as forward, which lets a callback
  // at 0 fire on the first move.
  const bool forward = p >= playhead_;
  const int n = static_cast<int>(items_.size());
  for (int step = 0; step < n; ++step) {
    Item& item = items_[forward ? step : n - 1 - step];
    if (!item.tween) {
      // The passed flag makes a callback fire once per crossing, in either direction. The slack
      // absorbs rounding that leaves p just short of its time.
      if (forward && !item.passed && p + kSlack >= item.at) {
        item.passed = true;
        // When Fire returns false the move ends at once, leaving the other items and playhead_ as
        // they were.
        if (!Fire(item.callback)) return;
      } else if (!forward && item.passed && p + kSlack < item.at) {
        item.passed = false;
        if (!Fire(item.callback)) return;
      }
      continue;
    }
    TweenCore& child = *item.tween;
    if (!child.active) continue;
    if (forward && !child.touched && p + kSlack < item.at) continue;
    if (!forward && !child.touched) continue;
    // A jump past a child still brings it to its end: for one 2 s long placed at 1, p = 5 gives 2.
    double local = std::clamp(p - item.at, 0.0, child.fullDuration());
    // Clamping yields the same end value each time, so a finished child is not rendered again.
    if (child.touched && local == child.elapsed) continue;
    child.elapsed = local;
    child.Render(forward);
    // The sequence may have been killed during the render, and then the remaining items must be
    // left alone.
    if (!active) return;
  }
  playhead_ = p;
}

void SequenceCore::RewindItems() {
  // Latest first, so where items share a target the earliest one's start state is written last and
  // stays.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (!it->tween) {
      // Cleared without firing, so the callback can fire again on the next pass.
      it->passed = false;
    } else if (it->tween->active && it->tween->touched) {
      it->tween->ResetToStart();
    }
  }
  playhead_ = 0;
}

void SequenceCore::ResetToStart() {
  if (startedUp) RewindItems();
  // The items were just rewound, so leg 0 keeps the next Apply of loop 0 from doing it again.
  leg_ = startedUp ? 0 : -1;
  elapsed = 0;
  completedLoops = 0;
  complete = false;
  touched = false;
}

void SequenceCore::KillNested() {
  for (auto& item : items_) {
    if (item.tween && item.tween->active) {
      item.tween->parent = nullptr;  // killed as a free tween, so the runner can retire it
      item.tween->Kill(false);
    }
  }
}

void SequenceCore::ClearFunctions() {
  TweenCore::ClearFunctions();
  for (auto& item : items_) {
    item.callback = nullptr;
    // Recurses into nested sequences, so the functions held at deeper levels are cleared too.
    if (item.tween) item.tween->ClearFunctions();
  }
}

void SequenceCore::CollectNested(std::vector<TweenCore*>& out) const {
  for (auto& item : items_) {
    if (!item.tween) continue;
    out.push_back(item.tween.get());
    // Each child comes before its own descendants. The pointers do not own, so they are good only
    // while the items keep the tweens alive.
    if (item.tween->isSequence()) static_cast<const SequenceCore&>(*item.tween).CollectNested(out);
  }
}

}  // namespace engine::tween::detail
