#include "screens/PopupDimFadeInOut.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/popups/PopupTemplateBuilder.h"

void PopupDimFadeInOut::Init(std::function<void()> showAfter, bool autoHide_) {
  onShowAfter = std::move(showAfter);
  uiHide = std::move(OnUIHide);
  OnUIHide = nullptr;
  autoHide = autoHide_;
  // A cached fade still shown from its last opening shows no more: its new action runs now.
  if (showPhase() == ShowPhase::Shown) RunShowAfter();
}

void PopupDimFadeInOut::OnShowAfter() {
  UIBase::OnShowAfter();
  RunShowAfter();
}

void PopupDimFadeInOut::RunShowAfter() {
  InvokeOnce(onShowAfter);
  if (autoHide) Hide();
}

void PopupDimFadeInOut::OnHideAfter() {
  // Not cleared: the next Init replaces it.
  if (uiHide) {
    auto run = uiHide;
    run();
  }
  UIBase::OnHideAfter();
}

void PopupDimFadeInOut::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupDimFadeInOut",
      [](engine::GameObject& root) {
        auto& fade = root.AddComponent<PopupDimFadeInOut>();
        Kestovar::PopupTemplateBuilder::BuildScreen(root, fade, Kestovar::UIBaseType::Popup);
        // The dim covers the screen and takes every tap while the fade is up.
        auto dim = engine::GameObject::CreateUI("Dim", &root.transform());
        if (engine::ui::RectTransform* rt = dim->rectTransform()) {
          rt->anchorMin({0, 0});
          rt->anchorMax({1, 1});
          rt->sizeDelta({0, 0});
        }
        dim->AddComponent<engine::ui::Image>().color({0, 0, 0, 1});
      },
      true);
}
