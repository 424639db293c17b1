#include "battle_screens/PopupBattleResult.h"

#include <string>

#include "battle_screens/PageBattle.h"
#include "core/GameRoot.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

void PopupBattleResult::Awake() {
  UIBase::Awake();
  engine::Ref<PopupBattleResult> self(this);
  if (okBtn)
    okBtn->onClick.AddListener([self] {
      if (self) self->OnClickClose();
    });
}

void PopupBattleResult::Init(bool _playerWin, int _stageNum, int _stageSub, const std::vector<int32_t>&,
                             const std::vector<int32_t>&, const std::vector<int32_t>&, bool,
                             bool _subjugation) {
  playerWin = _playerWin;
  stageNum = _stageNum;
  stageSub = _stageSub;
  subjugation = _subjugation;
  loseShortCutType = -1;
}

void PopupBattleResult::CheckLoseTip(int, bool, bool, bool) {}

void PopupBattleResult::OnClickClose() {
  Hide();
  GameRoot* root = GameRoot::Instance();
  if (PageBattle* page = root ? root->UISystem().GetUI<PageBattle>() : nullptr) page->Hide();
}

void PopupBattleResult::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupBattleResult",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& popup = root.AddComponent<PopupBattleResult>();
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, {});
        engine::ui::Text* label = nullptr;
        popup.okBtn = &SharedPopups::AddButton(*parts.content, "OkBtn", {0, -380}, {320, 110}, &label);
        if (label) label->text(SharedPopups::Text("str_confirm"));
      },
      true);
}
