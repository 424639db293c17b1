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
};

}  // namespace engine::ui
