/*
 * Looks up the label's text on first use, keeps it, and fills it with the monster strength worked
 * out from the stored stage key.
 */
#include "battle_screens/ItemStageSPInfo.h"

#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/system/BigInteger.h"
#include "engine/ui/Text.h"

engine::ui::Text* ItemStageSPInfo::GetSpText() {
  if (!spText) spText = GetComponentInChildren<engine::ui::Text>(true);
  return spText.get();
}

void ItemStageSPInfo::SetSp() {
  if (engine::ui::Text* text = GetSpText())
    text->text(Kestovar::Utility::CalculateStatToString(
        engine::BigInteger(ProjectUtility::GetMonsterStageSp(stageNum, stageSub))));
}
