#include "engine/ui/RectTransform.h"
#include "tutorial/TutorialEntitiyAdsFreeOpen.h"
#include "tutorial/TutorialEntityAdsFreeIconOpen.h"
#include "tutorial/TutorialEntityConversation.h"
#include "tutorial/TutorialMapBuilder.h"
#include "tutorial/maps/MapKit.h"
#include "tutorial/maps/MapOfferKit.h"
#include "tutorial/maps/TutorialMaps.h"

namespace Kestovar {

// The ads-free offer, once the player has played long enough to have watched a few videos: two lines
// about it, the offer itself (the player buys or closes it with the offer's own buttons), then the
// HUD's ad-free button comes in with a copy that flies onto it, where the offer can be opened again.
void RegisterTutorialMapAdsFree(engine::AssetCatalog& catalog) {
  TutorialMapBuilder::Register(catalog, "Tutorial_AdsFree", 101, [](TutorialMapBuilder& map) {
    auto& tired = MapKit::Talk(map, "Talk_01", "str_tuto_101_01");
    MapKit::ShowSkipFrom(tired);
    MapKit::Talk(map, "Talk_02", "str_tuto_101_02");

    // The offer takes the touches while it is up; the step ends when it has hidden.
    MapKit::CatchTouches(map, "LetOfferTouches", false);
    map.AddStep<TutorialEntitiyAdsFreeOpen>("OpenOffer");
    MapKit::CatchTouches(map, "CatchTouches", true);

    auto& button = map.AddStep<TutorialEntityAdsFreeIconOpen>("FlyAdsFreeButton");
    button.trans = &MapKit::AddButtonCopy(map, button, "str_hud_ads_free");
    MapKit::Talk(map, "Talk_03", "str_tuto_101_03");
  });
}

}  // namespace Kestovar
