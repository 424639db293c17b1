#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// Invariant number parsing that never throws. Surrounding white space and a sign are accepted; anything
// else (group separators, hex, "NaN", "Infinity", trailing text, overflow) fails and leaves the output alone.
struct Parse {
  static bool TryInt(std::string_view, int32_t&);
  static bool TryLong(std::string_view, int64_t&);
  static bool TryFloat(std::string_view, float&);
  static bool TryDouble(std::string_view, double&);
};

}  // namespace engine
