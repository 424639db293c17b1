#pragma once
#include <string_view>

namespace Kestovar {

// What the content check asks of the picture font that draws sprite glyphs. The check runs where
// no window is open (and the tables know nothing of fonts), so whoever runs it supplies the font:
// `--validate-content` the installed one, tests a stand-in.
class GlyphFont {
 public:
  virtual ~GlyphFont() = default;
  // Whether the glyph draws as one picture of the font.
  virtual bool CanDraw(std::string_view glyph) const = 0;
};

}  // namespace Kestovar
