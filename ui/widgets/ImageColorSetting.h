#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/system/Color.h"

// Gives the image, sprite or material on this object its colour from the registry by key.
class ImageColorSetting : public engine::Component {
 public:
  enum class ImageType : int { Unknown = 0, SpriteRenderer = 1, Image = 2, Renderer = 3 };

  ImageType currentImageType = ImageType::Unknown;
  // With event keys: outside the main game type the template's colour stays.
  bool SetEventMode = false;
  std::string keyColor;
  std::vector<std::string> eventKeyColor;

  void Start() override;
  void UpdateColor();
  void SetImageColor(engine::Color color);
};
