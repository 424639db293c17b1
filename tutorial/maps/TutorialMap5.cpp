#include "tutorial/TutorialEntityClickWait.h"
#include "tutorial/TutorialEntityConversation.h"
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
    MapKit::ShowSkipFrom(MapKit::Talk(map, "TalkHeroes", "str_tuto_5_01"));
    MapKit::Talk(map, "TalkToggle", "str_tuto_5_02", kBubbleBySide);
    MapKit::TapOn(map, "TapAutoRespawn", TutorialIdent::Battle_AutoRespawnBtn);
  });
}

}  // namespace Kestovar
