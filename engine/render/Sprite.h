#pragma once
#include <memory>
#include <string>

#include "engine/system/Color.h"
#include "engine/system/Rect.h"
#include "engine/system/Vector2.h"
#include "engine/system/Vector4.h"

namespace engine {

class Texture2D;

// A sprite is a key with a pixel size and a display colour. The game ships no drawn art: a sprite
// may name a colour picture of the picture font (`glyph`), which the window draws fitted in its
// rectangle; without one, or when the font cannot draw it, the window draws its coloured shape.
// Snapshot sprites carry the texture they were made from.
struct Sprite {
  std::string name;
  Rect rect;                       // pixels
  Vector2 pivot{0.5f, 0.5f};       // fraction of the rect
  float pixelsPerUnit = 100;
  Vector4 border;
  Color color = Color::white;
  std::string shape;               // the stand-in shape the window draws ("" = rectangle)
  std::string label;               // what the window writes on it instead of the name, when set
  std::string glyph;               // one picture (an emoji sequence) drawn instead of the shape, or ""
  bool plate = false;              // with a glyph: the colour drawn as a rounded plate behind it
  std::shared_ptr<Texture2D> texture;

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot01,
                                        float pixelsPerUnit = 100);
  // World size at scale 1 (pixels / pixels per unit).
  Vector2 worldSize() const;
};

}  // namespace engine
