/*
 * Creates the shared hook set on first access and drops it on engine reset, so references obtained
 * from Current must not be kept across a reset.
 */
#include "core/RewardScreens.h"

#include <memory>

#include "engine/core/Engine.h"

using Kestovar::RewardScreens;

namespace {
std::unique_ptr<RewardScreens> current;
bool resetRegistered = false;
}  // namespace

RewardScreens& RewardScreens::Current() {
  if (!resetRegistered) {
    resetRegistered = true;
    engine::Engine::OnReset([] { RewardScreens::Reset(); });
  }
  if (!current) current = std::make_unique<RewardScreens>();
  return *current;
}

void RewardScreens::Reset() { current.reset(); }
