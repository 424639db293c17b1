#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/system/Bounds.h"

namespace engine {

class Material;

// Something drawn in the world, ordered by sorting layer, then sorting order.
class Renderer : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  // The index of sortingLayerName; an unknown name draws on "Default" and warns once for this
  // renderer (again only when it is given another unknown name), not every frame it is drawn.
  int sortingLayerID() const;

  std::shared_ptr<Material> sharedMaterial() const { return shared_; }
  void sharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own copy, made from the shared material on first access.
  std::shared_ptr<Material> material();
  void material(std::shared_ptr<Material> m);
  // The copy when it exists, else the shared one.
  std::shared_ptr<Material> renderingMaterial() const { return own_ ? own_ : shared_; }
  virtual Bounds bounds() const;

 private:
  std::shared_ptr<Material> shared_, own_;
  mutable std::string warnedLayer_;
};

}  // namespace engine
