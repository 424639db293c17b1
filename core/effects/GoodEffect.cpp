/*
 * Flies a reward icon from a start point over a middle point to an end point and then removes it.
 * Set and SetSprite fill in the picture and texts, and both hand over to Fly, which builds one
 * tween sequence. Its last step calls Land, which shows the hit effect, books the release of the
 * object and runs the caller's action. The sequence and the release subscription are kept as
 * members so that OnDestroy can cancel them.
 */
#include "core/effects/GoodEffect.h"

#include <utility>

#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/TimeSystem.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/rx/Timer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Shows the icon and, when asked, its count once the frame that placed them has ended, so the
// first frame never shows them at the template's position.
engine::Routine ShowAtEndOfFrame(engine::Ref<engine::ui::Image> icon, engine::Ref<engine::ui::Text> count,
                                 bool showCount) {
  // The references are tested only after the wait, because the objects may be gone by then.
  co_await engine::WaitForEndOfFrame{};
  if (icon) Kestovar::Utility::SetActiveCheck(&icon->gameObject(), true);
  if (count && showCount) Kestovar::Utility::SetActiveCheck(&count->gameObject(), true);
}

}  // namespace

// Takes a world position but sets the local z to 0, so the icon stays in its parent's plane
// whatever depth the target has.
void GoodEffect::MoveTo(engine::Vector3 world) {
  transform().position(world);
  engine::Vector3 local = transform().localPosition();
  local.z = 0;
  transform().localPosition(local);
}

void GoodEffect::Set(engine::Vector3 worldStartPos, engine::Vector3 worldMiddlePos, engine::Vector3 worldEndPos,
                     int goodsType, int goodsIdx, const engine::BigInteger& goodsCnt, std::function<void()> OnEnd,
                     float delay, const std::string& viewText, bool isreward, bool showText) {
  (void)isreward;  // the caller grants; the icon only flies
  StartCoroutine(ShowAtEndOfFrame(icon, itemCnt, showText));
  MoveTo(worldStartPos);
  if (icon) icon->sprite(ProjectUtility::GetRewardIconImg(static_cast<Kestovar::Config::RewardType>(goodsType), goodsIdx));
  if (titleText) {
    Kestovar::Utility::SetActiveCheck(&titleText->gameObject(), !viewText.empty());
    if (!viewText.empty()) titleText->text(viewText);
  }
  if (itemCnt) {
    Kestovar::Utility::SetActiveCheck(&itemCnt->gameObject(), showText);
    if (showText) {
      // Money gets the shortened money format; other goods show the plain number, or an empty text
      // when the count is zero.
      const bool gold = goodsType == static_cast<int>(Kestovar::Config::RewardType::Currency) &&
                        goodsIdx == static_cast<int>(Kestovar::Config::CurrencyID::Money);
      if (gold)
        itemCnt->text(Kestovar::Utility::CalculateMoneyToString(goodsCnt));
      else
        itemCnt->text(goodsCnt.IsZero() ? std::string() : goodsCnt.ToString());
    }
  }
  if (animator) animator->Play("Show", -1, 0);
  // Only heroes shrink to nothing on the last stretch.
  const bool hero = goodsType == static_cast<int>(Kestovar::Config::RewardType::Hero);
  Fly(worldMiddlePos, worldEndPos, delay, !viewText.empty(), hero, std::move(OnEnd));
}

void GoodEffect::SetSprite(std::shared_ptr<engine::Sprite> spr, engine::Vector3 worldStartPos,
                           engine::Vector3 worldMiddlePos, engine::Vector3 worldEndPos, int value,
                           std::function<void()> OnEnd, float delay) {
  // The default value of -1, like 0, means that no count is shown.
  const bool showCount = value > 0;
  StartCoroutine(ShowAtEndOfFrame(icon, itemCnt, showCount));
  MoveTo(worldStartPos);
  if (icon) icon->sprite(std::move(spr));
  if (itemCnt) {
    Kestovar::Utility::SetActiveCheck(&itemCnt->gameObject(), showCount);
    if (showCount) itemCnt->text(std::to_string(value));
  }
  if (animator) animator->Play("Show", -1, 0);
  Fly(worldMiddlePos, worldEndPos, delay, false, false, std::move(OnEnd));
}

void GoodEffect::Fly(engine::Vector3 middle, engine::Vector3 end, float delay, bool readTitle, bool shrink,
                     std::function<void()> OnEnd) {
  // The steps run in later frames, so they hold a reference they can test instead of a bare this.
  engine::Ref<GoodEffect> self(this);
  auto move = [self](engine::Vector3 target, float duration) {
    return engine::tween::To<engine::Vector3>(
               [self] { return self ? self->transform().position() : engine::Vector3{}; },
               [self](engine::Vector3 v) {
                 if (self) self->MoveTo(v);
               },
               target, duration)
        .SetEase(engine::tween::Ease::InQuart);
  };
  // A second Set or SetSprite on the same icon must end the earlier flight first, or two sequences
  // would both drive the position.
  sequence_.Kill();
  sequence_ = engine::tween::MakeSequence();
  sequence_.AppendInterval(delay);
  sequence_.Append(move(middle, firstMoveTime));
  sequence_.AppendInterval(firstEffectTime);
  if (readTitle) sequence_.AppendInterval(TITLE_READ_TIME);
  sequence_.AppendCallback([self] {
    if (self && self->animator) self->animator->Play("Hide", -1, 0);
  });
  sequence_.Append(move(end, secondMoveTime));
  // Join runs the shrinking alongside the move just appended, so both take secondMoveTime and end
  // together.
  if (shrink)
    sequence_.Join(engine::tween::ScaleTo(transform(), 0.0f, secondMoveTime).SetEase(engine::tween::Ease::InQuart));
  sequence_.AppendCallback([self, OnEnd = std::move(OnEnd)] {
    if (self) self->Land(OnEnd);
  });
  sequence_.SetTarget(engine::Ref<engine::Object>(this));
}

// OnEnd is taken by value, so the action stays alive while it runs even if it ends the sequence
// that holds the original.
void GoodEffect::Land(std::function<void()> OnEnd) {
  if (hitEffect) {
    Kestovar::Utility::SetActiveCheck(hitEffect.get(), true);
    if (icon) icon->transform().localScale(iconIdleScale);
    if (itemCnt) Kestovar::Utility::SetActiveCheck(&itemCnt->gameObject(), false);
  }
  if (Bg) Kestovar::Utility::SetActiveCheck(&Bg->gameObject(), false);
  if (Frame) Kestovar::Utility::SetActiveCheck(&Frame->gameObject(), false);
  engine::Ref<engine::GameObject> object(&gameObject());
  auto release = [object] {
    if (!object) return;
    // An object that the asset system does not release as its own instance is destroyed directly.
    if (!engine::Assets::ReleaseInstance(object.get())) engine::Destroy(object.get());
  };
  // The game's time system runs the countdown when there is a game root, and release is then
  // called on completion. Otherwise a plain timer of the same length calls it on its tick.
  if (auto* root = GameRoot::Instance())
    release_ = root->TimeSystem().CreateCountDownObservable(RELEASE_DELAY).Subscribe([](const float&) {}, release);
  else
    release_ = engine::rx::Timer(RELEASE_DELAY).Subscribe([release](const std::int64_t&) { release(); });
  // Runs last, when the release is already booked, so the action finds the icon in its landed
  // state.
  if (OnEnd) OnEnd();
}

// Stops the flight and the pending release, so neither goes on after the component is gone.
void GoodEffect::OnDestroy() {
  sequence_.Kill();
  release_.Dispose();
}

void GoodEffect::BuildTemplate(engine::GameObject& root) {
  auto& canvas = root.AddComponent<engine::ui::Canvas>();
  canvas.overrideSorting(true);
  auto& effect = root.AddComponent<GoodEffect>();
  auto& animator = root.AddComponent<engine::anim::Animator>();
  animator.controller = engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
    // Both states have an empty clip name; they exist so that Play("Show") and Play("Hide") find a
    // state.
    b.State("Show", "").State("Hide", "").Default("Show");
  });
  effect.animator = &animator;
  auto bg = engine::GameObject::CreateUI("Bg", &root.transform());
  effect.Bg = &bg->AddComponent<engine::ui::Image>();
  auto frame = engine::GameObject::CreateUI("Frame", &root.transform());
  effect.Frame = &frame->AddComponent<engine::ui::Image>();
  auto iconObject = engine::GameObject::CreateUI("Icon", &root.transform());
  effect.icon = &iconObject->AddComponent<engine::ui::Image>();
  // Stays hidden until ShowAtEndOfFrame turns it on in the instance.
  iconObject->SetActive(false);
  auto count = engine::GameObject::CreateUI("Count", &root.transform());
  effect.itemCnt = &count->AddComponent<engine::ui::Text>();
  count->SetActive(false);
  auto title = engine::GameObject::CreateUI("Title", &root.transform());
  effect.titleText = &title->AddComponent<engine::ui::Text>();
  title->SetActive(false);
  auto hit = engine::GameObject::CreateUI("Hit", &root.transform());
  hit->SetActive(false);
  effect.hitEffect = hit;
  effect.iconIdleScale = engine::Vector3::one();
}

void GoodEffect::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(std::string(ProjectUtility::GOODS_EFFECT_ADDRESS), "GoodsEffect", &GoodEffect::BuildTemplate,
                           true);
}
