/*
 * Splits, joins and trims byte strings and measures UTF-8 text. The counting functions walk the
 * text with Step, which moves on by at least one byte whatever it meets, so their loops end on
 * malformed input too. Trim and Utf8Prefix return views into the caller's text, which must outlive
 * them.
 */
#include "engine/system/Strings.h"

namespace engine {

namespace {
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Walks one code point; returns its byte length and whether it lies beyond the basic plane.
std::size_t Step(std::string_view s, std::size_t i, bool& astral) {
  astral = false;
  const auto b = static_cast<unsigned char>(s[i]);
  std::size_t len = 0;
  unsigned min = 0;
  unsigned cp = 0;
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0)
    len = 2, cp = b & 0x1F, min = 0x80;
  else if ((b & 0xF0) == 0xE0)
    len = 3, cp = b & 0x0F, min = 0x800;
  else if ((b & 0xF8) == 0xF0)
    len = 4, cp = b & 0x07, min = 0x10000;
  else
    return 1;
  // A sequence cut short by the end of the text counts its lead byte alone, and the walk resumes
  // at the next byte.
  if (i + len > s.size()) return 1;
  for (std::size_t k = 1; k < len; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 1;
    cp = (cp << 6) | (c & 0x3F);
  }
  // Refuses overlong forms, surrogates and values past the end of Unicode: C0 80 decodes to 0,
  // below min 0x80, so it counts as two single bytes.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 1;
  astral = cp >= 0x10000;
  return len;
}
}  // namespace

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      // The rest is a piece even when empty: "a," gives "a" and "", and an empty text gives one
      // empty piece.
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::string Join(std::string_view separator, const std::vector<std::string>& pieces) {
  std::string out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i) out += separator;
    out += pieces[i];
  }
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

int Utf16Length(std::string_view s) {
  int n = 0;
  for (std::size_t i = 0; i < s.size();) {
    bool astral = false;
    i += Step(s, i, astral);
    // F0 9F 98 80 (U+1F600) needs a surrogate pair, so it adds 2 here but 1 in CodePointCount.
    n += astral ? 2 : 1;
  }
  return n;
}

std::string_view Utf8Prefix(std::string_view s, int codePoints) {
  std::size_t i = 0;
  // A count of 0 or less gives an empty view.
  for (int n = 0; n < codePoints && i < s.size(); ++n) {
    bool astral = false;
    i += Step(s, i, astral);
  }
  return s.substr(0, i);
}

int CodePointCount(std::string_view s) {
  int n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) {
    bool astral = false;
    i += Step(s, i, astral);
  }
  return n;
}

}  // namespace engine
