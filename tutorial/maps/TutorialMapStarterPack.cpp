#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialEntitiyPackageOpen.h"
#include "tutorial/TutorialEntityConversation.h"
#include "tutorial/TutorialEntityPackageOpen.h"
#include "tutorial/TutorialMapBuilder.h"
#include "tutorial/maps/MapKit.h"
#include "tutorial/maps/MapOfferKit.h"
#include "tutorial/maps/TutorialMaps.h"
#include "ui/popups/SharedPopups.h"

namespace Kestovar {

namespace {

// The HUD's package group has one button per order of the first three packages of the rotation; the
// flying copy carries one mark per order, and the offer step shows the one the HUD now offers.
constexpr int kPackageOrders = 3;

}  // namespace

// The first package, right after the special hero of the first special draw: a line about the hero
// and one about packages, the first package of the rotation (bought or closed with the offer's own
// buttons), then the HUD's package button comes in with a copy that flies onto it.
void RegisterTutorialMapStarterPack(engine::AssetCatalog& catalog) {
  TutorialMapBuilder::Register(catalog, "Tutorial_StarterPack", 102, [](TutorialMapBuilder& map) {
    auto& hero = MapKit::Talk(map, "Talk_01", "str_tuto_102_01");
    MapKit::ShowSkipFrom(hero);
    MapKit::Talk(map, "Talk_02", "str_tuto_102_02");

    // The offer puts the shop away and takes the touches while it is up; it ends when it has hidden.
    MapKit::CatchTouches(map, "LetOfferTouches", false);
    auto& offer = map.AddStep<TutorialEntitiyPackageOpen>("OpenPackage");
    MapKit::CatchTouches(map, "CatchTouches", true);

    auto& button = map.AddStep<TutorialEntityPackageOpen>("FlyPackageButton");
    engine::ui::RectTransform& copy = MapKit::AddButtonCopy(map, button, "str_hud_package");
    button.trans = &copy;
    for (int order = 1; order <= kPackageOrders; ++order) {
      engine::GameObject& mark =
          SharedPopups::AddBox(copy.gameObject(), "PackageMark" + std::to_string(order), {0, -52}, {36, 36});
      SharedPopups::AddText(mark, "Order", {0, 0}, {36, 36}, 24).text(std::to_string(order));
      mark.SetActive(false);
      offer.packageIcons.emplace_back(&mark);
    }
    MapKit::Talk(map, "Talk_03", "str_tuto_102_03");
  });
}

}  // namespace Kestovar
