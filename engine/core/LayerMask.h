#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Object layers 0 to 31: 0 "Default", 5 "UI", 8 "SnapShot".
struct LayerMask {
  static int NameToLayer(std::string_view name);  // -1 when unknown
  static std::string LayerToName(int layer);      // "" when unnamed
  static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
