#include "battle_screens/BattleScreensEntry.h"

#include "battle_screens/PopupToastBattle.h"

namespace Kestovar::BattleScreensEntry {
namespace {

void RegisterAssets(engine::AssetCatalog& catalog, const std::string&) {
  PopupToastBattle::RegisterAssets(catalog);
}

}  // namespace

const GameEntry Folder{"battle_screens", &RegisterAssets};

}  // namespace Kestovar::BattleScreensEntry
