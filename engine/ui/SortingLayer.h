#pragma once
#include <string>
#include <string_view>

namespace engine::ui {

// The sorting layers in drawing order: "Default", "InGame", "Page", "Popup", "Top".
// A layer's id and its value are both its index in that order.
struct SortingLayer {
  static int NameToID(std::string_view name);              // unknown: 0 ("Default"), with a warning
  static int GetLayerValueFromName(std::string_view name); // the same index
  static bool IsKnown(std::string_view name);
  static const std::string& IDToName(int id);              // out of range: "Default"
  static int layerCount();
};

}  // namespace engine::ui
