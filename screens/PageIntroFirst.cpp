#include "screens/PageIntroFirst.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/PopupTemplateBuilder.h"

void PageIntroFirst::OnHideBefore() {
  if (onCloseEvent) onCloseEvent();
}

void PageIntroFirst::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PageIntroFirst",
      [](engine::GameObject& root) {
        auto& page = root.AddComponent<PageIntroFirst>();
        Kestovar::PopupTemplateBuilder::BuildScreen(root, page, Kestovar::UIBaseType::Page);
        // One tap anywhere ends the intro.
        auto skip = engine::GameObject::CreateUI("Skip", &root.transform());
        auto& button = skip->AddComponent<engine::ui::Button>();
        page.closeBtn = engine::Ref<engine::ui::Button>(&button);
      },
      true);
}
