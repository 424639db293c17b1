#include "battle_screens/PopupBattleInfo.h"

#include <string>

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

void PopupBattleInfo::Awake() {
  UIBase::Awake();
  engine::Ref<PopupBattleInfo> self(this);
  if (startBtn)
    startBtn->onClick.AddListener([self] {
      if (self) self->OnClickStart();
    });
}

void PopupBattleInfo::OnClickStart() {
  GameRoot* root = GameRoot::Instance();
  if (!root || !tableData) return;
  const int num = tableData->stage_num();
  const int sub = tableData->stage_sub();
  Hide();
  root->UISystem().OpenUI<PageBattle>([num, sub](PageBattle& page) { page.Set(num, sub, false); });
}

void PopupBattleInfo::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupBattleInfo",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& popup = root.AddComponent<PopupBattleInfo>();
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, {});
        engine::ui::Text* label = nullptr;
        popup.startBtn = &SharedPopups::AddButton(*parts.content, "StartBtn", {0, -380}, {320, 110}, &label);
        if (label) label->text(SharedPopups::Text("str_battle_popup_fight"));
      },
      true);
}
