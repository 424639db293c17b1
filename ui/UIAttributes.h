#pragma once
#include "ui/FloatingDepthAttribute.h"
#include "ui/UIEventPathAttribute.h"
#include "ui/UIPathAttribute.h"

namespace Kestovar {

// Reads the class attributes a screen or widget class declares as static members. A class without
// one gets null (or depth 0), which the screen manager reports or ignores as the case may be.
// A derived class that declares nothing of its own answers with its base's attributes.
template <class T>
struct UIAttributes {
  static const UIPathAttribute* Path() {
    if constexpr (requires { T::uiPath; })
      return &T::uiPath;
    else
      return nullptr;
  }
  static const UIEventPathAttribute* EventPath() {
    if constexpr (requires { T::uiEventPath; })
      return &T::uiEventPath;
    else
      return nullptr;
  }
  static int FloatingDepth() {
    if constexpr (requires { T::floatingDepth; })
      return T::floatingDepth.depth;
    else
      return 0;
  }
};

}  // namespace Kestovar
