/*
 * Finds the three pictures of a buff in one table whose key is a column and a value, and gets the
 * sprites from Config. Both forms of Set end in Show, once for each picture; the one that takes an
 * index looks up the buff's row first.
 */
#include "battle_screens/ItemSubjugationBuffIcon.h"

#include "core/Config.h"
#include "data/player/PlayerContext.h"
#include "data/tables/SubjugationBuff.h"
#include "data/tables/SubjugationBuffIcon.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::SharedPopups;

void ItemSubjugationBuffIcon::Set(const Kestovar::SubjugationBuffData& row) {
  // The table is fetched once and kept. If the fetch fails it stays null, Show hides the pictures,
  // and the next Set tries again.
  if (!table) table = Kestovar::PlayerContext::Table<Kestovar::SubjugationBuffIcon>();
  Show(iconChar.get(), ColumIndex_Char, row.character_type());
  Show(iconProp.get(), ColumIndex_Prop, row.property_type());
  Show(iconBuff.get(), ColumIndex_Buff, row.buff_type());
}

void ItemSubjugationBuffIcon::Set(int buffIdx) {
  auto buffs = Kestovar::PlayerContext::Table<Kestovar::SubjugationBuff>();
  auto row = buffs ? buffs->GetData(buffIdx) : nullptr;
  if (row) Set(*row);
}

void ItemSubjugationBuffIcon::Show(engine::ui::Image* image, int column, int value) {
  if (!image) return;
  // The column keeps equal values apart: character type 1 looks up {1, 1}, property type 1 looks
  // up {2, 1}.
  auto row = table ? table->GetData({column, value}) : nullptr;
  Kestovar::Config* config = Kestovar::Config::Instance();
  // A reused row must not keep the picture of the buff it showed before.
  image->gameObject().SetActive(row != nullptr);
  if (row && config) image->sprite(config->GetSkillImg(row->icon()));
}

ItemSubjugationBuffIcon& ItemSubjugationBuffIcon::Build(engine::GameObject& parent, const char* name) {
  engine::GameObject& box = SharedPopups::AddBox(parent, name, {-300, 0}, {130, 130});
  auto& icon = box.AddComponent<ItemSubjugationBuffIcon>();
  icon.iconChar = &SharedPopups::AddImage(box, "Char", {0, 10}, {100, 100});
  icon.iconProp = &SharedPopups::AddImage(box, "Prop", {-40, -45}, {44, 44});
  icon.iconBuff = &SharedPopups::AddImage(box, "Buff", {40, -45}, {44, 44});
  return icon;
}
