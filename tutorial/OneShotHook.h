#pragma once
#include <functional>
#include <vector>

namespace Kestovar {

// A hook that runs once and is then forgotten, for the parts of the game that wait for an end: some
// add one more handler to what is there, others set it and replace everything.
class OneShotHook {
 public:
  // Replaces every handler; an empty function leaves none.
  OneShotHook& operator=(std::function<void()> handler);
  // One more handler, run after the ones already there.
  void Add(std::function<void()> handler);
  explicit operator bool() const { return !handlers_.empty(); }
  int Count() const { return static_cast<int>(handlers_.size()); }
  // Runs the handlers present now, in the order added, after forgetting them: a handler added while
  // they run (a caller that starts the next tutorial) stays for the next firing.
  void Invoke();

 private:
  std::vector<std::function<void()>> handlers_;
};

}  // namespace Kestovar
