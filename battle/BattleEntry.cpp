#include "battle/BattleEntry.h"

#include "battle/InGameBattle.h"
#include "battle/InGameUnitHpUI.h"
#include "battle/UnitBase.h"

namespace Kestovar::BattleEntry {
namespace {

void RegisterAssets(engine::AssetCatalog& catalog, const std::string&) {
  UnitBase::RegisterModels(catalog);
  InGameUnitHpUI::RegisterAssets(catalog);
}

}  // namespace

const GameEntry Folder{"battle", &RegisterAssets};

}  // namespace Kestovar::BattleEntry
