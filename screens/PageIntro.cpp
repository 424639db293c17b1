#include "screens/PageIntro.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/popups/PopupTemplateBuilder.h"

void PageIntro::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PageIntro",
      [](engine::GameObject& root) {
        auto& page = root.AddComponent<PageIntro>();
        Kestovar::PopupTemplateBuilder::BuildScreen(root, page, Kestovar::UIBaseType::Page);
        // One tap anywhere ends the intro: the whole screen is the end button.
        auto end = engine::GameObject::CreateUI("EndBtn", &root.transform());
        if (engine::ui::RectTransform* rt = end->rectTransform()) {
          rt->anchorMin({0.5f, 0.5f});
          rt->anchorMax({0.5f, 0.5f});
          rt->sizeDelta({1080, 1920});
        }
        end->AddComponent<engine::ui::Image>().color({0.1f, 0.12f, 0.18f, 1});
        page.closeBtn = engine::Ref<engine::ui::Button>(&end->AddComponent<engine::ui::Button>());
      },
      true);
}
