#include "screens/PopupDimFadeInOut.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "ui/popups/PopupTemplateBuilder.h"

void PopupDimFadeInOut::Init(std::function<void()> showAfter, bool autoHide) {
  showAfter_ = std::move(showAfter);
  autoHide_ = autoHide;
  // A fade that finished showing before it was given its action still runs it.
  if (showPhase() == ShowPhase::Shown) RunShowAfter();
}

void PopupDimFadeInOut::OnShowAfter() {
  UIBase::OnShowAfter();
  RunShowAfter();
}

void PopupDimFadeInOut::RunShowAfter() {
  if (!showAfter_) return;
  auto action = std::move(showAfter_);
  showAfter_ = {};
  action();
  if (autoHide_) Hide();
}

void PopupDimFadeInOut::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupDimFadeInOut",
      [](engine::GameObject& root) {
        auto& fade = root.AddComponent<PopupDimFadeInOut>();
        Kestovar::PopupTemplateBuilder::BuildScreen(root, fade, Kestovar::UIBaseType::Popup);
      },
      true);
}
