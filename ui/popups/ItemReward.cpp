/*
 * Builds a reward icon view, shows a reward in it and answers taps on it. Set picks the picture by
 * reward type and records type, index and lock state; OnClickInfo later reads those fields to
 * decide whether and what to open. The lock, dim, check and effect parts are separate objects that
 * are switched on and off, and missing ones are skipped. AmountText is static so that other reward
 * views can format amounts the same way.
 */
#include "ui/popups/ItemReward.h"

#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/PlayerContext.h"
#include "data/tables/HeroBasic.h"
#include "engine/core/GameObject.h"
#include "engine/system/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupItemInfo.h"
#include "ui/popups/PopupItemInfoHero.h"
#include "ui/popups/SharedPopups.h"

namespace Kestovar {

namespace {
// Reward types travel as plain ints, so the enum values are converted once for the comparisons
// below.
constexpr int kCurrency = static_cast<int>(Config::RewardType::Currency);
constexpr int kHero = static_cast<int>(Config::RewardType::Hero);
constexpr int kItem = static_cast<int>(Config::RewardType::Item);

// Lets callers switch an optional part without testing it first.
void Show(const engine::Ref<engine::GameObject>& obj, bool value) {
  if (obj) obj->SetActive(value);
}
}  // namespace

engine::GameObject& ItemReward::Build(engine::GameObject& parent, const std::string& name, engine::Vector2 size) {
  engine::GameObject& view = SharedPopups::AddBox(parent, name, {0, 0}, size);
  view.AddComponent<engine::ui::Image>().color({0.3f, 0.32f, 0.4f, 1});
  auto& item = view.AddComponent<ItemReward>();
  // The button sits on the view itself, so the whole icon takes the tap.
  item.infoBtn = &view.AddComponent<engine::ui::Button>();
  // Inner parts scale with size: at the default 160 the icons are 112 wide and the amount sits
  // 60.8 below the centre.
  item.rewardIcon = &SharedPopups::AddImage(view, "RewardIcon", {0, 12}, {size.x * 0.7f, size.y * 0.7f});
  item.rewardHeroIcon = &SharedPopups::AddImage(view, "RewardHeroIcon", {0, 12}, {size.x * 0.7f, size.y * 0.7f});
  item.rewardText = &SharedPopups::AddText(view, "RewardText", {0, -size.y * 0.38f}, {size.x, 40}, 26);
  engine::GameObject& check = SharedPopups::AddBox(view, "Check", {size.x * 0.3f, size.y * 0.3f}, {40, 40});
  check.AddComponent<engine::ui::Image>().color({0.3f, 0.9f, 0.3f, 1});
  item.checkObj = &check;
  engine::GameObject& dim = SharedPopups::AddBox(view, "LockDim", {0, 0}, size);
  dim.AddComponent<engine::ui::Image>().color({0, 0, 0, 0.5f});
  item.lockDimObj = &dim;
  engine::GameObject& lock = SharedPopups::AddBox(view, "Lock", {0, 0}, {56, 56});
  lock.AddComponent<engine::ui::Image>().color({0.8f, 0.8f, 0.8f, 1});
  item.lockObj = &lock;
  engine::GameObject& glow = SharedPopups::AddBox(view, "Effect", {0, 0}, size);
  glow.AddComponent<engine::ui::Image>().color({1, 0.9f, 0.4f, 0.35f});
  item.effect = &glow;
  check.SetActive(false);
  dim.SetActive(false);
  lock.SetActive(false);
  glow.SetActive(false);
  // A clone is made by running Build again under the new parent, so it starts with the default
  // look and not the original's reward; call Set on it. Name and size are captured by value
  // because the function outlives this call.
  view.SetPrototype([name, size](engine::Transform* p) -> engine::Ref<engine::GameObject> {
    if (!p) return {};
    return &Build(p->gameObject(), name, size);
  });
  return view;
}

// infoBtn must be set by the time this runs, or taps are not connected.
void ItemReward::Awake() {
  engine::Ref<ItemReward> self(this);
  if (infoBtn) infoBtn->onClick.AddListener([self] {
    if (self) self->OnClickInfo();
  });
}

std::string ItemReward::AmountText(int rewardType, int rewardIdx, const engine::BigInteger& rewardValue) {
  // Only index 1 of the currency and item types gets the short money form; currency 2 with an
  // amount of 1500 gives "x1500".
  if ((rewardType == kCurrency || rewardType == kItem) && rewardIdx == 1)
    return "x" + Utility::CalculateMoneyToString(rewardValue);
  return engine::Format("x{0}", rewardValue.ToString());
}

void ItemReward::Set(int rewardType, int rewardIdx, const engine::BigInteger& rewardValue, bool isCheck,
                     bool isLock_) {
  // The two icons exclude each other, so a view reused for another kind of reward must hide the
  // one it showed before. A type outside these branches leaves both as they were.
  if (rewardType == kCurrency || rewardType == kItem) {
    if (rewardHeroIcon) rewardHeroIcon->gameObject().SetActive(false);
    if (rewardIcon) {
      rewardIcon->gameObject().SetActive(true);
      rewardIcon->sprite(ProjectUtility::GetRewardIconImg(static_cast<Config::RewardType>(rewardType), rewardIdx));
    }
  } else if (rewardType == kHero) {
    if (rewardIcon) rewardIcon->gameObject().SetActive(false);
    if (rewardHeroIcon) {
      rewardHeroIcon->gameObject().SetActive(true);
      auto heroes = Kestovar::PlayerContext::Table<HeroBasic>();
      auto row = heroes ? heroes->GetData(rewardIdx) : nullptr;
      Config* config = Config::Instance();
      // Without a row or Config the hero icon is shown with the sprite it already had.
      if (row && config) rewardHeroIcon->sprite(config->GetUnitFaceImg(row->face_icon()));
    }
  }
  if (rewardText) rewardText->text(AmountText(rewardType, rewardIdx, rewardValue));
  Show(lockObj, isLock_);
  Show(lockDimObj, isLock_);
  Show(checkObj, isCheck);
  type = rewardType;
  idx = rewardIdx;
  isLock = isLock_;
}

void ItemReward::SetText(const std::string& text) {
  if (rewardText) rewardText->text(text);
}

void ItemReward::SetLock(bool value) {
  isLock = value;
  Show(lockObj, value);
  Show(lockDimObj, value);
}

void ItemReward::SetEffect(bool value) { Show(effect, value); }

void ItemReward::UnLock() {
  Show(lockObj, false);
  Show(lockDimObj, false);
}

void ItemReward::Checked(bool value) { Show(checkObj, value); }

void ItemReward::OnClickInfo() {
  // The lock is tested before OnClickEvent, so an owner's handler gets no tap from a locked icon.
  // A view without a lock object ignores isLock here.
  if (lockObj && isLock) return;
  if (OnClickEvent) {
    // The handler is copied because it may replace OnClickEvent or destroy this view while it
    // runs.
    auto run = OnClickEvent;
    run();
    return;
  }
  UISystem* ui = SharedPopups::ManagerOf(*this);
  if (!ui) return;
  // Captured as values, so the popup's setup does not depend on this view staying alive or keeping
  // its reward.
  const int t = type;
  const int i = idx;
  if (t == kHero)
    ui->OpenUI<PopupItemInfoHero>([i](PopupItemInfoHero& popup) { popup.Init(i); });
  else
    ui->OpenUI<PopupItemInfo>([t, i](PopupItemInfo& popup) { popup.Init(t, i); });
}

}  // namespace Kestovar
