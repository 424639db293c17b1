#include "screens/PageIntroFirst.h"

#include "core/Config.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupTemplateBuilder.h"

namespace {

void AddLabel(engine::GameObject& parent, const char* name, const char* words, int size, engine::Vector2 at) {
  auto label = engine::GameObject::CreateUI(name, &parent.transform());
  if (engine::ui::RectTransform* rt = label->rectTransform()) {
    rt->anchorMin({0.5f, 0.5f});
    rt->anchorMax({0.5f, 0.5f});
    rt->anchoredPosition(at);
    rt->sizeDelta({1000, static_cast<float>(size) * 2});
  }
  auto& text = label->AddComponent<engine::ui::Text>();
  text.text(words);
  text.fontSize(size);
  text.alignment = engine::ui::TextAnchor::MiddleCenter;
  text.raycastTarget = false;
}

}  // namespace

void PageIntroFirst::OnHideBefore() {
  if (onCloseEvent) onCloseEvent();
}

void PageIntroFirst::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PageIntroFirst",
      [](engine::GameObject& root) {
        auto& page = root.AddComponent<PageIntroFirst>();
        Kestovar::PopupTemplateBuilder::BuildScreen(root, page, Kestovar::UIBaseType::Page);
        // One tap anywhere ends the intro: the whole screen is the button's surface.
        auto skip = engine::GameObject::CreateUI("Skip", &root.transform());
        if (engine::ui::RectTransform* rt = skip->rectTransform()) {
          rt->anchorMin({0.5f, 0.5f});
          rt->anchorMax({0.5f, 0.5f});
          rt->sizeDelta({1080, 1920});
        }
        skip->AddComponent<engine::ui::Image>().color({0.12f, 0.16f, 0.22f, 1});
        auto& button = skip->AddComponent<engine::ui::Button>();
        page.closeBtn = engine::Ref<engine::ui::Button>(&button);
        // The registry is loaded before the intro opens; without it the page shows its title alone.
        Kestovar::Config* config = Kestovar::Config::Instance();
        if (auto sprite = config ? config->GetEmblemImg("Emblem_Game") : nullptr) {
          auto mark = engine::GameObject::CreateUI("Emblem", &skip->transform());
          if (engine::ui::RectTransform* rt = mark->rectTransform()) {
            rt->anchorMin({0.5f, 0.5f});
            rt->anchorMax({0.5f, 0.5f});
            rt->anchoredPosition({0, 520});
            rt->sizeDelta({360, 360});
          }
          auto& image = mark->AddComponent<engine::ui::Image>();
          image.sprite(sprite);
          image.raycastTarget = false;
          page.emblem = engine::Ref<engine::ui::Image>(&image);
        }
        AddLabel(*skip, "Title", "Yuvantra", 120, {0, 160});
        AddLabel(*skip, "TapToStart", "Tap to start", 56, {0, -160});
      },
      true);
}
