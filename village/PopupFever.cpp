/*
 * Shows the fever coins owned and the running fever's remaining time, and decides when the start
 * button may be pressed. Awake subscribes to the fever system for the object's whole life, while
 * the coin count is read from the player's items on demand. Both routes meet in CheckBtnEnable,
 * which takes no arguments and gathers its own state, so it can be called from a subscription or
 * before a show.
 */
#include "village/PopupFever.h"

#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/Utility.h"
#include "data/player/IUserDataMode.h"
#include "data/player/ItemData.h"
#include "data/player/PlayerContext.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/system/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes_shop/FeverSystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

void PopupFever::Awake() {
  UIBase::Awake();
  engine::Ref<PopupFever> self(this);
  if (auto* root = GameRoot::Instance()) {
    FeverSystem& fever = root->FeverSystem();
    // Tied to the game object rather than to a show, so reopening the popup adds no second
    // subscription and the widgets keep following the fever while it is closed.
    fever.FeverTime
        .Subscribe([self](bool running) {
          if (!self) return;
          Kestovar::Utility::SetActiveCheck(self->remindTimeRoot.get(), running);
          // The button depends on the running state as well as on the coins, so both a start and
          // an end of the fever must recheck it.
          self->CheckBtnEnable();
        })
        .AddTo(gameObject());
    fever.FeverRemindTime
        .Subscribe([self](float seconds) {
          if (auto* text = self ? self->textRemindTime.get() : nullptr)
            text->text(Kestovar::Utility::GetTimeStringFormattingShort(static_cast<int>(seconds)));
        })
        .AddTo(gameObject());
  }
  if (auto* button = startBtn.get())
    button->onClick.AddListener([self] {
      if (self) self->OnClickFever();
    });
}

void PopupFever::OnShowBefore() {
  // No subscription watches the coin count, so coins gained or spent since the last show are
  // picked up here.
  CheckBtnEnable();
  UIBase::OnShowBefore();
}

void PopupFever::CheckBtnEnable() {
  // A missing player mode, a missing item entry and a count of zero all end as "0/1" with the
  // button locked. Three coins read "3/1" and unlock it unless a fever is running.
  int count = 0;
  bool found = false;
  if (auto* mode = Kestovar::PlayerContext::Mode()) {
    for (const auto& item : mode->ItemData()) {
      if (item && item->ItemID == FeverSystem::FeverCoinItemIdx) {
        count = item->CountProperty.Value();
        found = true;
        // The first entry with the coin's id decides; counts of further entries would not be added
        // up.
        break;
      }
    }
  }
  if (auto* text = textCoin.get()) text->text(found ? engine::Format("{0}/1", count) : std::string("0/1"));
  const bool usable = found && count > 0;
  auto* root = GameRoot::Instance();
  const bool running = root && root->FeverSystem().FeverTime.Value();
  if (auto* button = startBtn.get()) button->interactable(usable && !running);
}

void PopupFever::OnClickFever() {
  Hide();
}

void PopupFever::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupFever",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& popup = root.AddComponent<PopupFever>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {760, 640};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& content = *parts.content;
        engine::ui::Image& coin = SharedPopups::AddImage(content, "CoinIcon", {0, 150}, {140, 140});
        coin.raycastTarget = false;
        if (auto* config = Kestovar::Config::Instance())
          coin.sprite(config->GetDynamicImg("Dynamic_Icon_FeverCoin"));
        popup.textCoin = &SharedPopups::AddText(content, "TextCoin", {0, 40}, {400, 60}, 40);
        // The time text is a child of this box, so switching the box on or off covers both.
        engine::GameObject& remind = SharedPopups::AddBox(content, "RemindTime", {0, -50}, {500, 60});
        popup.remindTimeRoot = &remind;
        popup.textRemindTime = &SharedPopups::AddText(remind, "Text", {0, 0}, {500, 60}, 32);
        engine::ui::Text* label = nullptr;
        popup.startBtn = &SharedPopups::AddButton(content, "StartBtn", {0, -180}, {320, 100}, &label);
        if (label) label->text(SharedPopups::Text("str_confirm"));
      },
      true);
}
