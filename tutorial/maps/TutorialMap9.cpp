#include "tutorial/TutorialEntityClickWait.h"
#include "tutorial/TutorialEntityConversation.h"
#include "tutorial/TutorialEntityWaitUpgradeSpin.h"
#include "tutorial/TutorialMapBuilder.h"
#include "tutorial/maps/MapKit.h"
#include "tutorial/maps/TutorialMaps.h"

namespace Kestovar {

namespace {

// Above the reels, clear of the lock buttons and of the re-roll and OK buttons below them.
constexpr engine::Vector2 kBubbleHigh{0, 700};

}  // namespace

// The first level-up, opened by the player from a hero's detail: the popup's first roll gives the
// hit-points reel its best tier, the player locks it, re-rolls the others for free (the tutorial's
// re-roll gives them the best tier too) and confirms. The first wait catches the opening roll, which
// starts while the map loads; every later wait follows the player's own tap.
void RegisterTutorialMap9(engine::AssetCatalog& catalog) {
  TutorialMapBuilder::Register(catalog, "Tutorial_9", 9, [](TutorialMapBuilder& map) {
    MapKit::ShowSkipFrom(map.AddStep<TutorialEntityWaitUpgradeSpin>("WaitFirstRoll"));
    MapKit::Talk(map, "TalkLevelUp", "str_tuto_9_01", kBubbleHigh);
    MapKit::Talk(map, "TalkLock", "str_tuto_9_02", kBubbleHigh);
    MapKit::TapOn(map, "TapLock", TutorialIdent::UpgradeLock);
    MapKit::Talk(map, "TalkReroll", "str_tuto_9_03", kBubbleHigh);
    MapKit::TapOn(map, "TapReroll", TutorialIdent::SpinReset);
    map.AddStep<TutorialEntityWaitUpgradeSpin>("WaitReroll");
    MapKit::Talk(map, "TalkConfirm", "str_tuto_9_04", kBubbleHigh);
    MapKit::TapOn(map, "TapOk", TutorialIdent::UpgradeOk);
  });
}

}  // namespace Kestovar
