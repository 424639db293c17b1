/*
 * Turns a tutorial identifier into text by using its numeric value as an index into a fixed name
 * table, and falls back to the number itself when the table has no entry for it.
 */
#include "tutorial/TutorialIdent.h"

#include <array>
#include <string_view>

namespace Kestovar {

namespace {
// A name's position is its identifier's value, so inserting or removing one in the middle shifts
// all those after it. The size is explicit: an extra name does not compile unless 62 is raised,
// while a dropped one compiles and leaves an empty last entry.
constexpr std::array<std::string_view, 62> kNames{
    "None",
    "StageFirst",
    "BattleRevenge",
    "AllUnitCreate",
    "StageBtn",
    "BattleStart",
    "BattleVictory",
    "FarmBtn",
    "FarmOrderBtn",
    "FarmBase",
    "FarmUpgrade",
    "Money",
    "IngameBtn",
    "HeroSlot",
    "ItemBattleHero",
    "HeroChoiceBtn",
    "UpgradeBtn",
    "LabBtn",
    "UpgradePanel",
    "HeroGachaBtn",
    "NormalGacha",
    "GachaClose",
    "HeroBtn",
    "HeroItem",
    "HeroUpgradeBtn",
    "UpgradeLock",
    "SpinReset",
    "UpgradeOk",
    "FarmUpgradeBtn",
    "FarmUpgradeClose",
    "QuestPassBtn",
    "PassPanel",
    "LabNewUnit",
    "PassClose",
    "StageSecond",
    "HeroChange_SlotOut",
    "HeroChange_UnEquip",
    "HeroChange_AddHero",
    "HeroChange_HeroIcon",
    "UnitCreate_Open",
    "UnitCreate_Close",
    "Subjugation_CreateUnitBtn",
    "Subjugation_CreateUnitAllBtn",
    "Subjugation_HeroSlot",
    "Subjugation_IsLandBtn",
    "Subjugation_IsLandInfoBtn",
    "Subjugation_FightBtn",
    "Subjugation_StartBtn",
    "BattleResult_NextStage",
    "BattleInfoQuick_Create",
    "BattleInfoQuick_Start",
    "BattleResult_CloseBtn",
    "Quest",
    "Fram_Booster",
    "BoosterOn",
    "BarracksUpgradeCardZone",
    "Quest_InUpgrade",
    "Attendance_GetReward",
    "Attendance_RewardOK",
    "DailyQuest_Btn",
    "UnitUpgrade_Melee",
    "Battle_AutoRespawnBtn",
};
}  // namespace

// The range check comes before the indexing and covers negative values too: 3 gives
// "AllUnitCreate", 61 the last name, 62 gives "62" and -1 gives "-1".
std::string TutorialIdentName(TutorialIdent id) {
  const int value = static_cast<int>(id);
  if (value >= 0 && value < static_cast<int>(kNames.size())) return std::string(kNames[value]);
  return std::to_string(value);
}

}  // namespace Kestovar
