#pragma once
#include <memory>
#include <string>

#include "engine/system/Color.h"
#include "engine/system/Rect.h"
#include "engine/system/Vector2.h"
#include "engine/system/Vector4.h"

namespace engine {

class Texture2D;

// A sprite is a key with a pixel size and a display colour (no art ships); snapshot sprites
// carry the texture they were made from.
struct Sprite {
  std::string name;
  Rect rect;                       // pixels
  Vector2 pivot{0.5f, 0.5f};       // fraction of the rect
  float pixelsPerUnit = 100;
  Vector4 border;
  Color color = Color::white;
  std::string shape;               // the stand-in shape the window draws ("" = rectangle)
  std::string label;               // what the window writes on it instead of the name, when set
  std::shared_ptr<Texture2D> texture;

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot01,
                                        float pixelsPerUnit = 100);
  // World size at scale 1 (pixels / pixels per unit).
  Vector2 worldSize() const;
};

}  // namespace engine
