#pragma once
#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

// What a routine can wait for (co_await NextFrame{} and so on).
struct NextFrame {};                                // the routine phase of the next frame
struct WaitForEndOfFrame {};                        // the end-of-frame phase
struct WaitForSeconds { float seconds = 0; };       // scaled time; stands still at time scale 0
struct WaitForSecondsRealtime { float seconds = 0; };  // unscaled time
// GCC 12 destroys a temporary with a destructor made inside a co_await expression twice (a use
// after free). A lambda that captures by value, written inline in the wait, is such a temporary,
// so the conditions refuse any temporary callable with a destructor at compile time; name it
// before the wait instead:
//     auto ready = [e] { return e->IsComplete(); };
//     co_await WaitUntil{ready};
// Captureless lambdas, lambdas capturing only by reference or only trivial values, named
// callables and std::function values are accepted. tools/check_routines finds what the types
// cannot see (a capturing lambda wrapped in another temporary inside a co_await).
namespace detail {
template <class F>
inline constexpr bool kTemporaryWithDestructor =
    !std::is_lvalue_reference_v<F> && !std::is_trivially_destructible_v<std::remove_cvref_t<F>> &&
    !std::is_same_v<std::remove_cvref_t<F>, std::function<bool()>>;
template <class F, class Wait>
concept WaitCondition =
    !std::is_same_v<std::remove_cvref_t<F>, Wait> && std::is_constructible_v<std::function<bool()>, F&&>;
}  // namespace detail

struct WaitUntil {
  WaitUntil() = default;
  template <class F>
    requires detail::WaitCondition<F, WaitUntil>
  WaitUntil(F&& c) : condition(std::forward<F>(c)) {
    static_assert(!detail::kTemporaryWithDestructor<F>,
                  "WaitUntil: a temporary callable with captures is destroyed twice in co_await (GCC 12); "
                  "name the lambda first: auto ready = [..] {..}; co_await WaitUntil{ready};");
  }
  std::function<bool()> condition;
};
struct WaitWhile {
  WaitWhile() = default;
  template <class F>
    requires detail::WaitCondition<F, WaitWhile>
  WaitWhile(F&& c) : condition(std::forward<F>(c)) {
    static_assert(!detail::kTemporaryWithDestructor<F>,
                  "WaitWhile: a temporary callable with captures is destroyed twice in co_await (GCC 12); "
                  "name the lambda first: auto busy = [..] {..}; co_await WaitWhile{busy};");
  }
  std::function<bool()> condition;
};

namespace detail {
struct RoutineTask;
enum class WaitKind { None, Frame, EndOfFrame, Scaled, Unscaled, Until, While, Poll };
struct WaitSpec {
  WaitKind kind = WaitKind::None;
  double seconds = 0;
  std::function<bool()> test;
};
// Records the wait of `task`, which is suspended at `where`.
void SuspendOn(RoutineTask* task, std::coroutine_handle<> where, WaitSpec spec);
void RoutineThrew(RoutineTask* task, std::exception_ptr e);
// Whether the routine has thrown or is already finished: a child ending then does not go back
// to its parent. A routine that was only asked to stop still runs to its next suspension.
bool RoutineAbandoned(const RoutineTask* task);
void RoutineRootEnded(RoutineTask* task);
void EnterChild(RoutineTask* task, std::coroutine_handle<> child);
// A condition test that may throw: a throw is logged and stops the routine (as if never true).
bool SafeTest(RoutineTask* task, const std::function<bool()>& test);
}  // namespace detail

// Anything with IsDone() or isDone() (asset handles, HTTP requests, sdk operations) can be awaited.
template <class T>
concept PollableOperation = requires(const T& t) {
  { t.IsDone() } -> std::convertible_to<bool>;
} || requires(const T& t) {
  { t.isDone() } -> std::convertible_to<bool>;
};
template <class T>
concept StandardAwaiter = requires(T& t) {
  { t.await_ready() } -> std::convertible_to<bool>;
};

// The return type of a routine: Routine Fade() { co_await NextFrame{}; ... }. Does nothing until
// given to Component::StartCoroutine (or awaited by another routine); destroyed unrun otherwise.
class Routine {
 public:
  struct promise_type;
  using handle_type = std::coroutine_handle<promise_type>;

  struct WaitAwaiter {
    detail::RoutineTask* task;
    detail::WaitSpec spec;
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<> h) { detail::SuspendOn(task, h, std::move(spec)); }
    void await_resume() const noexcept {}
  };
  // co_await child: the child runs at once as part of the same routine; the parent goes on the
  // moment it ends.
  struct ChildAwaiter {
    handle_type child;
    ChildAwaiter(handle_type h) : child(h) {}
    ChildAwaiter(ChildAwaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
    ChildAwaiter& operator=(ChildAwaiter&&) = delete;
    ~ChildAwaiter() {
      if (child) child.destroy();
    }
    bool await_ready() const noexcept { return !child; }
    std::coroutine_handle<> await_suspend(handle_type parent);
    void await_resume() const noexcept {}
  };
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(handle_type h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    detail::RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;  // the parent routine when awaited as a child

    Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() { detail::RoutineThrew(task, std::current_exception()); }

    WaitAwaiter await_transform(NextFrame) { return {task, {detail::WaitKind::Frame, 0, {}}}; }
    WaitAwaiter await_transform(WaitForEndOfFrame) { return {task, {detail::WaitKind::EndOfFrame, 0, {}}}; }
    WaitAwaiter await_transform(WaitForSeconds w) { return {task, {detail::WaitKind::Scaled, w.seconds, {}}}; }
    WaitAwaiter await_transform(WaitForSecondsRealtime w) {
      return {task, {detail::WaitKind::Unscaled, w.seconds, {}}};
    }
    WaitAwaiter await_transform(WaitUntil w) {
      bool now = !w.condition || detail::SafeTest(task, w.condition);
      return {task, {detail::WaitKind::Until, 0, std::move(w.condition)}, now};
    }
    WaitAwaiter await_transform(WaitWhile w) {
      bool now = !w.condition || !detail::SafeTest(task, w.condition);
      return {task, {detail::WaitKind::While, 0, std::move(w.condition)}, now};
    }
    ChildAwaiter await_transform(Routine&& child) { return ChildAwaiter(child.Release()); }
    ChildAwaiter await_transform(Routine& child) { return ChildAwaiter(child.Release()); }
    template <class T>
      requires(PollableOperation<std::remove_cvref_t<T>> && !StandardAwaiter<std::remove_cvref_t<T>>)
    WaitAwaiter await_transform(T&& op) {
      // The operation lives until the end of the co_await expression, which spans the wait.
      const auto* p = &op;
      std::function<bool()> done = [p] {
        if constexpr (requires { p->IsDone(); })
          return static_cast<bool>(p->IsDone());
        else
          return static_cast<bool>(p->isDone());
      };
      bool now = detail::SafeTest(task, done);
      return {task, {detail::WaitKind::Poll, 0, std::move(done)}, now};
    }
    template <class T>
      requires StandardAwaiter<std::remove_cvref_t<T>>
    T&& await_transform(T&& awaiter) {
      return std::forward<T>(awaiter);
    }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  bool valid() const { return static_cast<bool>(h_); }
  // Hands the coroutine over (the engine takes ownership).
  handle_type Release() { return std::exchange(h_, {}); }

 private:
  explicit Routine(handle_type h) : h_(h) {}
  handle_type h_;
};

inline std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(handle_type parent) {
  child.promise().task = parent.promise().task;
  child.promise().continuation = parent;
  detail::EnterChild(parent.promise().task, child);
  return child;
}

inline std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(handle_type h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    if (detail::RoutineAbandoned(p.task)) return std::noop_coroutine();
    detail::EnterChild(p.task, p.continuation);
    return p.continuation;
  }
  detail::RoutineRootEnded(p.task);
  return std::noop_coroutine();
}

}  // namespace engine
