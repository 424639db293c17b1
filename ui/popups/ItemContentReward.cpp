/*
 * Builds and runs one reward box: a short swell when it opens, then a flight to the place where
 * the reward is counted. Set stores the reward's type and index, and FlyItem looks up its default
 * target from them, so Set has to come before the flight. The swell belongs to a TweenAnimation
 * component that is kept and replayed, while each flight makes a new tween.
 */
#include "ui/popups/ItemContentReward.h"

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/ItemReward.h"
#include "ui/popups/SharedPopups.h"

namespace Kestovar {

engine::GameObject& ItemContentReward::Build(engine::GameObject& parent, const std::string& name) {
  engine::GameObject& box = SharedPopups::AddBox(parent, name, {0, 0}, {180, 180});
  box.AddComponent<engine::ui::Image>().color({0.35f, 0.3f, 0.2f, 1});
  auto& item = box.AddComponent<ItemContentReward>();
  auto& tween = box.AddComponent<engine::tween::TweenAnimation>();
  // A short swell that comes back to size, so rewinding it leaves the box as it was.
  tween.type = engine::tween::TweenAnimation::Type::Scale;
  tween.endValueV3 = {1.2f, 1.2f, 1.2f};
  tween.duration = 0.12f;
  // Two Yoyo loops are one swell out and one back, 2 x 0.12 = 0.24 s in all.
  tween.loops = 2;
  tween.loopType = engine::tween::LoopType::Yoyo;
  tween.ignoreTimeScale = true;
  item.anim = &tween;
  item.rewardIcon = &SharedPopups::AddImage(box, "RewardIcon", {0, 16}, {120, 120});
  item.rewardText = &SharedPopups::AddText(box, "RewardText", {0, -70}, {180, 40}, 28);
  return box;
}

void ItemContentReward::Awake() {
  if (engine::tween::TweenAnimation* a = anim.get()) {
    // The finished tween must survive, because the listener below rewinds it and PlayOpenAni
    // restarts it.
    a->autoKill = false;
    a->autoPlay = false;
    a->onEnable = engine::tween::TweenAnimation::OnEnable::Restart;
    engine::Ref<engine::tween::TweenAnimation> ref(a);
    a->onComplete.AddListener([ref] {
      if (ref) ref->Rewind();
    });
  }
}

void ItemContentReward::Set(int rewardType, int rewardIdx, const engine::BigInteger& rewardValue) {
  type = rewardType;
  idx = rewardIdx;
  // Other reward types leave the icon's sprite unchanged; the amount text is still updated.
  if (rewardIcon && (rewardType == static_cast<int>(Config::RewardType::Currency) ||
                     rewardType == static_cast<int>(Config::RewardType::Item)))
    rewardIcon->sprite(ProjectUtility::GetRewardIconImg(static_cast<Config::RewardType>(rewardType), rewardIdx));
  if (rewardText) rewardText->text(ItemReward::AmountText(rewardType, rewardIdx, rewardValue));
}

void ItemContentReward::PlayOpenAni() {
  if (engine::tween::TweenAnimation* a = anim.get()) a->Restart();
}

void ItemContentReward::FlyItem(std::function<void()> flyEnd, engine::Vector3 customEnd) {
  engine::Vector3 end = customEnd;
  // The squared length is compared, so a vector shorter than 0.00001 counts as zero. A flight to
  // the exact origin therefore cannot be asked for through customEnd.
  if (customEnd.sqrMagnitude() < 1e-10f) {
    GameRoot* root = GameRoot::Instance();
    end = root ? root->GetRewardEndPos(type, idx, true) : engine::Vector3{0, 0, 0};
  }
  engine::Ref<ItemContentReward> self(this);
  engine::tween::MoveTo(transform(), end, kFlyDuration)
      .SetEase(engine::tween::Ease::InQuart)
      .SetUnscaled()
      .OnUpdate([self] {
        // The target may lie at another depth than the box, so each update puts local z back to 0
        // and keeps the box in its parent's plane.
        if (!self) return;
        engine::Vector3 local = self->transform().localPosition();
        local.z = 0;
        self->transform().localPosition(local);
      })
      .OnComplete([self, flyEnd = std::move(flyEnd)] {
        // The callback comes before the hiding and does not depend on the box; the box is checked
        // afterwards because the callback may have destroyed it.
        if (flyEnd) flyEnd();
        if (self) self->gameObject().SetActive(false);
      });
}

}  // namespace Kestovar
