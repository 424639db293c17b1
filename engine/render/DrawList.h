#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Color.h"
#include "engine/system/Rect.h"
#include "engine/system/Vector2.h"
#include "engine/ui/GraphicTypes.h"
#include "engine/ui/RichText.h"

namespace engine {

// One thing to draw, in screen pixels (origin lower left). Corners run lower left, upper left,
// upper right, lower right, as GetWorldCorners gives them.
struct DrawItem {
  enum Kind { Quad, Label } kind = Quad;
  std::array<Vector2, 4> corners{};
  Color color{1, 1, 1, 1};                 // canvas-group alpha already applied
  std::string spriteName;                  // empty: a plain coloured shape
  std::string spriteShape;                 // the sprite's stand-in shape ("" = rectangle)
  std::string spriteLabel;                 // written inside instead of the name when set
  std::string spriteGlyph;                 // the sprite's picture, drawn instead of its shape ("" = none)
  bool spritePlate = false;                // with a picture: `color` drawn as a rounded plate behind it
  Color glyphTint{1, 1, 1, 1};             // the graphic's own colour (alpha applied): tints the picture
  bool flipX = false, flipY = false;       // sprite renderers: the picture mirrored
  float fill = 1;                          // filled images: the drawn fraction
  ui::FillMethod fillMethod = ui::FillMethod::Horizontal;
  std::vector<ui::RichText::Run> runs;     // labels: the styled pieces of the text
  int fontSize = 0;
  ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter;
  std::optional<Rect> clip;                // masks: draw only inside this screen rectangle
  int sortingLayer = 0, sortingOrder = 0;  // of the canvas or renderer it comes from
  std::string objectName;                  // what drew it, for tests and the window's labels
};
using DrawList = std::vector<DrawItem>;    // in drawing order

}  // namespace engine
