#include "engine/system/Parse.h"

#include <charconv>
#include <limits>
#include <string>

#include "engine/system/Strings.h"

namespace engine {

namespace {

template <class T>
bool ParseInteger(std::string_view s, T& out) {
  s = Trim(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  // Accumulate toward the negative side, which holds one more value than the positive.
  T v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    const T digit = static_cast<T>(c - '0');
    if (v < (std::numeric_limits<T>::min() + digit) / 10) return false;
    v = static_cast<T>(v * 10 - digit);
  }
  if (!negative) {
    if (v == std::numeric_limits<T>::min()) return false;
    v = static_cast<T>(-v);
  }
  out = v;
  return true;
}

// Checks the invariant real syntax: digits with an optional "." part (at least one digit in all) and an
// optional exponent. Returns the decimal exponent of the leading digit, for telling underflow from overflow.
bool CheckReal(std::string_view s, long& magnitude) {
  std::size_t i = 0;
  long leading = 0;  // digits before the point, after leading zeros
  bool anyDigit = false, nonZeroSeen = false;
  long zerosAfterPoint = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    anyDigit = true;
    if (s[i] != '0') nonZeroSeen = true;
    if (nonZeroSeen) ++leading;
    ++i;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      anyDigit = true;
      if (!nonZeroSeen) {
        if (s[i] == '0')
          ++zerosAfterPoint;
        else
          nonZeroSeen = true;
      }
      ++i;
    }
  }
  if (!anyDigit) return false;
  long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool negExp = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negExp = s[i++] == '-';
    if (i == s.size()) return false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
      ++i;
    }
    if (negExp) exponent = -exponent;
  }
  if (i != s.size()) return false;
  magnitude = (leading > 0 ? leading : -zerosAfterPoint) + exponent;
  return true;
}

template <class T>
bool ParseReal(std::string_view s, T& out) {
  s = Trim(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  long magnitude = 0;
  if (!CheckReal(s, magnitude)) return false;
  T v{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    if (magnitude > 0) return false;  // too large for the type
    v = 0;                            // too small: it is zero
  } else if (ec != std::errc() || end != s.data() + s.size()) {
    return false;
  }
  out = negative ? -v : v;
  return true;
}

}  // namespace

bool Parse::TryInt(std::string_view s, int32_t& out) {
  return ParseInteger(s, out);
}
bool Parse::TryLong(std::string_view s, int64_t& out) {
  return ParseInteger(s, out);
}
bool Parse::TryFloat(std::string_view s, float& out) {
  return ParseReal(s, out);
}
bool Parse::TryDouble(std::string_view s, double& out) {
  return ParseReal(s, out);
}

}  // namespace engine
