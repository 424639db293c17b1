/*
 * Runs a yes/no offer of extra dungeon time. The opener hands its action over through Set; OnYes
 * asks for the rewarded advertisement, and the callback closes the popup and, on success, adds the
 * time, requests a save and runs the action. asking_ lets one request be out at a time, and that
 * callback is what clears it.
 */
#include "battle_screens/PopupDailyDungeonMessage.h"

#include <memory>
#include <string>

#include "core/GameRoot.h"
#include "core/Utility.h"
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
  // The text is written once per popup object, from the defined admission time; Set doesn't touch
  // it.
  if (textMessage)
    textMessage->text(Kestovar::SharedPopups::Format(
        "str_daily_dungeon_additional_entry_desc",
        Kestovar::Utility::GetTimeStringFormattingShort(
            Kestovar::PlayerContext::Define("daily_dungeon_additional_admission_time"))));
  engine::Ref<PopupDailyDungeonMessage> self(this);
  if (YesBtn)
    YesBtn->onClick.AddListener([self] {
      if (self) self->OnYes();
    });
  if (NoBtn)
    NoBtn->onClick.AddListener([self] {
      if (self) self->OnNo();
    });
}

void PopupDailyDungeonMessage::OnYes() {
  GameRoot* root = GameRoot::Instance();
  ::PluginSystem* plugins = root ? root->Find<::PluginSystem>() : nullptr;
  // With no plugin system there is nobody to ask, and the popup stays open.
  if (!plugins || asking_) return;
  // Raised before the request: if the callback answered at once, raising it afterwards would leave
  // it set and Yes would stop working.
  asking_ = true;
  engine::Ref<PopupDailyDungeonMessage> self(this);
  plugins->ADProp().ShowRewardAD(KvMaxProp::AdRewardType::DailyDungeon, [self](bool ok) {
    PopupDailyDungeonMessage* popup = self.get();
    if (!popup) return;
    popup->asking_ = false;
    // Either answer closes the popup; only success goes on to the reward.
    popup->Hide();
    if (!ok) return;
    IUserDataMode* mode = Kestovar::PlayerContext::Mode();
    // The time is added before the save request and the opener's action, so both come after the
    // change.
    if (mode && mode->DungeonData()) mode->DungeonData()->AddRemainTime();
    Kestovar::PlayerContext::RequestSave();
    // The opener's action belongs to this offer only.
    std::function<void()> action = std::move(popup->onYes);
    // A moved-from std::function has no guaranteed state, so it is emptied by hand. Running the
    // local copy lets the action call Set on this popup again without losing the new one.
    popup->onYes = nullptr;
    if (action) action();
  });
}

void PopupDailyDungeonMessage::OnNo() {
  Hide();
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
        popup.textTitle = &SharedPopups::AddText(content, "Title", {0, 200}, {680, 70}, 40);
        popup.textTitle->text(SharedPopups::Text("str_stage_map_dungeon_btn"));
        popup.textMessage = &SharedPopups::AddText(content, "Message", {0, 40}, {680, 200}, 32);
        engine::ui::Text* label = nullptr;
        popup.YesBtn = &SharedPopups::AddButton(content, "YesBtn", {150, -160}, {240, 90}, &label);
        if (label) label->text(SharedPopups::Text("str_confirm"));
        popup.NoBtn = &SharedPopups::AddButton(content, "NoBtn", {-150, -160}, {240, 90}, &label);
        if (label) label->text(SharedPopups::Text("str_button_cancel"));
      },
      true);
}
