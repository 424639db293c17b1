#pragma once
#include <cstdint>

namespace engine {

// The one engine-wide generator behind the game's random draws.
struct Random {
  static void InitState(uint32_t seed);
  static int Range(int minInclusive, int maxExclusive);        // max <= min gives min
  static float Range(float minInclusive, float maxInclusive);  // a + (b - a) * u; reversed bounds allowed
  static float value();                                        // [0, 1] inclusive
  static uint32_t NextSeed();                                  // a seed for an independent Rng
};

}  // namespace engine
