/*
 * Runs the rabbit's cycle from cooldown to gems. UpdateOneSeconds waits for the stage's
 * rabbitCoolTime and starts ShowRabbit, whose sequence ends by making the rabbit tappable;
 * OnClickRabbit fades it and starts DelaySpawnGem, and a dropped gem ends through OnClickGem and
 * FlyItem or through GemTimer. Init has to come first, since it loads the cooldown and gem counts.
 * gemTransList and tappable_ are parallel by index. Tweens and listeners hold Ref handles and
 * check them, because they can outlive their objects.
 */
#include "village/InGameRabbit.h"

#include <memory>
#include <string>
#include <utility>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Random.h"
#include "engine/system/TimeSpan.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "screens/HUD.h"
#include "ui/UISystem.h"
#include "village/ClickCallback.h"

using Kestovar::PlayerContext;

namespace {

constexpr int kCurrency = static_cast<int>(Kestovar::Config::RewardType::Currency);
constexpr int kCash = static_cast<int>(Kestovar::Config::CurrencyID::Cash);

int64_t ClockAfter(int seconds) {
  return (TimeSystem::GetCurTime() + engine::TimeSpan::FromSeconds(seconds)).Ticks();
}

}  // namespace

void InGameRabbit::Init() {
  if (engine::Transform* body = rabbitTrans.get()) body->gameObject().SetActive(false);
  ShowEnableObj(false);
  AllOffGem();
  rabbit_cooltime = PlayerContext::Define("rabit_cooltime");
  rabbit_gem_min_value = PlayerContext::Define("rabit_gem_min_value");
  rabbit_gem_max_value = PlayerContext::Define("rabit_gem_max_value");
  rabbit_gem_maintain_time = PlayerContext::Define("rabit_gem_maintain_time");
}

void InGameRabbit::ShowEnableObj(bool show) {
  if (engine::anim::Animator* anim = rabbitAnim.get()) anim->Play(show ? "Found" : "Idle");
  if (engine::CircleCollider2D* collider = rabbitCollider.get()) collider->enabled(show);
}

void InGameRabbit::AllOffGem() {
  for (int i = 0; i < static_cast<int>(gemTransList.size()); ++i) HideGem(i);
}

// Ignores the -1 that IndexOf gives for an unknown gem. The flags are first grown to the list's
// length, since clones join the list without one.
void InGameRabbit::HideGem(int index) {
  if (index < 0 || index >= static_cast<int>(gemTransList.size())) return;
  if (static_cast<int>(tappable_.size()) < static_cast<int>(gemTransList.size()))
    tappable_.resize(gemTransList.size(), false);
  tappable_[static_cast<size_t>(index)] = false;
  if (engine::Transform* gem = gemTransList[static_cast<size_t>(index)].get())
    gem->gameObject().SetActive(false);
}

void InGameRabbit::UpdateOneSeconds() {
  // Stays true from the start of the run until the rabbit is tapped, so an untapped rabbit is not
  // started over.
  if (rabbitOn) return;
  StageData* stage = PlayerContext::Stage();
  if (!stage || TimeSystem::GetCurTime().Ticks() <= stage->rabbitCoolTime) return;
  rabbitOn = true;
  // A first end time, replaced when the rabbit becomes tappable. With a cooldown of 60, a run
  // starting at second 0 sets 60, and 1 + 5 seconds later ShowRabbit sets 66. Tapped at 10, the
  // next rabbit comes at the first call after 66; tapped at 100, at the next call.
  stage->rabbitCoolTime = ClockAfter(rabbit_cooltime);
  ShowRabbit();
}

void InGameRabbit::StopEverything() {
  StopAllCoroutines();
  for (auto& tween : tweens_) tween.Kill();
  tweens_.clear();
  fade_.Kill();
  run_.Kill();
}

// The previous round is stopped before anything is reset: a fade still running would lower the
// alpha again after SetAlpha(1), and an old gem timer could hide a gem of the new round.
void InGameRabbit::ShowRabbit() {
  // 1.
  StopEverything();
  AllOffGem();
  // 2.
  SetAlpha(1);
  // 3.
  engine::Transform* body = rabbitTrans.get();
  if (!body) return;
  body->gameObject().SetActive(true);
  if (engine::Transform* start = rabbitStart.get()) body->position(start->position());
  if (engine::anim::Animator* anim = rabbitAnim.get()) anim->Play("Run");
  // 4.
  const engine::Vector3 end = rabbitEnd ? rabbitEnd->position() : body->position();
  engine::Ref<InGameRabbit> self(this);
  run_ = engine::tween::MakeSequence()
             .Append(engine::tween::LocalMoveTo(*body, end, RunSeconds))
             .AppendCallback([self] {
               if (InGameRabbit* me = self.get())
                 if (engine::anim::Animator* anim = me->rabbitAnim.get()) anim->Play("Idle");
             })
             .AppendInterval(IdleSeconds)
             .AppendCallback([self] {
               InGameRabbit* me = self.get();
               if (!me) return;
               me->ShowEnableObj(true);
               if (StageData* stage = PlayerContext::Stage())
                 stage->rabbitCoolTime = ClockAfter(me->rabbit_cooltime);
             });
}

void InGameRabbit::SetAlpha(float alpha) {
  for (const auto& ref : rendererList)
    if (engine::SpriteRenderer* renderer = ref.get()) renderer->color = {1, 1, 1, alpha};
}

void InGameRabbit::OnClickRabbit() {
  // 1.
  ShowEnableObj(false);
  rabbitOn = false;
  // 2.
  float alpha = 1;
  if (!rendererList.empty() && rendererList.front()) alpha = rendererList.front()->color.a;
  // Getter and setter share this value. It starts at the first renderer's alpha, so a partly faded
  // rabbit fades on from there instead of jumping back to full.
  auto value = std::make_shared<float>(alpha);
  engine::Ref<InGameRabbit> self(this);
  fade_.Kill();
  fade_ = engine::tween::To<float>([value] { return *value; },
                                   [self, value](float a) {
                                     *value = a;
                                     if (InGameRabbit* me = self.get()) me->SetAlpha(a);
                                   },
                                   0.0f, FadeSeconds);
  // 3. Random::Range gives the minimum when the bounds are equal.
  const int count = engine::Random::Range(rabbit_gem_min_value, rabbit_gem_max_value);
  // 4.
  CheckGemCount(count);
  if (gameObject().activeInHierarchy()) StartCoroutine(DelaySpawnGem(count));
}

// Grows the list before the drops begin. With 3 gems and a count of 5, extra is 2 and two clones
// are added; a count of 3 or less changes nothing. With no first gem there is nothing to clone,
// and DelaySpawnGem goes no further than the list reaches.
void InGameRabbit::CheckGemCount(int count) {
  const int extra = count - static_cast<int>(gemTransList.size());
  if (extra <= 0 || gemTransList.empty() || !gemTransList.front()) return;
  engine::Transform& first = *gemTransList.front();
  for (int i = 0; i < extra; ++i) {
    auto clone = engine::Instantiate(first.gameObject(), first.parent());
    if (!clone) continue;
    // The copied tap binding names the first gem; the clone answers for itself.
    if (auto* tap = clone->GetComponent<ClickCallback>()) {
      tap->OnCallback.RemoveAllListeners();
      BindGemTap(*this, *clone);
    }
    gemTransList.push_back(&clone->transform());
  }
  // A clone copies the first gem's active state; hiding the gems keeps clones from showing before
  // their drop and gives them their flags.
  AllOffGem();
}

engine::Routine InGameRabbit::DelaySpawnGem(int count) {
  engine::Ref<InGameRabbit> self(this);
  for (int i = 0; i < count; ++i) {
    co_await engine::WaitForSeconds{engine::Random::Range(0.1f, 0.5f)};
    // The component may be gone after the wait, so the handle is read again before members are
    // used.
    InGameRabbit* me = self.get();
    if (!me || i >= static_cast<int>(me->gemTransList.size())) co_return;
    engine::Transform* gem = me->gemTransList[static_cast<size_t>(i)].get();
    if (!gem) continue;
    gem->gameObject().SetActive(true);
    me->tappable_.resize(me->gemTransList.size(), false);
    me->tappable_[static_cast<size_t>(i)] = true;
    const engine::Vector3 from =
        me->rabbitGemSpawnTrans ? me->rabbitGemSpawnTrans->position() : me->transform().position();
    gem->position({from.x + engine::Random::Range(-1.0f, 1.0f), from.y, 0});
    engine::Ref<engine::Transform> target(gem);
    // The lifetime starts only after the bounce, 0.3 + 0.7 seconds: with a maintain time of 10, an
    // untapped gem is hidden about 11 seconds after it appears. It can be tapped from the start of
    // the bounce.
    me->tweens_.push_back(
        engine::tween::MakeSequence()
            .Append(engine::tween::LocalMoveYTo(*gem, 1, 0.3f).SetEase(engine::tween::Ease::OutCubic))
            .Append(engine::tween::LocalMoveYTo(*gem, 0, 0.7f).SetEase(engine::tween::Ease::OutBounce))
            .AppendCallback([self, target] {
              InGameRabbit* rabbit = self.get();
              if (rabbit && rabbit->gameObject().activeInHierarchy())
                rabbit->StartCoroutine(rabbit->GemTimer(target));
            }));
  }
}

// The handle is taken by value, so the suspended coroutine keeps its own copy. A gem destroyed
// meanwhile gives index -1, which HideGem ignores.
engine::Routine InGameRabbit::GemTimer(engine::Ref<engine::Transform> gem) {
  engine::Ref<InGameRabbit> self(this);
  co_await engine::WaitForSeconds{static_cast<float>(PlayerContext::Define("rabit_gem_maintain_time"))};
  if (InGameRabbit* me = self.get()) me->HideGem(me->IndexOf(gem.get()));
}

int InGameRabbit::IndexOf(const engine::Transform* gem) const {
  if (!gem) return -1;
  for (size_t i = 0; i < gemTransList.size(); ++i)
    if (gemTransList[i].get() == gem) return static_cast<int>(i);
  return -1;
}

bool InGameRabbit::IsGemTappable(const engine::Transform* gem) const {
  const int index = IndexOf(gem);
  return index >= 0 && index < static_cast<int>(tappable_.size()) && tappable_[static_cast<size_t>(index)];
}

void InGameRabbit::OnClickGem(engine::Transform* gem) {
  // 1. A gem grants once per drop.
  const int index = IndexOf(gem);
  if (index < 0 || !IsGemTappable(gem)) return;
  // Cleared before the reward is given: the gem stays visible during its flight, and a second tap
  // then must not grant again.
  tappable_[static_cast<size_t>(index)] = false;
  GameRoot* root = GameRoot::Instance();
  // 2.
  if (root) root->UserData().SetReward(kCurrency, kCash, engine::BigInteger(1));
  // 3.
  std::function<void()> landing;
  if (HUD* hud = root ? root->UISystem().GetUI<HUD>() : nullptr) {
    // The reward is already booked, so the display is offset by -1 during the flight and landing
    // calls ReturnDisplayMoney for it.
    hud->SetDisplayCurrency(kCurrency, kCash, engine::BigInteger(-1));
    engine::Ref<HUD> bar(hud);
    landing = [bar] {
      if (HUD* top = bar.get()) top->ReturnDisplayMoney(kCurrency, kCash);
    };
  }
  // 4.
  FlyItem(gem, std::move(landing));
}

// landing may be empty, and runs even if the rabbit is gone by then. Without a root the target is
// the gem's own position, so it stays in place for the flight time and is then hidden.
void InGameRabbit::FlyItem(engine::Transform* gem, std::function<void()> landing) {
  if (!gem) return;
  GameRoot* root = GameRoot::Instance();
  const engine::Vector3 target = root ? root->GetRewardEndPos(kCurrency, kCash, false) : gem->position();
  engine::Ref<engine::Transform> flying(gem);
  engine::Ref<InGameRabbit> self(this);
  tweens_.push_back(engine::tween::MoveTo(*gem, target, FlySeconds)
                        .SetEase(engine::tween::Ease::InQuart)
                        .OnUpdate([flying] {
                          // The target can lie at another depth; resetting local z on each update
                          // keeps the gem in its parent's plane.
                          if (engine::Transform* t = flying.get()) {
                            engine::Vector3 local = t->localPosition();
                            local.z = 0;
                            t->localPosition(local);
                          }
                        })
                        .OnComplete([self, flying, landing] {
                          if (landing) landing();
                          if (InGameRabbit* me = self.get()) me->HideGem(me->IndexOf(flying.get()));
                        }));
}

// Adds a listener without removing earlier ones. A cloned gem needs its copied listeners removed
// first, as CheckGemCount does, or one tap would also report the first gem.
void InGameRabbit::BindGemTap(InGameRabbit& rabbit, engine::GameObject& gem) {
  auto* tap = gem.GetComponent<ClickCallback>();
  if (!tap) return;
  engine::Ref<InGameRabbit> self(rabbit);
  engine::Ref<engine::Transform> target(&gem.transform());
  tap->OnCallback.AddListener([self, target](engine::Vector2) {
    if (InGameRabbit* me = self.get()) me->OnClickGem(target.get());
  });
}
