// Forms of a routine wait, read by two checks (tests/CMakeLists.txt):
// - compiled with HAZARD=0 every accepted form compiles; with HAZARD=n the n-th refused form does
//   not, and the compiler's message says to name the lambda first;
// - tools/check_routines run over this file reports exactly the lines marked "found".
// A temporary with a destructor made inside a co_await expression is destroyed twice by GCC 12.
#include <functional>
#include <memory>

#include "engine/routine/Routine.h"

using engine::Routine;
using engine::WaitUntil;
using engine::WaitWhile;

namespace {

struct Owning {
  std::shared_ptr<int> p;
  bool operator()() const { return *p > 0; }
};

Routine Accepted(std::shared_ptr<int> state, int n) {
  auto ready = [state] { return *state > 1; };
  co_await WaitUntil{ready};
  co_await WaitWhile{ready};
  co_await WaitUntil{[] { return true; }};
  co_await WaitUntil{[&state] { return *state > 0; }};
  co_await WaitWhile{[&] { return *state > 0; }};
  co_await WaitUntil{[n] { return n > 0; }};  // found: harmless (an int), but the check is strict
  std::function<bool()> named = ready;
  co_await WaitUntil{named};
  co_await WaitUntil{std::function<bool()>(ready)};
  Owning o{state};
  co_await WaitWhile{o};
  co_await WaitUntil{};
}

#if HAZARD == 1
Routine Refused(std::shared_ptr<int> state) {
  co_await WaitUntil{[state] { return *state > 1; }};  // found
}
#elif HAZARD == 2
// The form the formatter writes at 110 columns: the lambda on the line after the wait.
Routine Refused(std::shared_ptr<int> state, std::shared_ptr<int> limit) {
  co_await WaitUntil{
      [state, limit] { return *state > 1 && *limit > 1 && *state + *limit > 100; }};  // found
}
#elif HAZARD == 3
Routine Refused(std::shared_ptr<int> state) {
  co_await WaitWhile{[=] {  // found
    return *state < 2;
  }};
}
#elif HAZARD == 4
Routine Refused(std::shared_ptr<int> state) {
  co_await WaitUntil{[s = std::move(state)]() mutable { return *s > 1; }};  // found
}
#elif HAZARD == 5
// Not a lambda, but the same kind of temporary: an aggregate with an owning member.
Routine Refused(std::shared_ptr<int> state) { co_await WaitUntil{Owning{state}}; }
#elif HAZARD == 6
// A temporary made outside co_await is safe, but the condition is still to be named first.
Routine Refused(std::shared_ptr<int> state) {
  WaitUntil ended{[state] { return *state > 1; }};
  co_await ended;
}
#endif

#ifdef NEVER_COMPILED
// Compiles, and double-frees: the capturing lambda hides inside a std::function temporary that
// the types accept. Only the source check sees it, over two lines as the formatter writes it.
Routine Hidden(std::shared_ptr<int> state) {
  co_await WaitUntil{
      std::function<bool()>([state] { return *state > 1; })};  // found
}
#endif

}  // namespace
