/*
 * Fills one small popup with the icon, name and description of an item or a currency. Init picks
 * the table by reward type, looks up the row and passes the finished texts to
 * ItemInfoContent::Show. Other reward types change nothing.
 */
#include "ui/popups/PopupItemInfo.h"

#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "data/player/PlayerContext.h"
#include "data/tables/Currency.h"
#include "data/tables/Item.h"
#include "data/tables/Potion.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/ItemInfoContent.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;

namespace Kestovar {

// The three references passed last are the widgets that Init later fills.
void PopupItemInfo::BuildTemplate(engine::GameObject& root) {
  auto& popup = root.AddComponent<PopupItemInfo>();
  ItemInfoContent::Build(
      root, popup,
      {.iconPos = {0, 150}, .iconSize = 160, .namePos = {0, 20}, .descPos = {0, -140}, .descHeight = 220},
      popup.iconImg, popup.nameText, popup.descText);
}

// A potion's id serves as the key in both the Item and the Potion table, which lets Init look up
// the recovery time with the same idx.
bool PopupItemInfo::IsPotion(int idx) {
  return idx == static_cast<int>(Config::ItemID::PotionSmall) ||
         idx == static_cast<int>(Config::ItemID::PotionRegular) ||
         idx == static_cast<int>(Config::ItemID::PotionLarge);
}

// The row is checked before any widget is touched, so a failed lookup logs a warning and never
// leaves a half-filled popup. Without a Config the icon is passed as null and the texts are still
// shown.
void PopupItemInfo::Init(int type, int idx) {
  Config* config = Config::Instance();
  if (type == static_cast<int>(Config::RewardType::Item)) {
    auto items = PlayerContext::Table<Kestovar::Item>();
    auto row = items ? items->GetData(idx) : nullptr;
    if (!row) {
      ItemInfoContent::WarnMissingRow("PopupItemInfo", "Item", idx);
      return;
    }
    std::string desc;
    if (IsPotion(idx)) {
      auto potions = PlayerContext::Table<Potion>();
      // A potion missing from the Potion table still gets its description, with 0 as the time.
      auto potion = potions ? potions->GetData(idx) : nullptr;
      // Shown in whole minutes.
      desc = SharedPopups::Format(row->desc(), potion ? potion->recovery_time() / 60 : 0);
    } else if (idx == static_cast<int>(Config::ItemID::SkipTicket)) {
      // This description takes its number from a shared define, not from the item's row.
      desc = SharedPopups::Format(row->desc(), PlayerContext::Define("subjugation_clearing_sp_rate"));
    } else {
      desc = SharedPopups::Text(row->desc());
    }
    ItemInfoContent::Show(iconImg.get(), config ? config->GetDynamicImg(row->icon()) : nullptr,
                          nameText.get(), SharedPopups::Text(row->name()), descText.get(), desc);
  } else if (type == static_cast<int>(Config::RewardType::Currency)) {
    auto currencies = PlayerContext::Table<Kestovar::Currency>();
    auto row = currencies ? currencies->GetData(idx) : nullptr;
    if (!row) {
      ItemInfoContent::WarnMissingRow("PopupItemInfo", "Currency", idx);
      return;
    }
    ItemInfoContent::Show(
        iconImg.get(), config ? config->GetCurrencyImg(static_cast<Config::CurrencyID>(idx)) : nullptr,
        nameText.get(), SharedPopups::Text(row->name()), descText.get(), SharedPopups::Text(row->desc()));
  }
}

}  // namespace Kestovar
