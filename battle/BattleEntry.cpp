#include "battle/BattleEntry.h"

#include "battle/BattleArmy.h"
#include "battle/InGameBattle.h"
#include "battle/InGameTutorial.h"
#include "battle/InGameUnitHpUI.h"
#include "battle/Projectile.h"
#include "battle/UnitBase.h"
#include "battle_screens/PageTutorialBattle.h"
#include "battle_screens/PopupToastDungeonWave.h"
#include "engine/assets/AssetCatalog.h"

namespace Kestovar::BattleEntry {
namespace {

void RegisterAssets(engine::AssetCatalog& catalog, const std::string&) {
  UnitBase::RegisterModels(catalog);
  InGameUnitHpUI::RegisterAssets(catalog);
  InGameBattleUI::RegisterAssets(catalog);
  // The dungeon's wave toast in its least form; the dungeon page completes it.
  PopupToastDungeonWave::RegisterAssets(catalog);
  // The tutorial's scene, before core's start-up puts an empty stand-in there, and its page in its
  // least form (the battle page completes it).
  InGameTutorial::RegisterAssets(catalog);
  PageTutorialBattle::RegisterAssets(catalog);
  // The projectile (core's effects leave it to the battle), its bodies and hits, the melee hits.
  Projectile::RegisterAssets(catalog);
  // The field on its own; the village stage builds the same one in place.
  catalog.RegisterTemplate(InGameBattle::kFieldAddress, "BattleField",
                           [](engine::GameObject& root) { InGameBattle::BuildField(root); });
}

}  // namespace

const GameEntry Folder{"battle", &RegisterAssets};

}  // namespace Kestovar::BattleEntry
