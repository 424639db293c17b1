#pragma once
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "ui/popups/PopupTemplateBuilder.h"

// The frame the village's panels share until their contents come: the standard popup frame at the
// class's address, closed by its cross or the backdrop.
namespace Kestovar::VillagePopupTemplate {

template <class T>
void Register(engine::AssetCatalog& catalog, const std::string& name) {
  catalog.RegisterTemplate(
      std::string(T::uiPath.Path), name,
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<T>();
        PopupTemplateBuilder::Build(root, popup, {});
      },
      true);
}

}  // namespace Kestovar::VillagePopupTemplate
