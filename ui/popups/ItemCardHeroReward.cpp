/*
 * Builds a hero reward card and carries it through arrival, opening and flight. Init fills the
 * card from a HeroBasic row and stores the hero index that FlyHero later uses to find its target,
 * so it has to come first. MoveCenter starts a chain: a tween ends, the "Show" state plays, its
 * clip event reaches OnAnimationEvent, and OnOpenEnd runs the stored callback. Tween callbacks
 * hold a Ref to the card and check it, because the card may be gone when they run.
 */
#include "ui/popups/ItemCardHeroReward.h"

#include "core/Config.h"
#include "core/GameRoot.h"
#include "data/player/PlayerContext.h"
#include "data/tables/HeroBasic.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"
#include "ui/popups/ToastAnimator.h"

namespace Kestovar {

// The controller is built on the first call and then shared, so cards must not keep per-card state
// in it.
std::shared_ptr<const engine::anim::AnimatorController> ItemCardHeroReward::Controller() {
  static const std::shared_ptr<const engine::anim::AnimatorController> controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        auto clip = &ToastAnimator::Clip;
        auto show = clip("HeroCard_Show", kShowLength);
        // The event fires at 90% of the clip, 0.36 s into its 0.4 s. Its name must match the
        // string tested in OnAnimationEvent, or the callback given to MoveCenter is not run.
        show->events.emplace_back(kShowLength * 0.9f, "OnOpenEnd");
        b.Clip(clip("HeroCard_Advent", kAdventLength)).Clip(show).Clip(clip("HeroCard_Open", kOpenLength));
        b.State("Idle", "").State("Advent", "HeroCard_Advent").State("Show", "HeroCard_Show").State("Open", "HeroCard_Open");
        b.Default("Idle");
      });
  return controller;
}

engine::GameObject& ItemCardHeroReward::Build(engine::GameObject& parent, const std::string& name) {
  engine::GameObject& card = SharedPopups::AddBox(parent, name, {0, 0}, {240, 340});
  auto& item = card.AddComponent<ItemCardHeroReward>();
  ToastAnimator::Add(card, Controller());
  item.heroBackImage = &SharedPopups::AddImage(card, "HeroBack", {0, 0}, {240, 340});
  item.lineImage = &SharedPopups::AddImage(card, "Line", {0, 0}, {250, 350});
  item.heroImage = &SharedPopups::AddImage(card, "Hero", {0, 30}, {200, 200});
  item.gradeImg = &SharedPopups::AddImage(card, "Grade", {-90, 140}, {50, 50});
  item.nameText = &SharedPopups::AddText(card, "Name", {0, -130}, {230, 50}, 28);
  engine::GameObject& back = SharedPopups::AddBox(card, "Back", {0, 0}, {240, 340});
  back.AddComponent<engine::ui::Image>().color({0.2f, 0.15f, 0.35f, 1});
  item.backCG = &back.AddComponent<engine::ui::CanvasGroup>();
  engine::GameObject& hit = SharedPopups::AddBox(card, "HitEffect", {0, 0}, {260, 360});
  hit.AddComponent<engine::ui::Image>().color({1, 1, 0.8f, 0.5f});
  item.hitEffectObj = &hit;
  return card;
}

// Build leaves cardAnim unset; it is looked up here, and PlayAnim does nothing while it is null.
void ItemCardHeroReward::Awake() {
  if (hitEffectObj) hitEffectObj->SetActive(false);
  cardRt = gameObject().rectTransform();
  cardAnim = GetComponent<engine::anim::Animator>();
}

void ItemCardHeroReward::Init(int hid) {
  // FlyHero switches the animator off, so a card used again needs it back on before PlayAnim.
  if (cardAnim) cardAnim->enabled(true);
  // Stored before the lookup, so the index is kept even when the table has no such row.
  heroIdx = hid;
  auto heroes = Kestovar::PlayerContext::Table<HeroBasic>();
  auto row = heroes ? heroes->GetData(hid) : nullptr;
  Config* config = Config::Instance();
  if (row) {
    const int grade = row->grade();
    if (config) {
      if (gradeImg) gradeImg->sprite(config->GetHeroGradeImg(grade));
      const engine::Color colour = config->GetHeroGradeBGColor(grade);
      if (heroBackImage) heroBackImage->color(colour);
      if (lineImage) lineImage->color(colour);
      if (heroImage) heroImage->sprite(config->GetUnitFaceImg(row->face_icon()));
    }
    if (nameText) nameText->text(SharedPopups::Text(row->name()));
  } else {
    engine::Debug::LogWarning(engine::Format("ItemCardHeroReward: no HeroBasic row {0}", hid));
  }
  // Undoes the shrink to zero that FlyHero leaves behind.
  transform().localScale({1, 1, 1});
  if (hitEffectObj) hitEffectObj->SetActive(false);
}

void ItemCardHeroReward::SetOpen(bool open) {
  if (!backCG) return;
  backCG->gameObject().SetActive(!open);
  backCG->alpha = open ? 0.0f : 1.0f;
}

void ItemCardHeroReward::PlayAnim(const std::string& key) {
  if (cardAnim) cardAnim->Play(key, -1, 0.0f);
}

void ItemCardHeroReward::MoveCenter(std::function<void()> openAniEnd) {
  PlayAnim("Advent");
  // A later call replaces the callback of an earlier one.
  onOpenAniEnd = std::move(openAniEnd);
  engine::Ref<ItemCardHeroReward> self(this);
  // The tween lasts as long as the "Advent" clip, so "Show" starts as the drop ends. The callback
  // is due about 0.6 + 0.36 = 0.96 s after the call when both run at normal speed.
  engine::tween::LocalMoveYTo(transform(), 0, kAdventLength)
      .SetEase(engine::tween::Ease::OutBack)
      .SetUnscaled()
      .OnComplete([self] {
        if (self) self->PlayAnim("Show");
      });
}

void ItemCardHeroReward::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.functionName == "OnOpenEnd") OnOpenEnd();
}

void ItemCardHeroReward::OnOpenEnd() {
  if (onOpenAniEnd) {
    // Runs a copy, since the callback may store a new onOpenAniEnd or destroy the card while it is
    // still executing.
    auto run = onOpenAniEnd;
    run();
  }
}

void ItemCardHeroReward::FlyHero(std::function<void()> flyEnd, bool isGacha) {
  (void)isGacha;  // gacha cards fly the same way
  GameRoot* root = GameRoot::Instance();
  // The target is fixed at the call, before the wait; without a GameRoot the card flies to the
  // origin.
  const engine::Vector3 target =
      root ? root->GetRewardEndPos(static_cast<int>(Config::RewardType::Hero), heroIdx, true) : engine::Vector3{0, 0, 0};
  engine::Ref<ItemCardHeroReward> self(this);
  engine::Transform& t = transform();
  auto seq = engine::tween::MakeSequence();
  seq.SetUnscaled();
  seq.AppendInterval(kFlyWait);
  seq.AppendCallback([self] {
    if (!self) return;
    // The animator goes off before the tweens start, so no clip can work against them on the same
    // transform.
    if (self->cardAnim) self->cardAnim->enabled(false);
    self->SetOpen(true);
  });
  // The different easings bend the path: halfway through, x has covered 75% of its way and y only
  // 12.5%. The three joined tweens run together, so the whole sequence takes 0.3 + 0.5 = 0.8 s.
  seq.Append(engine::tween::MoveXTo(t, target.x, kFlyDuration).SetEase(engine::tween::Ease::OutQuad));
  seq.Join(engine::tween::MoveYTo(t, target.y, kFlyDuration).SetEase(engine::tween::Ease::InCubic));
  seq.Join(engine::tween::ScaleTo(t, 0.0f, kFlyDuration).SetEase(engine::tween::Ease::InCirc));
  seq.OnComplete([self, flyEnd = std::move(flyEnd)] {
    // flyEnd runs whether or not the card still exists. It may itself destroy the card, hence the
    // check after it.
    if (flyEnd) flyEnd();
    if (self) self->gameObject().SetActive(false);
  });
}

}  // namespace Kestovar
