#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/Color.h"

namespace engine::ui {

// The markup of texts: colour, bold, italic and size tags. Unknown or unbalanced tags are
// ordinary characters, so a stray "<" never swallows the rest of a line.
struct RichText {
  struct Run {
    std::string text;
    Color color;
    bool bold = false, italic = false;
    int size = 0;
  };
  // Splits markup into runs of one style; neighbouring runs always differ in style.
  static std::vector<Run> Parse(std::string_view markup, Color baseColor, int baseSize);
  // The visible characters only.
  static std::string Strip(std::string_view markup);
  // The first `count` visible characters (code points) of the markup. Tags met on the way are
  // kept whole and the ones still open are closed, so the result is balanced markup.
  static std::string Prefix(std::string_view markup, int count);
};

}  // namespace engine::ui
