#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Color.h"
#include "engine/system/Rect.h"
#include "engine/system/Vector2.h"

namespace engine {

// One thing to draw, in screen pixels. The UI toolkit fills the text and fill details.
struct DrawItem {
  enum Kind { Quad, Label };
  Kind kind = Quad;
  std::array<Vector2, 4> corners{};  // lower left, upper left, upper right, lower right
  Color color = Color::white;
  std::string spriteName;
  float fill = 1;
  std::string text;
  int fontSize = 0;
  std::optional<Rect> clip;
  int sortingLayer = 0, sortingOrder = 0;
};
// In drawing order.
using DrawList = std::vector<DrawItem>;

}  // namespace engine
