#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/system/Color.h"

namespace engine {
class Material;
}

namespace engine::ui {

class Canvas;

// Anything drawn on a canvas. Raycasts hit it by its rectangle, whatever its alpha.
class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void color(Color c) { color_ = c; }
  bool raycastTarget = true;
  std::shared_ptr<Material> material;
  float hueShift = 0;   // degrees; applied by renderers that can
  Canvas* canvas() const;   // the nearest enabled canvas on this object or above

  // Fills the kind-specific part of this graphic's draw item (corners, colour and sorting are
  // set by the caller). False: nothing to draw this frame.
  virtual bool FillDrawItem(DrawItem& item) const;

  // Set by a toggle for its check mark: the graphic is not drawn while hidden.
  void hiddenByToggle(bool hidden) { hiddenByToggle_ = hidden; }
  bool hiddenByToggle() const { return hiddenByToggle_; }

 private:
  Color color_{1, 1, 1, 1};
  bool hiddenByToggle_ = false;
};

}  // namespace engine::ui
