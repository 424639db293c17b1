/*
 * Gathers the asset registration of the battle screens into one function and offers it to the rest
 * of the program as a single entry object. Folder pairs the folder's name with the address of
 * RegisterAssets; whoever runs that entry passes an asset catalog, which is handed on to one
 * screen class after another. No state is kept here, and what gets registered is decided inside
 * the screen classes.
 */
#include "battle_screens/BattleScreensEntry.h"

#include "battle_screens/PageBattle.h"
#include "battle_screens/PageDungeon.h"
#include "battle_screens/PageStageStart.h"
#include "battle_screens/PopupBattleInfo.h"
#include "battle_screens/PopupBattleInfoQuick.h"
#include "battle_screens/PopupBattleResult.h"
#include "battle_screens/PopupBattleResultFire.h"
#include "battle_screens/PopupDailyDungeonMessage.h"
#include "battle_screens/PopupDailyDungeonResult.h"
#include "battle_screens/PopupDungeon.h"
#include "battle_screens/PopupFireDim.h"
#include "battle_screens/PopupSkipReward.h"
#include "battle_screens/PopupStageChapter.h"
#include "battle_screens/PopupGetBuffInfo.h"
#include "battle_screens/PopupGetRewardInfoVictory.h"
#include "battle_screens/PopupStageChapterClearEvent.h"
#include "battle_screens/PopupStageSubjugation.h"
#include "battle_screens/PopupSubjugationBuff.h"
#include "battle_screens/PopupSubjugationInfo.h"
#include "battle_screens/PopupToastBattle.h"
#include "battle_screens/PopupToastChapterClear.h"
#include "battle_screens/PopupTutorialBattleResult.h"

namespace Kestovar::BattleScreensEntry {
namespace {

// A screen added to this folder needs its include above and its own line here, or its assets never
// reach the catalog through this entry. The string argument stays unnamed because nothing here
// uses it; it remains in the signature so that the function's address fits GameEntry.
void RegisterAssets(engine::AssetCatalog& catalog, const std::string&) {
  PopupBattleInfo::RegisterAssets(catalog);
  PopupStageChapter::RegisterAssets(catalog);
  PopupToastChapterClear::RegisterAssets(catalog);
  PopupDungeon::RegisterAssets(catalog);
  PopupDailyDungeonMessage::RegisterAssets(catalog);
  PopupDailyDungeonResult::RegisterAssets(catalog);
  PageDungeon::RegisterAssets(catalog);
  PopupGetBuffInfo::RegisterAssets(catalog);
  PopupGetRewardInfoVictory::RegisterAssets(catalog);
  PopupStageSubjugation::RegisterAssets(catalog);
  PopupSubjugationBuff::RegisterAssets(catalog);
  PopupToastBattle::RegisterAssets(catalog);
  PageBattle::RegisterAssets(catalog);
  PopupSubjugationInfo::RegisterAssets(catalog);
  PopupBattleInfoQuick::RegisterAssets(catalog);
  PopupBattleResult::RegisterAssets(catalog);
  PopupBattleResultFire::RegisterAssets(catalog);
  PopupFireDim::RegisterAssets(catalog);
  PopupTutorialBattleResult::RegisterAssets(catalog);
  PopupSkipReward::RegisterAssets(catalog);
  PageStageStart::RegisterAssets(catalog);
  PopupStageChapterClearEvent::RegisterAssets(catalog);
}

}  // namespace

// A const at namespace scope is normally private to its source file. The extern declaration in the
// included header is what lets other files link to this one.
const GameEntry Folder{"battle_screens", &RegisterAssets};

}  // namespace Kestovar::BattleScreensEntry
