/*
 * Shows a number as the one large text of a popup. The template registered here creates that text
 * and hands it to the component, which is where Init later writes the count.
 */
#include "battle_screens/PopupSkipReward.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

void PopupSkipReward::Init(int count) {
  // A popup whose text was never wired up ignores the count.
  if (countText) countText->text(std::to_string(count));
}

void PopupSkipReward::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupSkipReward",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupSkipReward>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {700, 600};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        popup.countText =
            &Kestovar::SharedPopups::AddText(*parts.content, "CountText", {0, 0}, {400, 120}, 70);
      },
      true);
}
