/*
 * Keeps a gauge, a time text and a button in step with the remaining farm boost. Awake sets the
 * gauge's range; Init then picks one of two layouts and, unless the player is ads-free, subscribes
 * to the remaining time, which reaches the widgets through OnChangeRemainTime. A press leads to
 * ExtendBooster, directly in the tutorial or from the advertisement's callback otherwise.
 * adPending_ links press, callback and ticking time, so the button stays locked until the answer
 * arrives. OnHideAfter ends the subscription, so Init has to run again for the next show.
 */
#include "village/PopupFarmBooster.h"

#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/Utility.h"
#include "data/player/PlayerContext.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "heroes_shop/BoostSystem.h"
#include "heroes_shop/ShopSystem.h"
#include "platform/KvMaxProp.h"
#include "platform/PluginSystem.h"
#include "progression/GameNotificationSystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

// Static, so it holds for whichever popup is open. The code below reads it in Init and at each
// press and does not clear it.
bool PopupFarmBooster::TutorialBooster = false;

namespace {

// One activation, and the farm's red dot told of it.
void ExtendBooster() {
  // The end time moves first, so the red dot is updated with the extension already counted.
  auto* root = GameRoot::Instance();
  if (!root) return;
  root->BoostSystem().AddEndTime();
  root->GameNotification().UpdateNotification(NotificationCategory::Farm);
}

}  // namespace

void PopupFarmBooster::Awake() {
  UIBase::Awake();
  // The range must stand before Init, which copies maxValue into value when ads-free, and before
  // OnChangeRemainTime, which measures the room left against it.
  if (auto* slider = timeSlider.get()) {
    slider->minValue(0);
    slider->maxValue(static_cast<float>(PlayerContext::Define("booster_max_limit_time")));
  }
  if (auto* button = adsBtn.get())
    button->onClick.AddListener([self = engine::Ref<PopupFarmBooster>(this)] {
      if (self) self->OnClickAddBtn();
    });
}

void PopupFarmBooster::Init() {
  // Init may run again on the same popup; without this the earlier subscription would stay alive
  // beside the new one.
  disposables.Clear();
  Kestovar::Utility::SetActiveCheck(moneyIconObj.get(), true);
  addTime = PlayerContext::Define("booster_increment_time");
  auto* root = GameRoot::Instance();
  // Without a game root the popup falls back to the layout with the button.
  const bool adsFree = root && root->ShopSystem().IsAdsFree.Value();
  auto* timeObj = timeText ? &timeText->gameObject() : nullptr;
  auto* buttonObj = adsBtn ? &adsBtn->gameObject() : nullptr;
  Kestovar::Utility::SetActiveCheck(timeObj, !adsFree);
  Kestovar::Utility::SetActiveCheck(buttonObj, !adsFree);
  Kestovar::Utility::SetActiveCheck(adsfreeTimeObj.get(), adsFree);
  Kestovar::Utility::SetActiveCheck(adsFreeBtnObj.get(), adsFree);
  if (adsFree) {
    // The booster counts as always on.
    if (auto* slider = timeSlider.get()) slider->value(slider->maxValue());
  } else {
    // Integer division gives whole minutes: 1800 seconds read as 30, 90 seconds as 1.
    if (auto* text = adsBtnText.get()) text->text(SharedPopups::Format("str_booster_btn", addTime / 60));
    if (root) {
      root->BoostSystem()
          .RemainFarmBoostTime
          .Subscribe([self = engine::Ref<PopupFarmBooster>(this)](int x) {
            if (self) self->OnChangeRemainTime(x);
          })
          .AddTo(disposables);
    }
  }
  if (auto* text = titleText.get()) text->text(SharedPopups::Text("str_profit_booster_title"));
  if (auto* text = effectText[0].get())
    text->text(SharedPopups::Format("str_profit_booster_desc",
                                    PlayerContext::Define("profit_booster_increment_value") / 100));
  if (auto* text = effectText[1].get())
    text->text(SharedPopups::Format("str_speed_booster_desc",
                                    PlayerContext::Define("speed_booster_increment_value") / 100));
  // Comes last because it overwrites the minutes label set in the branch above.
  if (TutorialBooster)
    if (auto* text = adsBtnText.get()) text->text(SharedPopups::Text("str_free"));
}

// Runs on each change of the remaining time and once more after an advertisement's answer. The
// button opens when a whole activation fits below the maximum, and the comparison is strict: with
// a maximum of 7200 and addTime 1800, 5400 seconds left keep it locked and 5399 open it. Without a
// slider there is no maximum to measure against, so the button stays locked.
void PopupFarmBooster::OnChangeRemainTime(int x) {
  if (x < 0) x = 0;
  auto* slider = timeSlider.get();
  if (slider) slider->value(static_cast<float>(x));
  if (auto* text = timeText.get()) text->text(Kestovar::Utility::GetTimeStringFormattingLong(x));
  // A press that waits for its advertisement keeps the button locked while the seconds tick on.
  if (auto* button = adsBtn.get())
    button->interactable(!adPending_ && slider && slider->maxValue() - static_cast<float>(x) > addTime);
}

void PopupFarmBooster::OnClickAddBtn() {
  if (adPending_) return;
  // The tutorial path returns before adPending_ is set, since no callback would come to clear it.
  if (TutorialBooster) {
    ExtendBooster();
    return;
  }
  auto* root = GameRoot::Instance();
  if (!root) return;
  // Set before the request, so an answer that arrives inside the call can clear it without being
  // overwritten afterwards.
  adPending_ = true;
  if (auto* button = adsBtn.get()) button->interactable(false);
  engine::Ref<PopupFarmBooster> self(this);
  root->PluginSystem().ADProp().ShowRewardAD(KvMaxProp::AdRewardType::FarmBooster, [self](bool success) {
    // The booster grows even when the popup went away meanwhile: the advertisement was watched.
    if (self) self->adPending_ = false;
    // The pending flag is already down here, so a time change raised by the extension can unlock
    // the button through OnChangeRemainTime.
    if (success) ExtendBooster();
    if (!self) return;
    self->adPending_ = false;
    auto* root = GameRoot::Instance();
    // Called directly because a failed advertisement need not change the remaining time, and then
    // no subscription would unlock the button.
    self->OnChangeRemainTime(root ? root->BoostSystem().RemainFarmBoostTime.Value() : 0);
  });
}

void PopupFarmBooster::OnHideAfter() {
  // The advertisement's callback is not among the disposables, so its answer still counts after
  // the popup has closed.
  disposables.Clear();
  UIBase::OnHideAfter();
}

void PopupFarmBooster::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupFarmBooster",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupFarmBooster>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {820, 760};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& content = *parts.content;
        auto* config = Kestovar::Config::Instance();
        popup.titleText = &SharedPopups::AddText(content, "TitleText", {0, 300}, {700, 70}, 44);
        engine::ui::Image& money = SharedPopups::AddImage(content, "MoneyIcon", {0, 180}, {120, 120});
        money.raycastTarget = false;
        if (config) money.sprite(config->GetDynamicImg("Dynamic_Icon_Goods_GameMoney"));
        popup.moneyIconObj = &money.gameObject();
        popup.effectText[0] = &SharedPopups::AddText(content, "ProfitText", {0, 80}, {700, 50}, 32);
        popup.effectText[1] = &SharedPopups::AddText(content, "SpeedText", {0, 25}, {700, 50}, 32);
        engine::GameObject& bar = SharedPopups::AddBox(content, "TimeSlider", {0, -60}, {640, 40});
        bar.AddComponent<engine::ui::Image>().color({0.1f, 0.1f, 0.12f, 1});
        engine::ui::Image& fill =
            SharedPopups::AddImage(bar, "Fill", {0, 0}, {640, 40}, {0.4f, 0.8f, 0.4f, 1});
        auto& slider = SharedPopups::AddSlider(fill);
        // The gauge is display only; its value comes from Init and OnChangeRemainTime.
        slider.interactable(false);
        popup.timeSlider = &slider;
        popup.timeText = &SharedPopups::AddText(content, "TimeText", {0, -120}, {640, 50}, 30);
        // Shares its place with TimeText; Init shows one of the two.
        engine::ui::Image& freeTime = SharedPopups::AddImage(content, "AdsFreeTime", {0, -120}, {56, 56});
        freeTime.raycastTarget = false;
        if (config) freeTime.sprite(config->GetCommonImg("Common_Icon_NoAds"));
        popup.adsfreeTimeObj = &freeTime.gameObject();
        engine::ui::Text* label = nullptr;
        popup.adsBtn = &SharedPopups::AddButton(content, "AdsBtn", {0, -240}, {360, 100}, &label);
        popup.adsBtnText = label;
        engine::ui::Image& adIcon =
            SharedPopups::AddImage(popup.adsBtn->gameObject(), "AdsIcon", {-140, 0}, {56, 56});
        adIcon.raycastTarget = false;
        if (config) adIcon.sprite(config->GetCommonImg("Common_Icon_Ads"));
        // Same place and size as AdsBtn, again with one of them active at a time. It carries no
        // button component, so nothing here reacts to a press.
        engine::GameObject& freeBtn = SharedPopups::AddBox(content, "AdsFreeBtn", {0, -240}, {360, 100});
        engine::ui::Image& freeIcon = SharedPopups::AddImage(freeBtn, "NoAdsIcon", {0, 0}, {72, 72});
        freeIcon.raycastTarget = false;
        if (config) freeIcon.sprite(config->GetCommonImg("Common_Icon_NoAds"));
        popup.adsFreeBtnObj = &freeBtn;
      },
      true);
}
