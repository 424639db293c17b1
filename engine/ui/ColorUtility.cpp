/*
 * Converts between colours and their web notation. Parsing accepts a known name or # with 3, 4, 6
 * or 8 hex digits; formatting gives upper-case digits without the #, so it must be put in front
 * before parsing the result again.
 */
#include "engine/ui/ColorUtility.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine::ui {
namespace {

struct NamedColor {
  // Stored in lower case; the comparison ignores ASCII case.
  std::string_view name;
  uint32_t rgb;
};
// The names texts may use in colour tags, with their usual web values.
constexpr std::array<NamedColor, 13> kNames{{
    {"black", 0x000000}, {"blue", 0x0000FF}, {"cyan", 0x00FFFF}, {"gray", 0x808080},
    {"grey", 0x808080}, {"green", 0x008000}, {"lime", 0x00FF00}, {"magenta", 0xFF00FF},
    {"orange", 0xFFA500}, {"purple", 0x800080}, {"red", 0xFF0000}, {"white", 0xFFFFFF},
    {"yellow", 0xFFFF00},
}};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Channel to byte: x 255, half to even, clamped.
int ToByte(float channel) {
  // NaN fails the comparison and gives 0, as negative infinity does; positive infinity gives 255.
  if (!std::isfinite(channel)) return channel > 0 ? 255 : 0;
  double v = std::nearbyint(static_cast<double>(channel) * 255.0);
  return static_cast<int>(std::clamp(v, 0.0, 255.0));
}

void AppendHex(std::string& out, int byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += kDigits[(byte >> 4) & 0xF];
  out += kDigits[byte & 0xF];
}

}  // namespace

// On failure the colour is left untouched, because it is assigned only after the whole text has
// passed.
bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
  if (text.empty()) return false;
  if (text[0] != '#') {
    for (const auto& named : kNames) {
      if (EqualsIgnoreCase(named.name, text)) {
        color = Color{((named.rgb >> 16) & 0xFF) / 255.0f, ((named.rgb >> 8) & 0xFF) / 255.0f,
                      (named.rgb & 0xFF) / 255.0f, 1.0f};
        return true;
      }
    }
    return false;
  }
  std::string_view digits = text.substr(1);
  int values[8];
  // The bound of 8 protects the array; longer input is turned down by the length checks below.
  for (size_t i = 0; i < digits.size() && i < 8; ++i) {
    values[i] = HexDigit(digits[i]);
    if (values[i] < 0) return false;
  }
  // Alpha stays 1 when the text has no alpha digits.
  float channels[4] = {0, 0, 0, 1};
  if (digits.size() == 3 || digits.size() == 4) {
    // Times 17 doubles the digit: 8 becomes 136, the same as 88 in hex, and F becomes 255.
    for (size_t i = 0; i < digits.size(); ++i) channels[i] = (values[i] * 17) / 255.0f;
  } else if (digits.size() == 6 || digits.size() == 8) {
    for (size_t i = 0; i < digits.size() / 2; ++i)
      channels[i] = (values[2 * i] * 16 + values[2 * i + 1]) / 255.0f;
  } else {
    return false;
  }
  color = Color{channels[0], channels[1], channels[2], channels[3]};
  return true;
}

std::string ColorUtility::ToHtmlStringRGB(Color color) {
  std::string out;
  AppendHex(out, ToByte(color.r));
  AppendHex(out, ToByte(color.g));
  AppendHex(out, ToByte(color.b));
  return out;
}

// Alpha comes last, the order the parser reads.
std::string ColorUtility::ToHtmlStringRGBA(Color color) {
  std::string out = ToHtmlStringRGB(color);
  AppendHex(out, ToByte(color.a));
  return out;
}

}  // namespace engine::ui
