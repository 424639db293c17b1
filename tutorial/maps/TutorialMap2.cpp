#include <string>

#include "data/tables/ConfigEnums.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/TutorialEntityBottonBtnUnLock.h"
#include "tutorial/TutorialEntityClickWait.h"
#include "tutorial/TutorialEntityClosePopup.h"
#include "tutorial/TutorialEntityConversation.h"
#include "tutorial/TutorialEntityGiveItem.h"
#include "tutorial/TutorialEntityOpenUpgrade.h"
#include "tutorial/TutorialEntityWaitBarracksUpgrade.h"
#include "tutorial/TutorialEntityWaitPageScroll.h"
#include "tutorial/TutorialEntityWaitUIBase.h"
#include "tutorial/TutorialMap.h"
#include "tutorial/TutorialMapBuilder.h"
#include "tutorial/maps/MapKit.h"
#include "tutorial/maps/TutorialMaps.h"

namespace Kestovar {

namespace {

// The bubble sits in the lower third, clear of the buttons the map points at.
constexpr engine::Vector2 kBubbleLow{0, -520};
// Over the barracks-upgrade panel, the bubble stays out of its card rows.
constexpr engine::Vector2 kBubbleHigh{0, 640};
// The gold this lesson hands over: one level of any barracks line, whatever the first battles cost.
constexpr int kTrainingGold = 300;

void WaitPopup(TutorialMapBuilder& map, const std::string& name, TutorialEntityWaitUIBase::UIBaseType type,
               bool shown) {
  auto& wait = map.AddStep<TutorialEntityWaitUIBase>(name);
  wait.uiBaseType = type;
  wait.showWait = shown;
}

}  // namespace

// Tutorial "2", after the second stage is won: one barracks level bought through the upgrade panel,
// then the farm tab opened and its first farmer hired.
void RegisterTutorialMap2(engine::AssetCatalog& catalog) {
  TutorialMapBuilder::Register(catalog, "Tutorial_2", 2, [](TutorialMapBuilder& map) {
    using UIBaseType = TutorialEntityWaitUIBase::UIBaseType;
    // The skip shows from the first step that waits for the player.
    MapKit::ShowSkipFrom(MapKit::Talk(map, "TalkVictory", "str_tuto_2_01", kBubbleLow));
    auto& open = map.AddStep<TutorialEntityOpenUpgrade>("OpenUpgradeBtn");
    open.btype = TutorialEntityOpenUpgrade::OpenBottomBtnType::Upgrade;
    open.delay = 0.5f;
    MapKit::Talk(map, "TalkUpgrade", "str_tuto_2_02", kBubbleLow);
    MapKit::TapOn(map, "TapUpgradeBtn", TutorialIdent::UpgradeBtn);
    WaitPopup(map, "WaitUpgradePanel", UIBaseType::PopupBarracksUpgrade, true);

    auto& gold = map.AddStep<TutorialEntityGiveItem>("TrainingGold");
    gold.itemType = static_cast<int>(ConfigEnums::RewardType::Currency);
    gold.itemIdx = static_cast<int>(ConfigEnums::CurrencyID::Money);
    gold.itemCnt = kTrainingGold;
    auto& buy = map.AddStep<TutorialEntityWaitBarracksUpgrade>("BuyOneLevel");
    buy.targetLevel = 1;
    buy.arrowList.emplace_back(&map.AddShown(buy, "Arrow"));
    map.AddStep<TutorialEntityClosePopup>("CloseUpgradePanel");

    auto& unlock = map.AddStep<TutorialEntityBottonBtnUnLock>("UnlockFarmTab");
    unlock.type = TutorialEntityBottonBtnUnLock::BottomBtnType::Farm;
    MapKit::Talk(map, "TalkFarm", "str_tuto_2_03", kBubbleHigh);
    MapKit::TapOn(map, "TapFarmTab", TutorialIdent::FarmBtn);
    auto& page = map.AddStep<TutorialEntityWaitPageScroll>("WaitFarmPage");
    page.targetPage = 1;
    MapKit::TapOn(map, "TapFarmUpgrade", TutorialIdent::FarmUpgradeBtn);
    WaitPopup(map, "WaitFarmPopup", UIBaseType::PopupFarmUpgrade, true);
    MapKit::TapOn(map, "TapHireFarmer", TutorialIdent::FarmOrderBtn);
    MapKit::TapOn(map, "TapCloseFarm", TutorialIdent::FarmUpgradeClose);
    MapKit::Talk(map, "TalkIdleGold", "str_tuto_2_04", kBubbleHigh);
  });
}

}  // namespace Kestovar
