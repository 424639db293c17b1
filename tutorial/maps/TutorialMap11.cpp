#include <string>

#include "data/tables/ConfigEnums.h"
#include "tutorial/TutorialEntityConversation.h"
#include "tutorial/TutorialEntityGiveItem.h"
#include "tutorial/TutorialEntityWaitUIBase.h"
#include "tutorial/TutorialEntityWaitUnitMove.h"
#include "tutorial/TutorialMapBuilder.h"
#include "tutorial/maps/MapKit.h"
#include "tutorial/maps/MapOfferKit.h"
#include "tutorial/maps/TutorialMaps.h"

namespace Kestovar {

namespace {

using Popup = TutorialEntityWaitUIBase::UIBaseType;

// The subjugation takes only grade-1 heroes that stand in no village slot, and starts a run only with
// all five of its slots filled. A first session ends with its grade-1 hero in a village slot and its
// fixed draws of higher grades, so the first visit brings five grade-1 heroes of the other families
// (one card each: a hero the player lacks joins, one already owned gets a card).
constexpr int kGiftedHeroes[] = {10201, 10301, 10401, 10501, 10601};

// Holds the map until that popup has finished showing, so that the targets on it are there.
void WaitShown(TutorialMapBuilder& map, const std::string& name, Popup popup) {
  map.AddStep<TutorialEntityWaitUIBase>(name).uiBaseType = popup;
}

}  // namespace

// The first visit of the subjugation page: its own army, recruited for free with one press of the
// buy-all bar; its own heroes, seated all at once from the picker; then the way into the first
// battle: the page's start to the islands, the first island, its stage's fight button and the buff
// choice, where the player may take a buff before starting the battle.
void RegisterTutorialMap11(engine::AssetCatalog& catalog) {
  TutorialMapBuilder::Register(catalog, "Tutorial_11", 11, [](TutorialMapBuilder& map) {
    auto& open = MapKit::Talk(map, "Talk_01", "str_tuto_11_01");
    MapKit::ShowSkipFrom(open);
    MapKit::Talk(map, "Talk_02", "str_tuto_11_02");
    // "Subjugation has its own army and heroes": the heroes come with the line.
    for (int hero : kGiftedHeroes) {
      auto& gift = map.AddStep<TutorialEntityGiveItem>("GiveHero_" + std::to_string(hero));
      gift.itemType = static_cast<int>(ConfigEnums::RewardType::Hero);
      gift.itemIdx = hero;
      gift.itemCnt = 1;
    }

    // The army: the page's create button, and the list's buy-all bar, free while this tutorial runs.
    MapKit::TapOn(map, "OpenArmyList", TutorialIdent::Subjugation_CreateUnitBtn);
    WaitShown(map, "WaitArmyList", Popup::PopupBarracksUnitListSub);
    MapKit::TapOn(map, "RecruitArmy", TutorialIdent::Subjugation_CreateUnitAllBtn);
    // The bar's free price ends with the press that filled the army (no walker count to wait for).
    map.AddStep<TutorialEntityWaitUnitMove>("EndFreePrice").unitCount = 0;

    // The heroes: a foothold of the subjugation ground opens the picker, whose first row seats the
    // first five heroes listed.
    MapKit::TapOn(map, "OpenHeroPicker", TutorialIdent::Subjugation_HeroSlot);
    WaitShown(map, "WaitHeroPicker", Popup::PopupHeroList);
    MapKit::TapOn(map, "SeatHeroes", TutorialIdent::ItemBattleHero);

    // The run: the islands, the first island's next stage, and its fight button.
    MapKit::TapOn(map, "ToTheIslands", TutorialIdent::Subjugation_IsLandBtn);
    WaitShown(map, "WaitIslands", Popup::PopupStageSubjugation);
    MapKit::TapOn(map, "EnterIsland", TutorialIdent::Subjugation_IsLandInfoBtn);
    WaitShown(map, "WaitStageInfo", Popup::PopupSubjugationInfo);
    MapKit::TapOn(map, "Fight", TutorialIdent::Subjugation_FightBtn);
    WaitShown(map, "WaitBuffChoice", Popup::PopupSubjugationBuff);
    MapKit::Talk(map, "Talk_03", "str_tuto_11_03");
    MapKit::Talk(map, "Talk_04", "str_tuto_11_04");
    // The buff rows take the player's touch; the start button is the one the map points at.
    MapKit::CatchTouches(map, "LetBuffTouches", false);
    MapKit::TapOn(map, "StartBattle", TutorialIdent::Subjugation_StartBtn);
  });
}

}  // namespace Kestovar
