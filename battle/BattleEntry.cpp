#include "battle/BattleEntry.h"

#include "battle/PlayerUnit.h"

namespace Kestovar::BattleEntry {
namespace {

void RegisterAssets(engine::AssetCatalog& catalog, const std::string&) {
  PlayerUnit::RegisterModels(catalog);
}

}  // namespace

const GameEntry Folder{"battle", &RegisterAssets};

}  // namespace Kestovar::BattleEntry
