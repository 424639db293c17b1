/*
 * Shows the icon, name and description of one item or currency. BuildTemplate creates the popup
 * and its widgets; Init later fills them from the table row that the reward type and id select.
 * Potions and the skip ticket get a number worked into their description, while other items and
 * currencies show their text as it is.
 */
#include "ui/PopupItemInfo.h"

#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "data/player/PlayerContext.h"
#include "data/tables/Currency.h"
#include "data/tables/Item.h"
#include "data/tables/Potion.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/system/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/PopupTemplateBuilder.h"
#include "ui/SharedPopups.h"

namespace Kestovar {

void PopupItemInfo::BuildTemplate(engine::GameObject& root) {
  auto& popup = root.AddComponent<PopupItemInfo>();
  PopupTemplateBuilder::Options options;
  options.size = {760, 560};
  auto parts = PopupTemplateBuilder::Build(root, popup, options);
  popup.iconImg = &SharedPopups::AddImage(*parts.content, "Icon", {0, 150}, {160, 160});
  popup.nameText = &SharedPopups::AddText(*parts.content, "Name", {0, 20}, {680, 70}, 40);
  popup.descText = &SharedPopups::AddText(*parts.content, "Desc", {0, -140}, {680, 220}, 30);
}

// Compares against the three potion ids, since these items have their duration in the Potion table
// and not in their Item row.
bool PopupItemInfo::IsPotion(int idx) {
  return idx == static_cast<int>(Config::ItemID::PotionSmall) || idx == static_cast<int>(Config::ItemID::PotionRegular) ||
         idx == static_cast<int>(Config::ItemID::PotionLarge);
}

// The type decides which table idx refers to, so the same number can mean an item or a currency.
// Any other type changes nothing.
void PopupItemInfo::Init(int type, int idx) {
  Config* config = Config::Instance();
  if (type == static_cast<int>(Config::RewardType::Item)) {
    auto items = PlayerContext::Table<Kestovar::Item>();
    auto row = items ? items->GetData(idx) : nullptr;
    // Without a row the popup keeps whatever its widgets showed before; only a warning is logged.
    if (!row) {
      engine::Debug::LogWarning(engine::Format("PopupItemInfo: no Item row {0}", idx));
      return;
    }
    // Without a Config the icon is set to null, but the name and description are still filled in.
    if (iconImg) iconImg->sprite(config ? config->GetDynamicImg(row->icon()) : nullptr);
    if (nameText) nameText->text(SharedPopups::Text(row->name()));
    std::string desc;
    if (IsPotion(idx)) {
      auto potions = PlayerContext::Table<Potion>();
      // A missing Potion row doesn't stop the popup: the description is then formatted with 0.
      auto potion = potions ? potions->GetData(idx) : nullptr;
      // Shown in whole minutes.
      desc = SharedPopups::Format(row->desc(), potion ? potion->recovery_time() / 60 : 0);
    } else if (idx == static_cast<int>(Config::ItemID::SkipTicket)) {
      // The ticket's number comes from the game's defines, not from its Item row.
      desc = SharedPopups::Format(row->desc(), PlayerContext::Define("subjugation_clearing_sp_rate"));
    } else {
      desc = SharedPopups::Text(row->desc());
    }
    if (descText) descText->text(desc);
  } else if (type == static_cast<int>(Config::RewardType::Currency)) {
    auto currencies = PlayerContext::Table<Kestovar::Currency>();
    auto row = currencies ? currencies->GetData(idx) : nullptr;
    if (!row) {
      engine::Debug::LogWarning(engine::Format("PopupItemInfo: no Currency row {0}", idx));
      return;
    }
    if (iconImg) iconImg->sprite(config ? config->GetCurrencyImg(static_cast<Config::CurrencyID>(idx)) : nullptr);
    if (nameText) nameText->text(SharedPopups::Text(row->name()));
    if (descText) descText->text(SharedPopups::Text(row->desc()));
  }
}

}  // namespace Kestovar
