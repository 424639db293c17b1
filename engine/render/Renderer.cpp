/*
 * Decides which material a drawn component uses, a shared one or a private copy made on demand,
 * and turns its sorting layer name into an index.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/ui/SortingLayer.h"

namespace engine {

void Renderer::sharedMaterial(std::shared_ptr<Material> m) {
  shared_ = std::move(m);
  // Dropping the copy lets the new shared material show; the next material() call clones it
  // afresh.
  own_.reset();
}

std::shared_ptr<Material> Renderer::material() {
  if (!own_) own_ = shared_ ? std::make_shared<Material>(*shared_) : std::make_shared<Material>("Default");
  return own_;
}

void Renderer::material(std::shared_ptr<Material> m) { own_ = std::move(m); }

int Renderer::sortingLayerID() const {
  if (ui::SortingLayer::IsKnown(sortingLayerName)) return ui::SortingLayer::NameToID(sortingLayerName);
  if (warnedLayer_ == sortingLayerName) return 0;
  warnedLayer_ = sortingLayerName;
  return ui::SortingLayer::NameToID(sortingLayerName);  // "Default", with the warning
}

Bounds Renderer::bounds() const { return Bounds(transform().position(), Vector3::zero()); }

}  // namespace engine
