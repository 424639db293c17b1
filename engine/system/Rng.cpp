/*
 * Turns a 32-bit seed into a reproducible stream of draws. The constructor expands the seed into
 * four state words, NextUInt32 advances them, and the other draws are mappings of its output. A
 * call may use no, one or several raw draws, so adding or reordering calls shifts the values that
 * follow.
 */
#include "engine/system/Rng.h"

#include <limits>

#include "engine/system/Random.h"

namespace engine {

namespace {
uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// k must stay within 1 to 31, since a shift by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}
}  // namespace

Rng::Rng() : Rng(Random::NextSeed()) {}

Rng::Rng(uint32_t seed) {
  uint64_t x = seed;
  const uint64_t a = SplitMix64(x), b = SplitMix64(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;  // the one state xoshiro cannot leave
}

uint32_t Rng::NextUInt32() {
  const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

uint32_t Rng::NextBelow(uint32_t bound) {
  if (bound == 0) return 0;
  // Lemire: multiply into 64 bits, reject the few low products that would bias the result.
  uint64_t m = static_cast<uint64_t>(NextUInt32()) * bound;
  auto low = static_cast<uint32_t>(m);
  if (low < bound) {
    // This is 2^32 mod bound, and the division is skipped when low is already large enough. For
    // bound 6 it is 4, so a raw draw of 0 (low 0) is redrawn.
    const uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
    while (low < threshold) {
      m = static_cast<uint64_t>(NextUInt32()) * bound;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<uint32_t>(m >> 32);
}

float Rng::NextFloatInclusive() {
  return static_cast<float>(static_cast<double>(NextUInt32() >> 8) / 16777215.0);
}

int Rng::Next() {
  return Next(0, std::numeric_limits<int>::max());
}
int Rng::Next(int maxExclusive) {
  return Next(0, maxExclusive);
}
int Rng::Next(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits because the span may exceed an int; Next(-3, 2) has span 5 and gives -3 to
  // 1.
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(NextBelow(span)));
}

double Rng::NextDouble() {
  // The first draw supplies the high bits; swapping the two would change the sequence for a given
  // seed.
  const uint64_t hi = NextUInt32() >> 5, lo = NextUInt32() >> 6;  // 27 + 26 = 53 bits
  return static_cast<double>((hi << 26) | lo) / 9007199254740992.0;
}

}  // namespace engine
