/*
 * Shows one party hero by swapping the sprites of two images that Build creates once; Set only
 * changes what they show, so a slot can be refilled any number of times.
 */
#include "battle_screens/ItemDungeonHeroSlot.h"

#include "core/Config.h"
#include "data/player/PlayerContext.h"
#include "data/tables/HeroBasic.h"
#include "engine/core/GameObject.h"
#include "engine/system/Format.h"
#include "engine/ui/Image.h"
#include "ui/popups/SharedPopups.h"

void ItemDungeonHeroSlot::Set(int heroIdx) {
  HeroIdx = heroIdx;
  Kestovar::Config* config = Kestovar::Config::Instance();
  if (heroIdx == -1) {
    if (charImg) charImg->enabled(false);
    if (bottomImg && config) bottomImg->sprite(config->GetDynamicImg("Bottom_Hero_Stand_1"));
    return;
  }
  auto heroes = Kestovar::PlayerContext::Table<Kestovar::HeroBasic>();
  auto row = heroes ? heroes->GetData(heroIdx) : nullptr;
  if (!row) return;
  // The base's name carries the grade plus one: grade 2 gives Bottom_Hero_Stand_3, and grade 0
  // shares Bottom_Hero_Stand_1 with the empty slot.
  if (bottomImg && config)
    bottomImg->sprite(config->GetDynamicImg(engine::Format("Bottom_Hero_Stand_{0}", row->grade() + 1)));
  if (charImg) {
    // Turns the picture back on, since Build and an empty slot switch it off.
    charImg->enabled(true);
    if (config) charImg->sprite(config->GetUnitBodyImg(row->icon()));
  }
}

ItemDungeonHeroSlot& ItemDungeonHeroSlot::Build(engine::GameObject& parent, const char* name) {
  using Kestovar::SharedPopups;
  engine::GameObject& box = SharedPopups::AddBox(parent, name, {0, 0}, {140, 180});
  auto& slot = box.AddComponent<ItemDungeonHeroSlot>();
  slot.bottomImg = &SharedPopups::AddImage(box, "Bottom", {0, -60}, {128, 64});
  slot.charImg = &SharedPopups::AddImage(box, "Char", {0, 20}, {120, 140});
  slot.charImg->enabled(false);
  return slot;
}
