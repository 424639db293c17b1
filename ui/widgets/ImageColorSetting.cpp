/*
 * Start looks the colour up once; UpdateColor can be called again to refresh it, and SetImageColor
 * writes it to the component that currentImageType names, doing nothing when that component is
 * absent.
 */
#include "ui/widgets/ImageColorSetting.h"

#include "core/Config.h"
#include "core/GameRoot.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

void ImageColorSetting::Start() {
  UpdateColor();
}

void ImageColorSetting::UpdateColor() {
  if (keyColor.empty()) return;
  GameRoot* root = GameRoot::Instance();
  const bool main = root && root->CurGameType == GameType::Main;
  // No root counts as outside the main game type, so event objects then keep their colour.
  if (!main && SetEventMode && !eventKeyColor.empty()) return;
  // Tested first, so that Instance is used only on a registry that exists.
  if (!Kestovar::Config::IsCreate()) return;
  SetImageColor(Kestovar::Config::Instance()->GetImageColor(keyColor));
}

void ImageColorSetting::SetImageColor(engine::Color color) {
  switch (currentImageType) {
    case ImageType::SpriteRenderer:
      if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color = color;
      break;
    case ImageType::Image:
      if (auto* image = GetComponent<engine::ui::Image>()) image->color(color);
      break;
    case ImageType::Renderer:
      if (auto* renderer = GetComponent<engine::Renderer>()) renderer->material()->SetColor("_Color", color);
      break;
    case ImageType::Unknown:
      break;
  }
}
