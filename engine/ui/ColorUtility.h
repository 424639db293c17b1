#pragma once
#include <string>
#include <string_view>

#include "engine/system/Color.h"

namespace engine::ui {

struct ColorUtility {
  // "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name; `color` is left alone on failure.
  static bool TryParseHtmlString(std::string_view text, Color& color);
  static std::string ToHtmlStringRGB(Color color);   // six upper-case digits, no '#'
  static std::string ToHtmlStringRGBA(Color color);  // eight upper-case digits, no '#'
};

}  // namespace engine::ui
