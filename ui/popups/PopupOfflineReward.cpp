/*
 * Turns the seconds since the last login into a gold offer and pays it out once.
 * IsValidateOfflineReward decides whether there is an offer; Init clamps the time, takes its share
 * of the cap and fills the bar, icon and amount from that share. Both buttons end in Grant, the
 * doubled one after the advertisement service has answered. A click or an answer counts only while
 * claimed_ is unset and offlineSec is not negative. Awake has to run before Init, since it reads
 * the cap.
 */
#include "ui/popups/PopupOfflineReward.h"

#include <cmath>
#include <memory>

#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/FarmData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/system/Format.h"
#include "engine/system/Mathf.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;

namespace Kestovar {

namespace {
constexpr int kMoney = static_cast<int>(Config::CurrencyID::Money);
constexpr int kCurrency = static_cast<int>(Config::RewardType::Currency);

std::unique_ptr<PopupOfflineReward::RewardedAd> rewardedAd;
bool resetRegistered = false;
}  // namespace

// Holds an empty function until a wrapper is assigned through the returned reference. An engine
// reset destroys the holder, so the reference must not be kept across one and the wrapper has to
// be assigned again afterwards.
PopupOfflineReward::RewardedAd& PopupOfflineReward::RewardedAdService() {
  if (!resetRegistered) {
    resetRegistered = true;
    engine::Engine::OnReset([] { rewardedAd.reset(); });
  }
  if (!rewardedAd) rewardedAd = std::make_unique<RewardedAd>();
  return *rewardedAd;
}

void PopupOfflineReward::BuildTemplate(engine::GameObject& root) {
  auto& popup = root.AddComponent<PopupOfflineReward>();
  PopupTemplateBuilder::Options options;
  options.size = {820, 900};
  auto parts = PopupTemplateBuilder::Build(root, popup, options);
  engine::GameObject& content = *parts.content;
  engine::ui::Image& icon = SharedPopups::AddImage(content, "Icon", {0, 250}, {220, 220});
  popup.iconImg = &icon;
  auto& tween = icon.gameObject().AddComponent<engine::tween::TweenAnimation>();
  tween.type = engine::tween::TweenAnimation::Type::Scale;
  tween.endValueV3 = {1.1f, 1.1f, 1.1f};
  tween.duration = 0.2f;
  // Two yoyo loops are one swell to 1.1 and one return, so the icon ends at its starting size.
  tween.loops = 2;
  tween.loopType = engine::tween::LoopType::Yoyo;
  tween.ignoreTimeScale = true;
  popup.iconAni = &tween;
  popup.rewardText = &SharedPopups::AddText(content, "RewardText", {0, 90}, {600, 80}, 48);
  engine::GameObject& bar = SharedPopups::AddBox(content, "TimeSlider", {0, -20}, {640, 40});
  bar.AddComponent<engine::ui::Image>().color({0.2f, 0.2f, 0.2f, 1});
  popup.timeSlider = &bar.AddComponent<engine::ui::Slider>();
  popup.timeText = &SharedPopups::AddText(content, "TimeText", {-200, -80}, {240, 50}, 28);
  popup.maxTimeText = &SharedPopups::AddText(content, "MaxTimeText", {200, -80}, {240, 50}, 28);
  popup.getBtn = &SharedPopups::AddButton(content, "GetBtn", {-180, -260}, {300, 110});
  popup.getDoubleBtn = &SharedPopups::AddButton(content, "GetDoubleBtn", {180, -260}, {300, 110});
  popup.getDoubleFreeBtn = &SharedPopups::AddButton(content, "GetDoubleFreeBtn", {180, -260}, {300, 110});
}

void PopupOfflineReward::Awake() {
  UIBase::Awake();
  engine::Ref<PopupOfflineReward> self(this);
  if (getBtn) getBtn->onClick.AddListener([self] {
    if (self) self->OnClickGetBtn();
  });
  auto doubled = [self] {
    if (self) self->OnClickDoubleBtn();
  };
  if (getDoubleBtn) getDoubleBtn->onClick.AddListener(doubled);
  if (getDoubleFreeBtn) getDoubleFreeBtn->onClick.AddListener(doubled);
  if (timeSlider) {
    timeSlider->minValue(0);
    timeSlider->maxValue(1);
    timeSlider->value(0);
  }
  offline_max_time = PlayerContext::Define("offline_max_time");
  if (iconAni) {
    // Init rewinds and replays the tween for each offer, so it must neither start by itself nor be
    // disposed of when it ends.
    iconAni->autoPlay = false;
    iconAni->autoKill = false;
  }
}

bool PopupOfflineReward::IsValidateOfflineReward() {
  IUserDataMode* mode = PlayerContext::Mode();
  if (!mode) return false;
  const engine::DateTime last = mode->LastLoginTime();
  if (last.Ticks() == 0) return false;
  // The cap divides the offer; a remote configuration that sets it to nothing turns the offer off.
  if (PlayerContext::Define("offline_max_time") <= 0) {
    engine::Debug::LogWarning("PopupOfflineReward: \"offline_max_time\" is not positive; no offline reward");
    return false;
  }
  const double away = (TimeSystem::GetCurTime() - last).TotalSeconds();
  // A last login ahead of the clock (a device clock put back) is no time away.
  if (!(away > 0)) return false;
  if (away < PlayerContext::Define("offline_min_time")) return false;
  StageData* stage = PlayerContext::Stage();
  if (!stage || !stage->FarmState || stage->FarmState->NextOrder <= 1) return false;
  return ProjectUtility::IsContentsOpen(ProjectUtility::ContentsOpenType::OfflineReward);
}

// Also clears reward, so Init has to call it before storing the new offer.
engine::BigInteger PopupOfflineReward::GetMaxReward() {
  reward = engine::BigInteger(0);
  return ProjectUtility::GetMaxReward();
}

// Steps of a fifth: a share of 0.65 gives 3.25, rounded to 3, and the name ends in 03. A result of
// 0 is raised to 1, so shares from 0 to 1 yield 01 to 05.
std::string PopupOfflineReward::IconName(float p) {
  int k = engine::Mathf::RoundToInt(p / 0.2f);
  if (k < 2) k = 1;
  return engine::Format("Dynamic_Icon_MoneyReward{0:00}", k);
}

// A full share is worth half of maxReward, so the doubled offer gives back the whole, less one
// when that is odd. The share is rounded to thousandths and multiplied in before the last
// division, so that less is lost to truncation: 0.25 of 8001 gives 4000 * 250 / 1000 = 1000.
engine::BigInteger PopupOfflineReward::RewardFor(float p, const engine::BigInteger& maxReward) {
  const int r = engine::Mathf::RoundToInt(p * 1000.0f);
  engine::BigInteger value =
      maxReward / engine::BigInteger(2) * engine::BigInteger(r) / engine::BigInteger(1000);
  return value < engine::BigInteger(0) ? engine::BigInteger(0) : value;
}

// Starts a new offer and clears the claim. With a cap of 7200, 1800.9 seconds become 1800, a share
// of 0.25, while 9000 become 7200 and fill the bar. The clamping is done in double, before the
// cast, so a huge value cannot overflow the int; a NaN or infinite time counts as zero.
void PopupOfflineReward::Init(double _diffTime) {
  claimed_ = false;
  const int cap = offline_max_time > 0 ? offline_max_time : 0;
  // Whole seconds, never below 0 nor above the cap.
  double whole = std::isfinite(_diffTime) ? std::trunc(_diffTime) : 0.0;
  if (whole < 0) whole = 0;
  if (whole > cap) whole = cap;
  offlineSec = static_cast<int>(whole);

  const bool adsFree = ProjectUtility::IsSkipAds();
  if (getDoubleBtn) getDoubleBtn->gameObject().SetActive(!adsFree);
  if (getDoubleFreeBtn) getDoubleFreeBtn->gameObject().SetActive(adsFree);
  if (timeText) timeText->text(Utility::GetTimeStringFormattingShort(offlineSec));
  if (maxTimeText) maxTimeText->text(Utility::GetTimeStringFormattingShort(offline_max_time));

  const float p = cap > 0 ? static_cast<float>(offlineSec) / static_cast<float>(cap) : 0.0f;
  if (timeSlider) timeSlider->value(p);
  if (iconImg) {
    Config* config = Config::Instance();
    iconImg->sprite(config ? config->GetDynamicImg(IconName(p)) : nullptr);
  }
  if (iconAni) {
    iconAni->Rewind();
    iconAni->Play();
  }
  const engine::BigInteger S = GetMaxReward();
  reward = RewardFor(p, S);
  if (rewardText) rewardText->text(Utility::CalculateMoneyToString(reward));
}

// Adds to the time on offer, or starts from zero when offlineSec is -1. Going through Init applies
// the cap to the sum and redraws the offer: 100 seconds plus 50 show as 150.
void PopupOfflineReward::AddTime(double _diffTime) {
  Init(offlineSec == -1 ? _diffTime : offlineSec + _diffTime);
}

// Marks the claim before anything else, so that a click arriving during the effect is refused.
// Moving the last login time to now makes the next offer count from this moment.
void PopupOfflineReward::Grant(const engine::BigInteger& amount, engine::Ref<engine::GameObject> from) {
  claimed_ = true;
  const engine::Vector3 start = from ? from->transform().position() : engine::Vector3{0, 0, 0};
  ProjectUtility::PlayGoodsEffect(start, kCurrency, kMoney, amount, true, {}, 0, "", true, true, false, true);
  if (IUserDataMode* mode = PlayerContext::Mode()) mode->LastLoginTime(TimeSystem::GetCurTime());
  Hide();
}

void PopupOfflineReward::OnClickGetBtn() {
  if (claimed_ || offlineSec < 0) return;
  Grant(reward,
        getBtn ? engine::Ref<engine::GameObject>(&getBtn->gameObject()) : engine::Ref<engine::GameObject>());
}

void PopupOfflineReward::OnClickDoubleBtn() {
  if (claimed_ || offlineSec < 0) return;
  auto& service = RewardedAdService();
  // Calling an empty std::function would throw, so without a wrapper the click stops here and the
  // offer stays unclaimed.
  if (!service) {
    engine::Debug::LogWarning(
        "PopupOfflineReward: no rewarded advertisement service; the offer stays as it is");
    return;
  }
  engine::Ref<PopupOfflineReward> self(this);
  service(kAdRewardTypeOfflineRewardDouble, [self](bool success) {
    // A failed advertisement leaves the offer as it is.
    if (!success || !self || self->claimed_ || self->offlineSec < 0) return;
    // Twice the amount shown, as it stands when the advertisement ends.
    self->Grant(self->reward * engine::BigInteger(2),
                self->iconImg ? engine::Ref<engine::GameObject>(&self->iconImg->gameObject())
                              : engine::Ref<engine::GameObject>());
  });
}

void PopupOfflineReward::OnHideAfter() {
  UIBase::OnHideAfter();
  // Disarms both buttons and an advertisement answer still to come, and makes the next AddTime
  // start from zero.
  offlineSec = -1;
}

}  // namespace Kestovar
