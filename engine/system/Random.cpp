/*
 * Serves random numbers from one shared generator. Each draw advances it, so results depend on the
 * order of calls across all users.
 */
#include "engine/system/Random.h"

#include <algorithm>

#include "engine/system/Rng.h"

namespace engine {

namespace {
Rng& Global() {
  static Rng rng(0u);
  return rng;
}
}  // namespace

void Random::InitState(uint32_t seed) {
  // Replaces the whole generator, discarding its progress.
  Global() = Rng(seed);
}
int Random::Range(int minInclusive, int maxExclusive) {
  return Global().Next(minInclusive, maxExclusive);
}

// The ends may come in either order; std::clamp needs them sorted.
float Random::Range(float a, float b) {
  const float u = Global().NextFloatInclusive();
  const float span = b - a;
  const float scaled = span * u;
  const float r = a + scaled;
  // Single-precision rounding could step just past the far bound.
  return std::clamp(r, std::min(a, b), std::max(a, b));
}

float Random::value() {
  return Global().NextFloatInclusive();
}
uint32_t Random::NextSeed() {
  return Global().NextUInt32();
}

}  // namespace engine
