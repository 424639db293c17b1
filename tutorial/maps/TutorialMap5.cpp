#include "tutorial/TutorialEntityClickWait.h"
#include "tutorial/TutorialEntityConversation.h"
#include "tutorial/TutorialEntityFocus.h"
#include "tutorial/TutorialMapBuilder.h"
#include "tutorial/maps/MapKit.h"
#include "tutorial/maps/TutorialMaps.h"

namespace Kestovar {

namespace {

// Beside the battle page's side controls, at the right of the screen.
constexpr engine::Vector2 kBubbleBySide{-120, 60};

}  // namespace

// The battle waits for its start while this runs: the heroes in slots may enter by themselves, and
// the player turns that on through the page's own toggle (which the page keeps hidden until then).
void RegisterTutorialMap5(engine::AssetCatalog& catalog) {
  TutorialMapBuilder::Register(catalog, "Tutorial_5", 5, [](TutorialMapBuilder& map) {
    // The page keeps its toggle hidden for the tutorial: it comes back first, so that a skip leaves
    // it on the page.
    MapKit::ShowSkipFrom(MapKit::FocusOn(map, "ShowToggle", TutorialIdent::Battle_AutoRespawnBtn, false));
    MapKit::Talk(map, "TalkHeroes", "str_tuto_5_01");
    MapKit::Talk(map, "TalkToggle", "str_tuto_5_02", kBubbleBySide);
    MapKit::TapOn(map, "TapAutoRespawn", TutorialIdent::Battle_AutoRespawnBtn);
  });
}

}  // namespace Kestovar
