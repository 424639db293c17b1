#include "sdk/Answer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"

namespace sdk {

namespace {
// Only the game thread posts answers, so no lock is needed.
uint64_t gGeneration = 1;

// Every engine's teardown drops the answers its requests are still waiting for.
void HookTeardown() {
  static const bool hooked = (engine::Engine::OnReset(&Answer::DropPending), true);
  (void)hooked;
}
}  // namespace

Answer::Answer() : life_(std::make_shared<char>()) {
  HookTeardown();
}

void Answer::Later(std::function<void()> fn, int frames) const {
  LaterFor(gGeneration, std::move(fn), frames);
}

void Answer::LaterFor(uint64_t generation, std::function<void()> fn, int frames) const {
  if (!fn || generation != gGeneration) return;
  std::weak_ptr<char> life = life_;
  engine::MainThread::Post(
      [generation, life, fn = std::move(fn)] {
        if (generation == gGeneration && !life.expired()) fn();
      },
      std::max(frames, 1));
}

uint64_t Answer::Generation() {
  HookTeardown();
  return gGeneration;
}

void Answer::DropPending() {
  ++gGeneration;
}

}  // namespace sdk
