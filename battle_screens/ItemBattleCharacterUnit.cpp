/*
 * Fills and builds the row for a group of one army unit kind. Build creates the parts and the
 * recipe for cloning, and InitUnit puts in the face, the barracks icon, the upgrade level, the
 * count and the strength. The row keeps no copy of the table data or the strength, so a change in
 * either needs another InitUnit.
 */
#include "battle_screens/ItemBattleCharacterUnit.h"

#include <string>

#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UpgradeData.h"
#include "data/tables/BarracksUnit.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/system/BigInteger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::SharedPopups;

void ItemBattleCharacterUnit::InitUnit(int index, int count) {
  auto units = Kestovar::PlayerContext::Table<Kestovar::BarracksUnit>();
  auto row = units ? units->GetData(index) : nullptr;
  // Leaving here changes nothing, so a row filled earlier goes on showing its previous unit.
  if (!row) return;
  if (Kestovar::Config* config = Kestovar::Config::Instance()) {
    if (charImg) charImg->sprite(config->GetUnitFaceImg(row->face_icon()));
    if (typeIcon) typeIcon->sprite(config->GetUnitTypeIcon(row->barracks_idx()));
  }
  ::StageData* stage = Kestovar::PlayerContext::Stage();
  // The level is looked up by barracks, not by unit, so units of the same barracks show the same
  // level. It is 0 while the player's stage or upgrade data is absent.
  const int level = stage && stage->UpgradeData ? stage->UpgradeData->GetLevel(row->barracks_idx()) : 0;
  if (upLevelText) upLevelText->text(SharedPopups::Format("str_lv2", level));
  // The strength is computed for the whole count, then shortened to text by way of BigInteger.
  if (spText)
    spText->text(Kestovar::Utility::CalculateStatToString(
        engine::BigInteger(ProjectUtility::GetUnitSp(row->idx(), count))));
  if (unitCountText) unitCountText->text(std::to_string(count));
}

ItemBattleCharacterUnit& ItemBattleCharacterUnit::Build(engine::GameObject& parent, const char* name) {
  // The scope is opened before the component is added, so the row does not wake until its
  // references are set.
  engine::ConstructionScope scope;
  engine::GameObject& box = SharedPopups::AddBox(parent, name, {0, 0}, {110, 140});
  auto& item = box.AddComponent<ItemBattleCharacterUnit>();
  SharedPopups::AddImage(box, "Bg", {0, 0}, {110, 140}, {0.2f, 0.25f, 0.35f, 1});
  item.charImg = &SharedPopups::AddImage(box, "Face", {0, 10}, {90, 90});
  item.typeIcon = &SharedPopups::AddImage(box, "Type", {-36, 52}, {28, 28});
  item.upLevelText = &SharedPopups::AddText(box, "UpLevel", {22, 52}, {64, 26}, 18);
  item.unitCountText = &SharedPopups::AddText(box, "Count", {30, -30}, {50, 26}, 20);
  item.spText = &SharedPopups::AddText(box, "Sp", {0, -58}, {110, 24}, 18);
  // An owned copy of the name is needed because the closure below outlives this call and the
  // pointer may not.
  const std::string copyName = name;
  // Cloning runs Build again under the new parent. The new row has the layout but no unit until
  // InitUnit is called on it.
  box.SetPrototype([copyName](engine::Transform* p) -> engine::Ref<engine::GameObject> {
    if (!p) return {};
    return &Build(p->gameObject(), copyName.c_str()).gameObject();
  });
  return item;
}
