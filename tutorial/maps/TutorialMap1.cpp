#include "tutorial/TutorialCanvasSet.h"
#include "tutorial/TutorialEntitiyFireInit.h"
#include "tutorial/TutorialEntitiyOffTree.h"
#include "tutorial/TutorialEntityBottonBtnUnLock.h"
#include "tutorial/TutorialEntityCloseAllPopup.h"
#include "tutorial/TutorialEntityConversation.h"
#include "tutorial/TutorialEntityFirstTutorialSet.h"
#include "tutorial/TutorialEntityFollowProduct.h"
#include "tutorial/TutorialEntityWaitCurrenyFly.h"
#include "tutorial/TutorialEntityWaitPageScroll.h"
#include "tutorial/TutorialEntityWaitProduct.h"
#include "tutorial/TutorialEntityWaitUIBase.h"
#include "tutorial/TutorialEntityWaitUnitMove.h"
#include "tutorial/TutorialEntityWakeUpFacility.h"
#include "tutorial/TutorialMapBuilder.h"
#include "tutorial/maps/MapKit.h"
#include "tutorial/maps/TutorialMaps.h"

namespace Kestovar {

namespace {

// Taps on the free buy-all bar, one soldier each: the first era's whole army, which the first stage
// is made for.
constexpr int kFreeRecruits = 20;
// Soldiers on the gathering ground before the tutorial goes on: as many as a relaunch needs not to
// play the first tutorial again.
constexpr int kOnGround = 3;

}  // namespace

// The first tutorial: the village comes up bare (barracks hidden, the bonfire full, the era dim on),
// the player recruits the first soldiers through the free buy-all bar and watches one walk to the
// gathering ground; then the bonfire, the barracks and the village's own look come back, the stage
// tab unlocks and the player opens the first stage and starts its battle.
void RegisterTutorialMap1(engine::AssetCatalog& catalog) {
  TutorialMapBuilder::Register(catalog, "Tutorial_1", 1, [](TutorialMapBuilder& map) {
    map.AddStep<TutorialCanvasSet>("CanvasSet");
    map.AddStep<TutorialEntityFirstTutorialSet>("FirstTutorialSet");
    auto& welcome = MapKit::Talk(map, "Talk_01", "str_tuto_1_01");
    MapKit::ShowSkipFrom(welcome);
    MapKit::Talk(map, "Talk_02", "str_tuto_1_02");

    // The production panel, and its buy-all bar at no price.
    MapKit::TapOn(map, "OpenUnitList", TutorialIdent::UnitCreate_Open);
    auto& panel = map.AddStep<TutorialEntityWaitUIBase>("WaitUnitList");
    panel.uiBaseType = TutorialEntityWaitUIBase::UIBaseType::PopupUnitList;
    MapKit::TapCount(map, "RecruitFree", TutorialIdent::AllUnitCreate, kFreeRecruits);
    map.AddStep<TutorialEntityCloseAllPopup>("ClosePanel");

    // The first walker on its way, followed by the camera at double speed until it stands on the
    // ground (its end puts the speed back to 1).
    map.AddStep<TutorialEntityWaitProduct>("WaitWalker");
    auto& follow = map.AddStep<TutorialEntityFollowProduct>("FollowWalker");
    follow.gameSpeed = 2;
    follow.waitState = InGameBeggar::State::Idle;
    follow.normalSize = true;
    // Ends the free price of the bar, and waits until the first soldiers stand on the ground.
    auto& ground = map.AddStep<TutorialEntityWaitUnitMove>("WaitOnGround");
    ground.unitCount = kOnGround;
    MapKit::Talk(map, "Talk_03", "str_tuto_1_03");

    // The village as it really is: the bonfire's own torches, the barracks, no tutorial objects.
    map.AddStep<TutorialEntitiyFireInit>("FireInit");
    map.AddStep<TutorialEntityWakeUpFacility>("WakeUpBarracks");
    map.AddStep<TutorialEntitiyOffTree>("OffTree");

    // The starting gold, energy and gems fly in: without them a player who loses the first battle
    // has neither money nor soldiers, and every relaunch plays this tutorial again.
    map.AddStep<TutorialEntityWaitCurrenyFly>("StartingGoods");

    // The stage tab, the stage map and the first stage.
    MapKit::Talk(map, "Talk_04", "str_tuto_1_04");
    map.AddStep<TutorialEntityBottonBtnUnLock>("UnlockStageTab").type =
        TutorialEntityBottonBtnUnLock::BottomBtnType::Stage;
    MapKit::TapOn(map, "TapStageTab", TutorialIdent::StageBtn);
    auto& page = map.AddStep<TutorialEntityWaitPageScroll>("WaitStageMap");
    page.targetPage = 3;
    MapKit::Talk(map, "Talk_05", "str_tuto_1_05");
    MapKit::TapOn(map, "TapFirstStage", TutorialIdent::StageFirst);
    auto& info = map.AddStep<TutorialEntityWaitUIBase>("WaitBattleInfo");
    info.uiBaseType = TutorialEntityWaitUIBase::UIBaseType::PopupBattleInfo;
    MapKit::TapOn(map, "TapBattleStart", TutorialIdent::BattleStart);
  });
}

}  // namespace Kestovar
