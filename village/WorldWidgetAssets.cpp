/*
 * Fills the caller's catalog with the village widgets' templates by handing the same reference to
 * each widget class in turn, so what gets registered, and under which keys, is decided in those
 * classes and not here.
 */
#include "village/WorldWidgetAssets.h"

#include "village/InGameAddSlot.h"
#include "village/InGameArrow.h"
#include "village/InGameBarracksToastUI.h"
#include "village/InGameFocusArrow.h"
#include "village/InGameHeroSlotAddUI.h"
#include "village/InGameHeroSlotUI.h"
#include "village/InGameProduction.h"
#include "village/InGameProgress.h"
#include "village/InGameSlotCondition.h"
#include "village/InGameStoreMoneyRoot.h"
#include "village/InGameStoreMoneyStatic.h"
#include "village/PopupProduction.h"

namespace Kestovar::VillageEntry {

// The folder argument is unnamed because the body doesn't read it: two calls with different
// folders do the same work. A further widget needs both its include above and its own line in this
// list, since nothing is discovered automatically.
void RegisterWorldWidgets(engine::AssetCatalog& catalog, const std::string&) {
  InGameArrow::RegisterAssets(catalog);
  InGameFocusArrow::RegisterAssets(catalog);
  InGameProgress::RegisterAssets(catalog);
  InGameSlotCondition::RegisterAssets(catalog);
  InGameStoreMoneyRoot::RegisterAssets(catalog);
  InGameStoreMoneyStatic::RegisterAssets(catalog);
  InGameProduction::RegisterAssets(catalog);
  PopupProduction::RegisterAssets(catalog);
  InGameHeroSlotUI::RegisterAssets(catalog);
  InGameHeroSlotAddUI::RegisterAssets(catalog);
  InGameAddSlot::RegisterAssets(catalog);
  InGameBarracksToastUI::RegisterAssets(catalog);
}

}  // namespace Kestovar::VillageEntry
