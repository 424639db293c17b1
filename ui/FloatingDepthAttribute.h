#pragma once

namespace Kestovar {

// Drawing depth of a world-widget class: containers of classes with a depth above 0 stay at the end
// of the world canvas in ascending depth. Declared as `static constexpr FloatingDepthAttribute
// floatingDepth{n};`.
struct FloatingDepthAttribute {
  int depth = 0;
};

}  // namespace Kestovar
