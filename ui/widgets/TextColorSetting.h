#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/system/Color.h"

// Gives the text on this object its colour from the registry by key.
class TextColorSetting : public engine::Component {
 public:
  std::string keyColor;

  void Start() override;
  void SetTextColor(engine::Color color);
};
