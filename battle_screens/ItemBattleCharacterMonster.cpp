/*
 * Fills and builds the row for a group of one monster kind. Build lays out the parts and registers
 * how to clone them, and InitMonster then writes the table data, the count and the group's
 * strength into them. The computed strength stays in sp_, where Sp() can read it.
 */
#include "battle_screens/ItemBattleCharacterMonster.h"

#include <string>

#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/PlayerContext.h"
#include "data/tables/BattleMonster.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/system/BigInteger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::SharedPopups;

void ItemBattleCharacterMonster::InitMonster(int index, int count) {
  auto monsters = Kestovar::PlayerContext::Table<Kestovar::BattleMonster>();
  // data is replaced before the check, so an unknown index leaves it null while the strength and
  // the texts keep their earlier values.
  data = monsters ? monsters->GetData(index) : nullptr;
  if (!data) return;
  // The count goes into the calculation, so sp_ is the strength of the group and must not be
  // multiplied by count again.
  sp_ = ProjectUtility::GetMonsterSp(index, count);
  if (spText) spText->text(Kestovar::Utility::CalculateStatToString(engine::BigInteger(sp_)));
  if (unitCountText) unitCountText->text(std::to_string(count));
  if (Kestovar::Config* config = Kestovar::Config::Instance()) {
    if (charImg) charImg->sprite(config->GetUnitFaceImg(data->face_icon()));
    if (typeIcon) typeIcon->sprite(config->GetMonsterGradeIcon(data->grade()));
    if (attackTypeImg) attackTypeImg->sprite(config->GetUnitTypeIcon(data->property_type()));
  }
  // Grade 1 hides the frame and grade 2 or higher shows it. Setting it both ways lets a reused row
  // go back to an ordinary monster.
  if (bossFrame) bossFrame->SetActive(data->grade() > 1);
}

ItemBattleCharacterMonster& ItemBattleCharacterMonster::Build(engine::GameObject& parent, const char* name) {
  engine::ConstructionScope scope;
  engine::GameObject& box = SharedPopups::AddBox(parent, name, {0, 0}, {110, 140});
  auto& item = box.AddComponent<ItemBattleCharacterMonster>();
  SharedPopups::AddImage(box, "Bg", {0, 0}, {110, 140}, {0.35f, 0.2f, 0.2f, 1});
  item.bossFrame =
      &SharedPopups::AddImage(box, "BossFrame", {0, 0}, {110, 140}, {0.9f, 0.6f, 0.1f, 0.5f}).gameObject();
  item.charImg = &SharedPopups::AddImage(box, "Face", {0, 10}, {90, 90});
  item.typeIcon = &SharedPopups::AddImage(box, "Grade", {-36, 52}, {28, 28});
  item.attackTypeImg = &SharedPopups::AddImage(box, "AttackType", {36, 52}, {28, 28});
  item.unitCountText = &SharedPopups::AddText(box, "Count", {30, -30}, {50, 26}, 20);
  item.spText = &SharedPopups::AddText(box, "Sp", {0, -58}, {110, 24}, 18);
  item.bossFrame->SetActive(false);
  // The prototype may run long after this call, when the caller's name pointer could be invalid,
  // so the closure owns a copy.
  const std::string copyName = name;
  // A clone is built anew rather than copied, so it comes without data and needs its own
  // InitMonster. A null parent yields an empty reference.
  box.SetPrototype([copyName](engine::Transform* p) -> engine::Ref<engine::GameObject> {
    if (!p) return {};
    return &Build(p->gameObject(), copyName.c_str()).gameObject();
  });
  return item;
}
