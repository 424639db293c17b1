#include "battle_screens/PopupFireDim.h"

#include <string>
#include <utility>

#include "data/tables/generated/BattleStageData.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "ui/popups/PopupTemplateBuilder.h"

void PopupFireDim::Init(std::shared_ptr<Kestovar::BattleStageData> row) {
  stageData = std::move(row);
  // Nothing flies yet: the dim would only stand over the village.
  Hide();
}

void PopupFireDim::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupFireDim",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupFireDim>();
        Kestovar::PopupTemplateBuilder::BuildScreen(root, popup, Kestovar::UIBaseType::Popup, false);
      },
      true);
}
