#pragma once
#include "engine/core/Component.h"

// One section page of the shop screen: it fills itself when the screen sets it up or refreshes it.
class IShopContents : public engine::Component {
 public:
  virtual void Init() {}
};
