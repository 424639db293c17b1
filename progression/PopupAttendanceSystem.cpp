#include "progression/PopupAttendanceSystem.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "ui/popups/PopupTemplateBuilder.h"

void PopupAttendanceSystem::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupAttendanceSystem",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupAttendanceSystem>();
        Kestovar::PopupTemplateBuilder::Build(root, popup, {});
      },
      true);
}
