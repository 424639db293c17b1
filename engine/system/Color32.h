/*
 * Holds a colour as four one-byte channels that start at zero, and compares two colours channel by
 * channel.
 */
#pragma once
#include <cstdint>

namespace engine {

// A colour in bytes.
struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
      : r(r_), g(g_), b(b_), a(a_) {}
  friend constexpr bool operator==(Color32, Color32) = default;
};

}  // namespace engine
