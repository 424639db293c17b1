/*
 * Colours the text on its own object at start, by key.
 */
#include "ui/widgets/TextColorSetting.h"

#include "core/Config.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void TextColorSetting::Start() {
  // Without a key or a created Config the text keeps its colour.
  if (keyColor.empty() || !Kestovar::Config::IsCreate()) return;
  SetTextColor(Kestovar::Config::Instance()->GetTextColor(keyColor));
}

void TextColorSetting::SetTextColor(engine::Color color) {
  if (auto* label = GetComponent<engine::ui::Text>()) label->color(color);
}
