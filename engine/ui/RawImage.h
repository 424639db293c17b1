/*
 * Adds a shared texture and a UV rectangle, by default 0 to 1, to Graphic.
 */
#pragma once
#include <memory>

#include "engine/system/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture2D> texture;
  Rect uvRect{0, 0, 1, 1};
};

}  // namespace engine::ui
