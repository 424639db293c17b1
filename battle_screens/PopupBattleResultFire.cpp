#include "battle_screens/PopupBattleResultFire.h"

#include <string>
#include <utility>

#include "battle_screens/PageBattle.h"
#include "core/GameRoot.h"
#include "data/tables/generated/BattleStageData.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

void PopupBattleResultFire::Awake() {
  UIBase::Awake();
  engine::Ref<PopupBattleResultFire> self(this);
  if (okBtn)
    okBtn->onClick.AddListener([self] {
      if (self) self->OnClickClose();
    });
}

void PopupBattleResultFire::Init(std::shared_ptr<Kestovar::BattleStageData> row) {
  stageData = std::move(row);
}

void PopupBattleResultFire::OnClickClose() {
  Hide();
  GameRoot* root = GameRoot::Instance();
  if (PageBattle* page = root ? root->UISystem().GetUI<PageBattle>() : nullptr) page->Hide();
}

void PopupBattleResultFire::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupBattleResultFire",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& popup = root.AddComponent<PopupBattleResultFire>();
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, {});
        engine::ui::Text* label = nullptr;
        popup.okBtn = &SharedPopups::AddButton(*parts.content, "OkBtn", {0, -380}, {320, 110}, &label);
        if (label) label->text(SharedPopups::Text("str_confirm"));
      },
      true);
}
