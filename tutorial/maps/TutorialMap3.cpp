#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialEntityBottonBtnUnLock.h"
#include "tutorial/TutorialEntityClickWait.h"
#include "tutorial/TutorialEntityCloseAllPopup.h"
#include "tutorial/TutorialEntityConversation.h"
#include "tutorial/TutorialEntityHeroSlotCheck.h"
#include "tutorial/TutorialEntityRightButtonOpen.h"
#include "tutorial/TutorialEntitySetShopTutorial.h"
#include "tutorial/TutorialEntityWaitGachaAni.h"
#include "tutorial/TutorialEntityWaitHeroSlotOpen.h"
#include "tutorial/TutorialEntityWaitPageScroll.h"
#include "tutorial/TutorialEntityWaitUIBase.h"
#include "tutorial/TutorialMap.h"
#include "tutorial/TutorialMapBuilder.h"
#include "tutorial/maps/MapKit.h"
#include "tutorial/maps/TutorialMaps.h"

namespace Kestovar {

namespace {

// The bubble sits in the lower third, clear of the right-hand buttons and the shop's draw panel.
constexpr engine::Vector2 kBubbleLow{0, -520};
// Over the reveal of the drawn hero the bubble stays above its card.
constexpr engine::Vector2 kBubbleHigh{0, 640};

void WaitPopup(TutorialMapBuilder& map, const std::string& name, TutorialEntityWaitUIBase::UIBaseType type) {
  auto& wait = map.AddStep<TutorialEntityWaitUIBase>(name);
  wait.uiBaseType = type;
  wait.showWait = true;
}

// A copy of a right-hand button that pops up in the middle and flies onto it.
engine::ui::RectTransform& FlyingCopy(TutorialMapBuilder& map, TutorialEntity& step, const std::string& name,
                                      engine::Color face) {
  engine::GameObject& copy = map.AddShown(step, name);
  engine::ui::RectTransform& rt = *copy.rectTransform();
  rt.sizeDelta({150, 150});
  auto& look = copy.AddComponent<engine::ui::Image>();
  look.color(face);
  look.raycastTarget = false;
  return rt;
}

}  // namespace

// Tutorial "3", after the fourth stage is won: the shop and piggy-bank buttons come in, the shop's
// tutorial draw gives the first hero, who stands in the first hero slot, and the hero tab opens.
void RegisterTutorialMap3(engine::AssetCatalog& catalog) {
  TutorialMapBuilder::Register(catalog, "Tutorial_3", 3, [](TutorialMapBuilder& map) {
    using UIBaseType = TutorialEntityWaitUIBase::UIBaseType;
    // The skip shows from the first step that waits for the player.
    MapKit::ShowSkipFrom(MapKit::Talk(map, "TalkHeroes", "str_tuto_3_01", kBubbleLow));
    map.AddStep<TutorialEntitySetShopTutorial>("ShopTutorial");
    auto& fly = map.AddStep<TutorialEntityRightButtonOpen>("ShopButtonsIn");
    fly.noads = &FlyingCopy(map, fly, "PiggyCopy", {0.95f, 0.62f, 0.7f, 1});
    fly.shop = &FlyingCopy(map, fly, "ShopCopy", {0.36f, 0.62f, 0.95f, 1});
    MapKit::Talk(map, "TalkShop", "str_tuto_3_02", kBubbleLow);
    MapKit::TapOn(map, "TapShop", TutorialIdent::HeroGachaBtn);
    WaitPopup(map, "WaitShop", UIBaseType::PopupShop);
    MapKit::TapOn(map, "TapTutorialDraw", TutorialIdent::NormalGacha);
    map.AddStep<TutorialEntityWaitGachaAni>("WaitDraw");
    MapKit::TapOn(map, "TapCloseDraw", TutorialIdent::GachaClose);
    WaitPopup(map, "WaitReveal", UIBaseType::PopupItemContentReward);
    MapKit::Talk(map, "TalkNewHero", "str_tuto_3_05", kBubbleHigh);
    map.AddStep<TutorialEntityCloseAllPopup>("CloseReveal");

    map.AddStep<TutorialEntityWaitHeroSlotOpen>("OpenFirstSlot");
    map.AddStep<TutorialEntityHeroSlotCheck>("HeroIntoSlot");
    MapKit::Talk(map, "TalkSlot", "str_tuto_3_06", kBubbleHigh);
    auto& unlock = map.AddStep<TutorialEntityBottonBtnUnLock>("UnlockHeroTab");
    unlock.type = TutorialEntityBottonBtnUnLock::BottomBtnType::Hero;
    MapKit::Talk(map, "TalkHeroTab", "str_tuto_3_07", kBubbleHigh);
    MapKit::TapOn(map, "TapHeroTab", TutorialIdent::HeroBtn);
    auto& page = map.AddStep<TutorialEntityWaitPageScroll>("WaitHeroPage");
    page.targetPage = 0;
    MapKit::Talk(map, "TalkSlotsFight", "str_tuto_3_04", kBubbleHigh);
    // Back to the village, where the new shop and piggy-bank buttons stand.
    auto& home = map.AddStep<TutorialEntityWaitPageScroll>("BackToVillage");
    home.targetPage = 2;
    home.smoothScroll = true;
    home.pageChangeSelf = true;
  });
}

}  // namespace Kestovar
