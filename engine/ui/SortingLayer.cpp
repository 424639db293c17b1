/*
 * Maps sorting layer names to ids and back through one fixed table, where a name's position is its
 * id.
 */
#include "engine/ui/SortingLayer.h"

#include <array>

#include "engine/platform/Debug.h"

namespace engine::ui {
namespace {
// The order matters: a name inserted in the middle shifts the ids of those after it. "Default" has
// to stay first, because index 0 is the fallback for unknown names and for ids out of range.
const std::array<std::string, 5> kLayers{"Default", "InGame", "Page", "Popup", "Top"};

int IndexOf(std::string_view name) {
  for (size_t i = 0; i < kLayers.size(); ++i)
    if (kLayers[i] == name) return static_cast<int>(i);
  return -1;
}
}  // namespace

int SortingLayer::NameToID(std::string_view name) {
  int index = IndexOf(name);
  if (index >= 0) return index;
  Debug::LogWarning("Unknown sorting layer \"" + std::string(name) + "\", using \"Default\"");
  return 0;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) { return NameToID(name); }

bool SortingLayer::IsKnown(std::string_view name) { return IndexOf(name) >= 0; }

const std::string& SortingLayer::IDToName(int id) {
  if (id < 0 || id >= static_cast<int>(kLayers.size())) return kLayers[0];
  return kLayers[static_cast<size_t>(id)];
}

int SortingLayer::layerCount() { return static_cast<int>(kLayers.size()); }

}  // namespace engine::ui
