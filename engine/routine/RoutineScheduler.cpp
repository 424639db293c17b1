/*
 * Drives coroutines in steps: Start runs a routine up to its first wait, Suspend records that
 * wait, and the two phase functions resume the innermost coroutine once it is due. The awaiters
 * carry just a task pointer, so they reach the scheduler through the global gCurrent. Finish
 * destroys the root frame, but the finished task stays listed until Compact runs outside a phase
 * or StopAll clears the list.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
RoutineScheduler* gCurrent = nullptr;
// Tolerance in seconds, so that rounding in the clock does not hold a wait back for one more
// frame.
constexpr double kSlack = 1e-6;

std::string OwnerName(const detail::RoutineTask* t) {
  // The owner is a raw pointer, so its liveness flag is checked before it is dereferenced.
  if (t && t->owner && t->ownerAlive && t->ownerAlive->alive) return "'" + t->owner->name() + "'";
  return "a destroyed owner";
}
}  // namespace

namespace detail {
void SuspendOn(RoutineTask* task, std::coroutine_handle<> where, WaitSpec spec) {
  if (gCurrent && task) gCurrent->Suspend(*task, where, std::move(spec));
}
void RoutineThrew(RoutineTask* task, std::exception_ptr e) {
  std::string what = "unknown exception";
  try {
    if (e) std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    what = ex.what();
  } catch (...) {
  }
  Debug::LogError("routine of " + OwnerName(task) + " threw: " + what + "; it is stopped");
  if (task) {
    // threw keeps a failed child from resuming its parent; stopRequested makes the enclosing Step
    // finish the task.
    task->threw = true;
    task->stopRequested = true;
  }
}
bool RoutineAbandoned(const RoutineTask* task) { return !task || task->threw || task->finished; }
void RoutineRootEnded(RoutineTask* task) {
  if (task) task->rootEnded = true;
}
void EnterChild(RoutineTask* task, std::coroutine_handle<> child) {
  // Called in both directions: on entering a child, and with the parent when the child ends, so
  // leaf is the coroutine to resume next.
  if (task) task->leaf = child;
}
bool SafeTest(RoutineTask* task, const std::function<bool()>& test) {
  try {
    return test();
  } catch (const std::exception& ex) {
    Debug::LogError("wait condition of the routine of " + OwnerName(task) + " threw: " + ex.what() +
                    "; the routine is stopped");
  } catch (...) {
    Debug::LogError("wait condition of the routine of " + OwnerName(task) + " threw; the routine is stopped");
  }
  if (task) task->stopRequested = true;
  return false;
}
}  // namespace detail

bool RoutineHandle::IsRunning() const {
  auto t = task_.lock();
  // A routine that stopped itself already counts as not running, though the rest of its step still
  // executes.
  return t && !t->finished && !t->stopRequested && t->ownerAlive && t->ownerAlive->alive;
}

void RoutineHandle::Stop() {
  auto t = task_.lock();
  if (t && gCurrent) gCurrent->Stop(*t);
}

RoutineScheduler::RoutineScheduler() { gCurrent = this; }

RoutineScheduler::~RoutineScheduler() {
  // Frames are destroyed while gCurrent is still set, so a destructor in one that stops another
  // handle still reaches a scheduler.
  StopAll();
  if (gCurrent == this) gCurrent = nullptr;
}

RoutineScheduler* RoutineScheduler::Current() { return gCurrent; }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  // Release hands over ownership, so each early return below with a valid handle must destroy it.
  auto h = routine.Release();
  if (!h) return {};
  if (!owner.isAlive()) {
    h.destroy();
    return {};
  }
  if (!owner.gameObject().activeInHierarchy()) {
    Debug::LogWarning("StartCoroutine on '" + owner.name() + "' whose object is inactive: not started");
    h.destroy();
    return {};
  }
  auto t = std::make_shared<detail::RoutineTask>();
  t->order = ++nextOrder_;
  t->owner = &owner;
  t->ownerAlive = owner.liveness();
  t->root = h;
  t->leaf = h;
  // Must precede Step: the awaits in the body read the task from the promise.
  h.promise().task = t.get();
  tasks_.push_back(t);
  ++owner.routineCount_;
  Step(*t);
  return RoutineHandle(t);
}

void RoutineScheduler::Suspend(detail::RoutineTask& t, std::coroutine_handle<> where, detail::WaitSpec spec) {
  t.leaf = where;
  t.wait = std::move(spec);
  t.waitFrame = Time::frameCount();
  switch (t.wait.kind) {
    case detail::WaitKind::Scaled: t.waitStart = Time::time(); break;
    case detail::WaitKind::Unscaled: t.waitStart = Time::unscaledTime(); break;
    // Asked for in frame 10 before the phase, it is due in 10; asked for by a routine this phase
    // has just resumed, in 11.
    case detail::WaitKind::EndOfFrame:
      // Awaited once this frame's end-of-frame phase has begun: the end of the next frame.
      t.endOfFrameDue = endOfFrameBegun_ >= t.waitFrame ? t.waitFrame + 1 : t.waitFrame;
      break;
    default: break;
  }
}

void RoutineScheduler::Step(detail::RoutineTask& t) {
  if (t.finished || !t.leaf) return;
  t.inStep = true;
  // Cleared before resuming, because the resumed code records its next wait here through Suspend.
  t.wait = {};
  auto h = t.leaf;
  h.resume();
  t.inStep = false;
  if (t.rootEnded || t.stopRequested) Finish(t);
}

void RoutineScheduler::Finish(detail::RoutineTask& t) {
  if (t.finished) return;
  // Set before the frame is destroyed: destructors run by that may call Stop on this same task,
  // which then returns at once.
  t.finished = true;
  t.wait = {};
  if (t.ownerAlive && t.ownerAlive->alive && t.owner) --t.owner->routineCount_;
  auto root = std::exchange(t.root, {});
  t.leaf = {};
  // Destroying the root destroys the awaited children with it.
  if (root) root.destroy();
}

void RoutineScheduler::Stop(detail::RoutineTask& t) {
  if (t.finished) return;
  // A running coroutine must not be destroyed, so a routine that stops itself is only marked and
  // Step finishes it.
  if (t.inStep) {
    // Ends at its next suspension point; the rest of the current step still runs.
    t.stopRequested = true;
    return;
  }
  Finish(t);
}

void RoutineScheduler::StopAllOf(const Component& owner) {
  if (owner.routineCount_ == 0) return;
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    // The copied pointer and the index loop hold up if destructors run by Stop start routines and
    // reallocate the list.
    auto t = tasks_[i];
    if (!t->finished && t->owner == &owner) Stop(*t);
  }
}

void RoutineScheduler::StopAll() {
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    auto t = tasks_[i];
    if (!t->finished) {
      t->inStep = false;
      Finish(*t);
    }
  }
  tasks_.clear();
}

// Most waits need a later frame than the one they began in, so even a wait of 0 seconds skips to
// the next; Poll has no such test. A 2-second wait begun at 5.0 is due once the clock reaches
// about 7.0.
bool RoutineScheduler::Due(detail::RoutineTask& t) {
  int frame = Time::frameCount();
  switch (t.wait.kind) {
    case detail::WaitKind::Frame: return frame > t.waitFrame;
    case detail::WaitKind::Scaled:
      return frame > t.waitFrame && Time::time() - t.waitStart + kSlack >= t.wait.seconds;
    case detail::WaitKind::Unscaled:
      return frame > t.waitFrame && Time::unscaledTime() - t.waitStart + kSlack >= t.wait.seconds;
    case detail::WaitKind::Until: return frame > t.waitFrame && detail::SafeTest(&t, t.wait.test);
    case detail::WaitKind::While: return frame > t.waitFrame && !detail::SafeTest(&t, t.wait.test);
    case detail::WaitKind::Poll: return detail::SafeTest(&t, t.wait.test);
    default: return false;
  }
}

void RoutineScheduler::RunRoutinePhase() {
  ++phaseDepth_;
  // Routines started during the phase are considered from the next frame on.
  std::size_t n = tasks_.size();
  // The second bound matters when a routine calls StopAll, which empties the list in mid-loop.
  for (std::size_t i = 0; i < n && i < tasks_.size(); ++i) {
    auto t = tasks_[i];
    if (t->finished || t->inStep) continue;
    if (!t->ownerAlive->alive || t->owner->markedForDestroy()) continue;
    if (t->wait.kind == detail::WaitKind::EndOfFrame) continue;
    if (Due(*t)) Step(*t);
    // A WaitUntil test that throws requests the stop without a Step having run, so the task is
    // finished here.
    if (t->stopRequested && !t->inStep) Finish(*t);
  }
  --phaseDepth_;
  Compact();
}

void RoutineScheduler::RunEndOfFramePhase() {
  ++phaseDepth_;
  int frame = Time::frameCount();
  // Recorded before the loop, so a routine resumed below that waits for the end of frame again
  // gets the next frame's.
  endOfFrameBegun_ = frame;
  std::size_t n = tasks_.size();
  for (std::size_t i = 0; i < n && i < tasks_.size(); ++i) {
    auto t = tasks_[i];
    if (t->finished || t->inStep) continue;
    if (!t->ownerAlive->alive || t->owner->markedForDestroy()) continue;
    if (t->wait.kind == detail::WaitKind::EndOfFrame && t->endOfFrameDue <= frame) Step(*t);
  }
  --phaseDepth_;
  Compact();
}

void RoutineScheduler::Compact() {
  // Erasing during a phase would shift the entries under the running loop's index.
  if (phaseDepth_ > 0) return;
  std::erase_if(tasks_, [](const std::shared_ptr<detail::RoutineTask>& t) { return t->finished; });
}

int RoutineScheduler::runningCount() const {
  int n = 0;
  // Finished tasks can still be listed during a phase, so the list's size would count too many.
  for (auto& t : tasks_)
    if (!t->finished) ++n;
  return n;
}

}  // namespace engine
