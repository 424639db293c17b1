#include "screens/PageFever.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

void PageFever::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PageFever",
      [](engine::GameObject& root) {
        auto& page = root.AddComponent<PageFever>();
        Kestovar::PopupTemplateBuilder::BuildScreen(root, page, Kestovar::UIBaseType::Page);
        // The drop zone where the dragged dust is collected.
        Kestovar::SharedPopups::AddImage(root, "CollectorRect", {0, -500}, {320, 320},
                                         {1, 0.85f, 0.3f, 0.5f});
      },
      true);
}
