#pragma once
#include <cstdint>

namespace engine {

// An independent random generator: xoshiro128** seeded through splitmix64, with our own range mapping,
// so a seed gives the same draws on every machine and compiler.
class Rng {
 public:
  Rng();  // seeded from the global Random, so seeding Random makes these deterministic too
  explicit Rng(uint32_t seed);

  int Next();                                    // [0, INT32_MAX)
  int Next(int maxExclusive);                    // [0, max); max <= 0 gives 0
  int Next(int minInclusive, int maxExclusive);  // [min, max); max <= min gives min
  double NextDouble();                           // [0, 1)

  uint32_t NextUInt32();
  uint32_t NextBelow(uint32_t bound);  // unbiased [0, bound); bound 0 gives 0
  float NextFloatInclusive();          // 24 bits, [0, 1] both ends included

 private:
  uint32_t s_[4];
};

}  // namespace engine
