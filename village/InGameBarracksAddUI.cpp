#include "village/InGameBarracksAddUI.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void InGameBarracksAddUI::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "InGameBarracksAddUI",
      [](engine::GameObject& root) {
        root.AddComponent<InGameBarracksAddUI>();
        if (engine::ui::RectTransform* rt = root.rectTransform()) rt->sizeDelta({1.6f, 0.6f});
        auto& plate = root.AddComponent<engine::ui::Image>();
        plate.color({0.98f, 0.85f, 0.35f, 0.9f});
      },
      true);
}
