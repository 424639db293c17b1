/*
 * Shows the size of a treasure hunt and starts the hunt when the player confirms. RegisterAssets
 * builds the template and sets the references that the other methods use; Awake connects the
 * button, and Init writes the count from the game's definitions. A click goes to the farm state of
 * the current stage and then closes the popup.
 */
#include "village/PopupTreasureHunt.h"

#include <string>

#include "core/Config.h"
#include "data/player/FarmData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/system/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;

void PopupTreasureHunt::Awake() {
  UIBase::Awake();
  // The listener holds a Ref and looks it up at each click, so a click after the popup is gone
  // does nothing.
  engine::Ref<PopupTreasureHunt> self(this);
  if (engine::ui::Button* button = startBtn.get())
    button->onClick.AddListener([self] {
      if (PopupTreasureHunt* popup = self.get()) popup->OnClickStartBtn();
    });
}

void PopupTreasureHunt::Init() {
  // A defined value of 5 reads "x5".
  if (engine::ui::Text* text = countText.get())
    text->text(engine::Format("x{0}", PlayerContext::Define("farm_treasure_unit_value")));
}

void PopupTreasureHunt::OnClickStartBtn() {
  // Without a stage or its farm state no hunt starts, yet the popup still closes.
  if (StageData* stage = PlayerContext::Stage(); stage && stage->FarmState)
    stage->FarmState->StartTreasureHunt();
  Hide();
}

void PopupTreasureHunt::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupTreasureHunt",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& popup = root.AddComponent<PopupTreasureHunt>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {700, 520};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& content = *parts.content;
        auto& icon = SharedPopups::AddImage(content, "Farmer", {-60, 60}, {96, 128});
        // The template can be built before a Config exists; the image then goes without this
        // sprite.
        if (Kestovar::Config* config = Kestovar::Config::Instance())
          icon.sprite(config->GetUnitBodyImg("Unit_W_Miner_01"));
        popup.countText = &SharedPopups::AddText(content, "CountText", {60, 60}, {160, 60}, 40);
        engine::ui::Text* label = nullptr;
        auto& start = SharedPopups::AddButton(content, "StartBtn", {0, -150}, {300, 90}, &label);
        if (label) label->text(SharedPopups::Text("str_confirm"));
        popup.startBtn = &start;
      },
      true);
}
