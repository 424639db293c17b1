/*
 * Fills a card from one of two tables, chosen by a flag: the monster table, or the barracks table
 * together with its unit data. Build makes the parts and stores references to them; Init then
 * looks the row up, sets the pictures and switches between the "has" and "empty" faces. A missing
 * table is treated like a missing row.
 */
#include "battle_screens/ItemBattleCard.h"

#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "data/player/PlayerContext.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/BattleMonster.h"
#include "engine/core/GameObject.h"
#include "engine/system/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"

namespace {

void Active(const engine::Ref<engine::GameObject>& object, bool value) {
  if (engine::GameObject* o = object.get()) o->SetActive(value);
}

}  // namespace

// Can be called again to reuse a card for another index. The barracks branch sets neither typeIcon
// nor spText, so those two keep what they had.
void ItemBattleCard::Init(int index, bool monster) {
  ItemIdx = index;
  Kestovar::Config* config = Kestovar::Config::Instance();
  bool found = false;
  if (monster) {
    auto monsters = Kestovar::PlayerContext::Table<Kestovar::BattleMonster>();
    if (auto row = monsters ? monsters->GetData(index) : nullptr) {
      found = true;
      // The sprite name is built from the grade: grade 3 asks for "Dynamic_Icon_Monster3".
      if (propertyIcon && config)
        propertyIcon->sprite(config->GetDynamicImg(engine::Format("Dynamic_Icon_Monster{0}", row->grade())));
      if (typeIcon) typeIcon->color(ProjectUtility::GetBarracksColor(row->property_type()));
      if (barrackIcon && config) {
        barrackIcon->sprite(config->GetUnitBodyImg(row->icon()));
        // Has to follow the sprite change, since the size is taken from the picture now set; it
        // replaces the 120 by 140 given in Build.
        barrackIcon->SetNativeSize();
      }
      if (spText) spText->text("-555");
    }
  } else {
    auto barracks = Kestovar::PlayerContext::Table<Kestovar::BarracksBasic>();
    if (auto row = barracks ? barracks->GetData(index) : nullptr) {
      found = true;
      if (propertyIcon && config) propertyIcon->sprite(config->GetDynamicImg(row->barracks_icon()));
      // The emblem needs the barracks row alone, the body picture also the unit data; without the
      // latter the card still counts as found.
      if (auto unit = ProjectUtility::GetUnitDataByIndex(index); unit && barrackIcon && config) {
        barrackIcon->sprite(config->GetUnitBodyImg(unit->unit_icon()));
        barrackIcon->SetNativeSize();
      }
    }
  }
  // The two faces get opposite values, so one of them shows and never both.
  Active(has, found);
  Active(empty, !found);
  if (!found) return;
  SetVisibleFx(false);
}

void ItemBattleCard::SetVisibleFx(bool value) {
  Active(Fx, value);
}

ItemBattleCard& ItemBattleCard::Build(engine::GameObject& parent, const char* name) {
  using Kestovar::SharedPopups;
  engine::GameObject& box = SharedPopups::AddBox(parent, name, {0, 0}, {160, 220});
  auto& card = box.AddComponent<ItemBattleCard>();
  engine::GameObject& has = SharedPopups::AddBox(box, "Has", {0, 0}, {160, 220});
  card.has = &has;
  card.typeIcon = &SharedPopups::AddImage(has, "TypeIcon", {0, 0}, {160, 220});
  card.barrackIcon = &SharedPopups::AddImage(has, "BarrackIcon", {0, 10}, {120, 140});
  card.propertyIcon = &SharedPopups::AddImage(has, "PropertyIcon", {-55, 85}, {40, 40});
  card.spText = &SharedPopups::AddText(has, "SpText", {0, -90}, {150, 30}, 22);
  card.empty = &SharedPopups::AddBox(box, "Empty", {0, 0}, {160, 220});
  SharedPopups::AddImage(*card.empty, "EmptyBg", {0, 0}, {160, 220}, {0.2f, 0.2f, 0.2f, 1});
  card.Fx = &SharedPopups::AddBox(box, "Fx", {0, 0}, {180, 240});
  // The highlight stays off until a screen asks for it through SetVisibleFx; Init turns it off
  // again whenever it finds a row.
  card.Fx->SetActive(false);
  return card;
}
