/*
 * Runs the button that offers farm gold for a rewarded advertisement. Init subscribes to the
 * values behind the reward and to the offer's on/off state; the first lead to RefreshReward, the
 * second to OnShowFlyAds, which slides the button in or out. The slide in also needs isVisible,
 * which the owner sets through SetVisible. While the button is shown, a one-second timer redraws
 * the remaining time. A tap closes the offer, plays the advertisement and pays the stored reward
 * if it succeeds.
 */
#include "village/FlyAdsButton.h"

#include <utility>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/EraData.h"
#include "data/player/FarmData.h"
#include "data/player/FlyAdsData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/tables/ConfigEnums.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/rx/Timer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes_shop/FlyADSystem.h"
#include "platform/KvMaxProp.h"
#include "platform/PluginSystem.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;

void FlyAdsButton::Awake() {
  rectT = &transform();
  engine::Ref<FlyAdsButton> self(this);
  if (auto* button = rewardBtn.get())
    button->onClick.AddListener([self] {
      if (self) self->OnClick();
    });
}

void FlyAdsButton::OnDestroy() {
  // Ends the subscriptions and the ticker with the component; their callbacks also test a Ref
  // before touching it.
  disposables.Clear();
  timeDispose.Dispose();
}

void FlyAdsButton::Init() {
  // Drops the subscriptions of an earlier Init, so binding the button again does not make each
  // change refresh it twice.
  disposables.Clear();
  // The generic parameter lets one handler serve properties of different value types; the new
  // value is ignored because RefreshReward reads all its inputs itself.
  auto refresh = [self = engine::Ref<FlyAdsButton>(this)](const auto&) {
    if (self) self->RefreshReward();
  };
  if (auto* stage = PlayerContext::Stage()) {
    if (const auto& farm = stage->FarmState) {
      farm->LevelProperty.Subscribe(refresh).AddTo(disposables);
      farm->NextOrderProperty.Subscribe(refresh).AddTo(disposables);
      // The trip's gold follows the level; read again when the farm has worked it out anew.
      farm->FarmEachMoney.Subscribe(refresh).AddTo(disposables);
    }
    if (const auto& era = stage->EraState) era->CurrentEraProperty.Subscribe(refresh).AddTo(disposables);
  }
  if (auto* mode = PlayerContext::Mode())
    if (const auto& ads = mode->FlyAdsData()) ads->CurIdxProperty.Subscribe(refresh).AddTo(disposables);
  // Works the reward out before the offer is followed, so a button that slides in already carries
  // an amount.
  RefreshReward();
  if (auto* root = GameRoot::Instance()) {
    root->FlyADSystem()
        .IsFlyAdsOn
        .Subscribe([self = engine::Ref<FlyAdsButton>(this)](bool on) {
          if (self) self->OnShowFlyAds(on);
        })
        .AddTo(disposables);
  }
}

void FlyAdsButton::RefreshReward() {
  engine::BigInteger gold(0);
  auto* stage = PlayerContext::Stage();
  auto* root = GameRoot::Instance();
  if (stage && stage->FarmState && root) {
    // NextOrder is one above the number of farmers. With NextOrder 4, 1000 gold per farmer and
    // reward_gold_value 250 this gives 3 farmers and 2 rounds, so 6000 gold.
    const int farmers = stage->FarmState->NextOrder - 1;
    // The whole part of the percentage: 150 pays one round, 99 none.
    const int rounds = root->FlyADSystem().reward_gold_value / 100;
    if (farmers > 0 && rounds > 0)
      gold =
          stage->FarmState->FarmEachMoney.Value() * engine::BigInteger(farmers) * engine::BigInteger(rounds);
  }
  // Zero when there is no stage, farm or root, or when the farmers or rounds come to nothing.
  // OnClick pays this stored amount, so label and payout come from the same value.
  reward = gold;
  if (auto* text = rewardText.get()) text->text(Kestovar::Utility::CalculateMoneyToString(reward));
}

void FlyAdsButton::OnShowFlyAds(bool show) {
  // Dropped before either branch, so at most one ticker runs however often this is called.
  timeDispose.Dispose();
  engine::Transform& t = transform();
  const engine::Vector3 at = t.localPosition();
  // An offer that is on while the owner disallows the button takes the hiding path below.
  if (show && isVisible) {
    // The interval first fires after a second, so the time is drawn once now to avoid showing an
    // old value until then.
    RefreshTime();
    timeDispose = engine::rx::Interval(1).Subscribe([self = engine::Ref<FlyAdsButton>(this)](const auto&) {
      if (self) self->RefreshTime();
    });
    RefreshReward();
    gameObject().SetActive(true);
    if (auto* group = canvasGroup.get()) group->alpha = 1;
    // A show starts from x 330 and slides to 0, even if the button already stood in place; only y
    // is kept from the old position.
    t.localPosition({HiddenX, at.y, 0});
    // Two running tweens would both drive x. Pausing an unfinished slide out also keeps its
    // completion from deactivating the button that is now sliding in.
    if (showTween.IsActive()) showTween.Pause();
    showTween = engine::tween::LocalMoveXTo(t, 0, ShowSeconds).SetEase(engine::tween::Ease::OutBack);
    const bool skip = ProjectUtility::IsSkipAds();
    Kestovar::Utility::SetActiveCheck(noAdsIconObj.get(), skip);
    Kestovar::Utility::SetActiveCheck(adsIconObj.get(), !skip);
    return;
  }
  // The slide out likewise has a fixed start, the shown place at x 0, whatever point an
  // interrupted slide had reached.
  t.localPosition({0, at.y, 0});
  if (showTween.IsActive()) showTween.Pause();
  // The object may be destroyed before the slide ends, so the completion holds a Ref and tests it.
  engine::Ref<engine::GameObject> go(&gameObject());
  showTween = engine::tween::LocalMoveXTo(t, HiddenX, HideSeconds)
                  .SetEase(engine::tween::Ease::OutQuad)
                  .OnComplete([go] {
                    if (go) go->SetActive(false);
                  });
}

void FlyAdsButton::RefreshTime() {
  auto* root = GameRoot::Instance();
  if (auto* text = remainTimeText.get())
    text->text(Kestovar::Utility::GetTimeStringFormattingShort(root ? root->FlyADSystem().RemainTime : 0));
}

void FlyAdsButton::OnClick() {
  auto* root = GameRoot::Instance();
  if (!root) return;
  FlyADSystem& fly = root->FlyADSystem();
  // Also catches a tap during the slide out, when the button is still on screen but the offer has
  // ended.
  if (!fly.IsFlyAdsOn.Value()) return;
  // Off at once: every button slides out, and a second tap while the advertisement plays finds the
  // offer off.
  fly.CloseFlyAds();
  // Copied before the advertisement starts, because a refresh may change reward while it plays.
  // The callback captures this amount and not the button, so the payout does not depend on the
  // button still existing.
  const engine::BigInteger gold = reward;
  root->PluginSystem().ADProp().ShowRewardAD(KvMaxProp::AdRewardType::Adfly, [gold](bool success) {
    // An unsuccessful advertisement pays nothing, and the offer stays closed because it was ended
    // before playback.
    if (!success) return;
    using Config = Kestovar::ConfigEnums;
    ProjectUtility::PlayGoodsEffect(engine::Vector3{}, static_cast<int>(Config::RewardType::Currency),
                                    static_cast<int>(Config::CurrencyID::Money), gold, true, {}, 0, "", false,
                                    true, false, true);
  });
}

void FlyAdsButton::SetVisible(bool on) {
  // Must be set before OnShowFlyAds, which reads it. Allowing the button does not show it by
  // itself: the offer has to be on as well.
  isVisible = on;
  auto* root = GameRoot::Instance();
  OnShowFlyAds(on && root && root->FlyADSystem().IsFlyAdsOn.Value());
}

void FlyAdsButton::Hide() {
  // The slide out also stops the ticker. Once the subscriptions are cleared, changes of the offer
  // no longer move the button until Init binds it again, while isVisible keeps its value.
  OnShowFlyAds(false);
  disposables.Clear();
}

FlyAdsButton& FlyAdsButton::Build(engine::GameObject& go) {
  using Kestovar::SharedPopups;
  auto* config = Kestovar::Config::Instance();
  auto& group = go.AddComponent<engine::ui::CanvasGroup>();
  engine::ui::Button& button = SharedPopups::AddButton(go, "RewardBtn", {0, 0}, {160, 160});
  if (auto* image = button.gameObject().GetComponent<engine::ui::Image>()) image->color({1, 0.85f, 0.35f, 1});
  auto icon = [&](const char* name, const char* sprite) -> engine::GameObject& {
    // Both icons get the same position, since OnShowFlyAds activates exactly one of them depending
    // on whether advertisements are skipped.
    engine::ui::Image& image = SharedPopups::AddImage(button.gameObject(), name, {-40, 40}, {56, 56});
    image.raycastTarget = false;
    if (config) image.sprite(config->GetCommonImg(sprite));
    return image.gameObject();
  };
  engine::GameObject& ads = icon("AdsIcon", "Common_Icon_Ads");
  engine::GameObject& noAds = icon("NoAdsIcon", "Common_Icon_NoAds");
  engine::ui::Image& gold = SharedPopups::AddImage(button.gameObject(), "GoldIcon", {0, 10}, {72, 72});
  gold.raycastTarget = false;
  if (config) gold.sprite(config->GetDynamicImg("Dynamic_Icon_Goods_GameMoney"));
  engine::ui::Text& rewardLabel =
      SharedPopups::AddText(button.gameObject(), "RewardText", {0, -40}, {150, 40}, 26);
  // Placed under the root object and not the button, below the button's 160-unit square.
  engine::ui::Text& timeLabel = SharedPopups::AddText(go, "RemainTimeText", {0, -100}, {160, 36}, 24);
  // The references are set before the component wakes, as a screen's object has them.
  auto& fly = go.AddComponent<FlyAdsButton>();
  fly.rewardBtn = &button;
  fly.rewardText = &rewardLabel;
  fly.remainTimeText = &timeLabel;
  fly.adsIconObj = &ads;
  fly.noAdsIconObj = &noAds;
  fly.canvasGroup = &group;
  // Out of sight until its screen binds it and the offer runs.
  go.SetActive(false);
  return fly;
}

void FlyAdsButton::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      Address, "FlyAdsButton", [](engine::GameObject& go) { Build(go); }, true);
}
