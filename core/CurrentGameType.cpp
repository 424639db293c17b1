/*
 * Holds the replaceable function that supplies the current game type, and clears it on an engine
 * reset.
 */
#include "core/CurrentGameType.h"

#include "engine/core/Engine.h"

std::function<GameType()> CurrentGameType::source;

namespace {
// The initialiser registers the reset handler during static initialisation, so no other code has
// to call it.
const bool gResetRegistered = [] {
  engine::Engine::OnReset([] { CurrentGameType::source = nullptr; });
  return true;
}();
}  // namespace

GameType CurrentGameType::Get() { return source ? source() : GameType::None; }
