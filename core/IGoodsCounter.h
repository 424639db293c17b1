#pragma once
#include "engine/system/Vector3.h"

namespace Kestovar {

// A currency counter that flying rewards can aim at in place of the top bar's (the counters placed in
// screens that cover the bar): where the icon lands, and a pause that holds the counter's text while
// the icon is on its way. An implementer is a component, so that a flight can tell when it is gone.
class IGoodsCounter {
 public:
  virtual ~IGoodsCounter() = default;
  virtual engine::Vector3 GetIconPos() const = 0;
  virtual void SetPause(bool pause) = 0;
};

}  // namespace Kestovar
