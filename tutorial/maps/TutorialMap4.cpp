#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialEntityClickWait.h"
#include "tutorial/TutorialEntityCloseAllPopup.h"
#include "tutorial/TutorialEntityConversation.h"
#include "tutorial/TutorialEntityDailyQuestOpen.h"
#include "tutorial/TutorialEntityHighlightEra.h"
#include "tutorial/TutorialEntityOpenAttendance.h"
#include "tutorial/TutorialEntityOpenDailyQuest.h"
#include "tutorial/TutorialEntityWaitPassScroll.h"
#include "tutorial/TutorialEntityWaitUIBase.h"
#include "tutorial/TutorialMapBuilder.h"
#include "tutorial/TutorialOpenSideButton.h"
#include "tutorial/maps/MapKit.h"
#include "tutorial/maps/TutorialMaps.h"
#include "ui/popups/SharedPopups.h"

namespace Kestovar {

namespace {

// Where the bubbles sit while a popup covers the middle of the screen.
constexpr engine::Vector2 kBubbleLow{0, -760};
constexpr engine::Vector2 kBubbleHigh{0, 640};

// The era card that pops up and settles at the top: the title, the bar and its count.
TutorialEntity& EraCard(TutorialMapBuilder& map) {
  auto& era = map.AddStep<TutorialEntityHighlightEra>("EraCard");
  engine::GameObject& card = map.AddShown(era, "Card");
  if (engine::ui::RectTransform* rt = card.rectTransform()) {
    rt->anchorMin({0.5f, 0.5f});
    rt->anchorMax({0.5f, 0.5f});
    rt->sizeDelta({640, 200});
  }
  card.AddComponent<engine::ui::Image>().color({0.16f, 0.18f, 0.24f, 0.95f});
  era.questTrans = card.rectTransform();
  era.titleText = &SharedPopups::AddText(card, "Title", {0, 50}, {600, 60}, 36);
  engine::ui::Image& bar = SharedPopups::AddImage(card, "Bar", {0, -30}, {520, 30}, {0.1f, 0.1f, 0.12f, 1});
  auto& fill = SharedPopups::AddImage(bar.gameObject(), "Fill", {0, 0}, {520, 30}, {0.95f, 0.6f, 0.2f, 1});
  era.prog = &SharedPopups::AddSlider(fill);
  era.progText = &SharedPopups::AddText(bar.gameObject(), "Count", {0, 0}, {520, 30}, 24);
  for (engine::ui::Text* text : {era.titleText.get(), era.progText.get()}) text->raycastTarget = false;
  return era;
}

// The daily-quest button's copy that flies onto the real button.
void DailyQuestButton(TutorialMapBuilder& map) {
  auto& open = map.AddStep<TutorialEntityDailyQuestOpen>("DailyQuestOpen");
  engine::GameObject& copy = map.AddShown(open, "Copy");
  if (engine::ui::RectTransform* rt = copy.rectTransform()) rt->sizeDelta({150, 150});
  copy.AddComponent<engine::ui::Image>().color({0.35f, 0.6f, 0.9f, 1});
  open.trans = copy.rectTransform();
}

TutorialEntityWaitUIBase& WaitShown(TutorialMapBuilder& map, const std::string& name,
                                    TutorialEntityWaitUIBase::UIBaseType popup) {
  auto& wait = map.AddStep<TutorialEntityWaitUIBase>(name);
  wait.uiBaseType = popup;
  wait.showWait = true;
  return wait;
}

}  // namespace

// The second era: its card, then the three daily features it opens, each met once: the attendance
// (today's reward collected and its list closed), the daily quests' button and the quest pass with
// its reward list scrolled through once.
void RegisterTutorialMap4(engine::AssetCatalog& catalog) {
  TutorialMapBuilder::Register(catalog, "Tutorial_4", 4, [](TutorialMapBuilder& map) {
    // The skip shows from the card on: every step after it waits for the player or for the game.
    MapKit::ShowSkipFrom(EraCard(map));
    MapKit::Talk(map, "TalkEra", "str_tuto_4_01");

    map.AddStep<TutorialEntityOpenAttendance>("OpenAttendance");
    MapKit::Talk(map, "TalkAttendance", "str_tuto_4_02", kBubbleLow);
    MapKit::TapOn(map, "TapGetReward", TutorialIdent::Attendance_GetReward);
    WaitShown(map, "WaitRewardList", TutorialEntityWaitUIBase::UIBaseType::PopupGetRewardInfo);
    MapKit::TapOn(map, "TapRewardOk", TutorialIdent::Attendance_RewardOK);
    // The attendance popup under the list goes with it: the button stays in the HUD for tomorrow.
    map.AddStep<TutorialEntityCloseAllPopup>("CloseAttendance");

    map.AddStep<TutorialEntityOpenDailyQuest>("ShowDailyQuest");
    DailyQuestButton(map);
    MapKit::Talk(map, "TalkDailyQuest", "str_tuto_4_03");

    auto& pass = map.AddStep<TutorialOpenSideButton>("ShowPass");
    pass.type = TutorialOpenSideButton::OpenButtonType::QuestPass;
    pass.show = true;
    MapKit::Talk(map, "TalkPass", "str_tuto_4_04");
    MapKit::TapOn(map, "TapPass", TutorialIdent::QuestPassBtn);
    WaitShown(map, "WaitPass", TutorialEntityWaitUIBase::UIBaseType::PopupPremiumPass);
    map.AddStep<TutorialEntityWaitPassScroll>("ScrollPass");
    MapKit::Talk(map, "TalkPassRewards", "str_tuto_4_05", kBubbleHigh);
    MapKit::TapOn(map, "TapPassClose", TutorialIdent::PassClose);
  });
}

}  // namespace Kestovar
