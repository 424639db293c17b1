#include <string>

#include "data/tables/ConfigEnums.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialEntityBottonBtnUnLock.h"
#include "tutorial/TutorialEntityClickWait.h"
#include "tutorial/TutorialEntityClosePopup.h"
#include "tutorial/TutorialEntityConversation.h"
#include "tutorial/TutorialEntityGiveItem.h"
#include "tutorial/TutorialEntityObjectActive.h"
#include "tutorial/TutorialEntityOpenUpgrade.h"
#include "tutorial/TutorialEntityWaitBarracksUpgrade.h"
#include "tutorial/TutorialEntityWaitPageScroll.h"
#include "tutorial/TutorialEntityWaitUIBase.h"
#include "tutorial/TutorialMap.h"
#include "tutorial/TutorialMapBuilder.h"
#include "tutorial/maps/TutorialMaps.h"

namespace Kestovar {

namespace {

// The bubble sits in the lower third, clear of the buttons the map points at.
constexpr engine::Vector2 kBubbleLow{0, -520};
// Over the barracks-upgrade panel, the bubble stays out of its card rows.
constexpr engine::Vector2 kBubbleHigh{0, 640};
// The gold this lesson hands over: one level of any barracks line, whatever the first battles cost.
constexpr int kTrainingGold = 300;

void Talk(TutorialMapBuilder& map, const std::string& name, const char* key, engine::Vector2 at) {
  auto& talk = map.AddStep<TutorialEntityConversation>(name);
  talk.context = &map.AddSpeechBubble(talk, at);
  talk.npcTextKey = key;
}

void TapOn(TutorialMapBuilder& map, const std::string& name, TutorialIdent id) {
  auto& tap = map.AddStep<TutorialEntityClickWait>(name);
  tap.mask = true;
  tap.id = id;
  tap.maskTrans = &map.AddMask(tap);
  tap.clickobj = &map.AddPointer(tap);
}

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
    // The skip shows before anything waits for the player.
    auto& skip = map.AddStep<TutorialEntityObjectActive>("ShowSkip");
    skip.obj = &map.map().skipBtn->gameObject();
    skip.active = true;

    Talk(map, "TalkVictory", "str_tuto_2_01", kBubbleLow);
    auto& open = map.AddStep<TutorialEntityOpenUpgrade>("OpenUpgradeBtn");
    open.btype = TutorialEntityOpenUpgrade::OpenBottomBtnType::Upgrade;
    open.delay = 0.5f;
    Talk(map, "TalkUpgrade", "str_tuto_2_02", kBubbleLow);
    TapOn(map, "TapUpgradeBtn", TutorialIdent::UpgradeBtn);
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
    Talk(map, "TalkFarm", "str_tuto_2_03", kBubbleHigh);
    TapOn(map, "TapFarmTab", TutorialIdent::FarmBtn);
    auto& page = map.AddStep<TutorialEntityWaitPageScroll>("WaitFarmPage");
    page.targetPage = 1;
    TapOn(map, "TapFarmUpgrade", TutorialIdent::FarmUpgradeBtn);
    WaitPopup(map, "WaitFarmPopup", UIBaseType::PopupFarmUpgrade, true);
    TapOn(map, "TapHireFarmer", TutorialIdent::FarmOrderBtn);
    TapOn(map, "TapCloseFarm", TutorialIdent::FarmUpgradeClose);
    Talk(map, "TalkIdleGold", "str_tuto_2_04", kBubbleHigh);
  });
}

}  // namespace Kestovar
