/*
 * Shows a hero's face and name on a card, then flies the card to the reward target and hides the
 * screen. Init fills the card and restarts the single clip; the clip's event reaches OnStartFly
 * through OnAnimationEvent, and the end of the tween started there calls Hide. BuildTemplate
 * stores the card references that the other methods use. Nothing puts the card back after its
 * flight, so Init does so before each show.
 */
#include "ui/popups/PopupToastHeroReward.h"

#include "core/Config.h"
#include "core/GameRoot.h"
#include "data/player/PlayerContext.h"
#include "data/tables/HeroBasic.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "ui/popups/ToastAnimator.h"

namespace Kestovar {

std::shared_ptr<const engine::anim::AnimatorController> PopupToastHeroReward::Controller() {
  static const std::shared_ptr<const engine::anim::AnimatorController> controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        auto show = ToastAnimator::Clip("HeroReward_ShowToast", kShowLength);
        // The event falls at 0.7 s of the 1.2 s clip, and the flight takes 0.3 s, so by default
        // the card lands at about 1.0 s, before the clip ends.
        show->events.emplace_back(kFlyEventTime, "OnStartFly");
        b.Clip(show);
        b.State("Empty", "").State("Show Toast", "HeroReward_ShowToast");
        // Resting in the empty state keeps the fly event from firing before Init plays "Show
        // Toast".
        b.Default("Empty");
      });
  return controller;
}

void PopupToastHeroReward::BuildTemplate(engine::GameObject& root) {
  auto& toast = root.AddComponent<PopupToastHeroReward>();
  PopupTemplateBuilder::BuildScreen(root, toast, UIBaseType::Top, false);
  ToastAnimator::Add(root, Controller());
  engine::GameObject& card = SharedPopups::AddBox(root, "Hero", {0, 0}, {220, 300});
  card.AddComponent<engine::ui::Image>().color({0.25f, 0.22f, 0.3f, 1});
  toast.hero = card.rectTransform();
  toast.heroFace = &SharedPopups::AddImage(card, "Face", {0, 30}, {180, 180});
  toast.heroName = &SharedPopups::AddText(card, "Name", {0, -110}, {210, 60}, 28);
}

void PopupToastHeroReward::Init(int hid) {
  auto heroes = Kestovar::PlayerContext::Table<HeroBasic>();
  auto row = heroes ? heroes->GetData(hid) : nullptr;
  // With no row for hid the card keeps its earlier face and name, but the toast still plays and
  // hides as usual.
  if (row) {
    Config* config = Config::Instance();
    if (heroFace) heroFace->sprite(config ? config->GetUnitFaceImg(row->face_icon()) : nullptr);
    if (heroName) heroName->text(SharedPopups::Text(row->name()));
  }
  if (hero) {
    hero->gameObject().SetActive(true);
    // An earlier flight leaves the card at its target, so the position must be reset before the
    // clip starts.
    hero->localPosition({0, 0, 0});
    hero->localScale({1, 1, 1});
  }
  if (auto* animator = GetComponent<engine::anim::Animator>()) {
    animator->enabled(true);
    animator->Play("Show Toast", -1, 0.0f);
  }
}

void PopupToastHeroReward::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.functionName == "OnStartFly") OnStartFly();
}

void PopupToastHeroReward::OnStartFly() {
  if (!hero) return;
  GameRoot* root = GameRoot::Instance();
  // Without a GameRoot the target is the zero vector; the flight still runs, so its end still
  // hides the toast.
  engine::Vector3 target =
      root ? root->GetRewardEndPos(static_cast<int>(Config::RewardType::Hero), 0, true) : engine::Vector3{0, 0, 0};
  // The flight runs in the plane of the screen: the card's local z stays 0.
  engine::Ref<engine::ui::RectTransform> card = hero;
  // The tween can outlast the card or the toast, so its callbacks hold Refs and test them before
  // use.
  engine::Ref<PopupToastHeroReward> self(this);
  engine::tween::MoveTo(*hero, target, flyingDuration)
      .SetEase(engine::tween::Ease::InQuart)
      .SetUnscaled()
      .OnUpdate([card] {
        if (!card) return;
        engine::Vector3 local = card->localPosition();
        local.z = 0;
        card->localPosition(local);
      })
      // Nothing is left to show once the card has landed.
      .OnComplete([self] {
        // A toast hidden some other way during the flight is not hidden a second time.
        if (self && self->gameObject().activeSelf()) self->Hide();
      });
}

}  // namespace Kestovar
