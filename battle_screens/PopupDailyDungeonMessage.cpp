#include "battle_screens/PopupDailyDungeonMessage.h"

#include <memory>
#include <string>

#include "core/GameRoot.h"
#include "data/player/DungeonData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/KvMaxProp.h"
#include "platform/PluginSystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

void PopupDailyDungeonMessage::Awake() {
  UIBase::Awake();
  engine::Ref<PopupDailyDungeonMessage> self(this);
  if (yesBtn)
    yesBtn->onClick.AddListener([self] {
      if (self) self->OnClickYes();
    });
  if (noBtn)
    noBtn->onClick.AddListener([self] {
      if (self) self->Hide();
    });
}

void PopupDailyDungeonMessage::OnClickYes() {
  GameRoot* root = GameRoot::Instance();
  ::PluginSystem* plugins = root ? root->Find<::PluginSystem>() : nullptr;
  if (!plugins) return;
  if (yesBtn) yesBtn->interactable(false);
  engine::Ref<PopupDailyDungeonMessage> self(this);
  plugins->ADProp().ShowRewardAD(KvMaxProp::AdRewardType::DailyDungeon, [self](bool ok) {
    PopupDailyDungeonMessage* popup = self.get();
    if (!popup) return;
    if (popup->yesBtn) popup->yesBtn->interactable(true);
    if (ok) popup->OnRewarded();
  });
}

void PopupDailyDungeonMessage::OnRewarded() {
  IUserDataMode* mode = Kestovar::PlayerContext::Mode();
  if (mode && mode->DungeonData()) mode->DungeonData()->AddRemainTime();
  Kestovar::PlayerContext::RequestSave();
  std::function<void()> action = std::move(onYes);
  onYes = nullptr;
  Hide();
  if (action) action();
}

void PopupDailyDungeonMessage::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupDailyDungeonMessage",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& popup = root.AddComponent<PopupDailyDungeonMessage>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {760, 560};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& content = *parts.content;
        SharedPopups::AddText(content, "Message", {0, 80}, {680, 200}, 32)
            .text(SharedPopups::Text("str_daily_dungeon_additional_entry_desc"));
        engine::ui::Text* label = nullptr;
        popup.yesBtn = &SharedPopups::AddButton(content, "YesBtn", {150, -160}, {240, 90}, &label);
        if (label) label->text(SharedPopups::Text("str_confirm"));
        popup.noBtn = &SharedPopups::AddButton(content, "NoBtn", {-150, -160}, {240, 90}, &label);
        if (label) label->text(SharedPopups::Text("str_button_cancel"));
      },
      true);
}
