#pragma once
#include <string_view>

namespace Kestovar {

// An address format for event screens: "{0}" receives an event stage number above 10000.
// Declared as `static constexpr UIEventPathAttribute uiEventPath{...};`.
struct UIEventPathAttribute {
  std::string_view Path;
};

}  // namespace Kestovar
