#include "engine/platform/QuitSignals.h"

#include <signal.h>

#include <atomic>

namespace engine {

namespace {

std::atomic<bool> gRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

constexpr int kSignals[] = {SIGINT, SIGTERM};

void Handle(int) {
  gRequested.store(true);
}

}  // namespace

void QuitSignals::Install() {
  gRequested.store(false);
  struct sigaction act {};
  act.sa_handler = Handle;
  sigemptyset(&act.sa_mask);
  // Writes and syncs in progress go on after the handler rather than failing with EINTR; the next
  // signal of the kind is not caught, so a game that does not come to its quit can still be stopped.
  act.sa_flags = SA_RESTART | SA_RESETHAND;
  for (int sig : kSignals) sigaction(sig, &act, nullptr);
}

bool QuitSignals::Requested() {
  return gRequested.load();
}

void QuitSignals::Uninstall() {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  for (int sig : kSignals) sigaction(sig, &dfl, nullptr);
  gRequested.store(false);
}

}  // namespace engine
