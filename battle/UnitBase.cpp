/*
 * Runs one fighter of a battle, from its stats, buffs and states to its target search, movement,
 * death and model. Update drives it each frame: timers first, then UpdateAbnormal for a status
 * state or UpdateFighting for the others, while LateUpdate holds it inside the four-cornered
 * field. ChangeState carries out nearly all changes of state and either plays the new clip at once
 * or leaves it to OnAnimatorUpdated when the running clip ends. SearchUnit picks a target and
 * enrols the unit with it, so that the target's death sends its searchers looking again. Init must
 * come first, because Update does nothing without the battle it stores. The last part builds the
 * unit models and registers them under their addresses.
 */
#include "battle/UnitBase.h"

#include <cmath>

#include "battle/InGameBattle.h"
#include "battle/InGameUnitHpUI.h"
#include "battle/MonsterUnit.h"
#include "battle/PlayerUnit.h"
#include "battle/UnitBaseAttackReceiver.h"
#include "core/Animations.h"
#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/SoundPlayer.h"
#include "core/Utility.h"
#include "core/effects/EffectSystem.h"
#include "core/effects/EnergyShieldEffect.h"
#include "core/effects/HpBuffEffect.h"
#include "core/effects/PowerBuffEffect.h"
#include "data/player/PlayerContext.h"
#include "data/player/TimeSystem.h"
#include "data/tables/Ability.h"
#include "data/tables/BattleMonster.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/SingletonScriptableObject.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateObserver.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Delay.h"
#include "engine/system/Format.h"
#include "engine/system/Mathf.h"
#include "engine/system/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/UISystem.h"

namespace {

void PlaySound(const char* key) {
  if (auto* sound = Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::Instance())
    sound->PlaySound(key);
}

// Find is asked before the accessor is used, so callers get null, and skip their effects, while
// there is no root or no effect system.
EffectSystem* Effects() {
  GameRoot* root = GameRoot::Instance();
  return root && root->Find<EffectSystem>() ? &root->EffectSystem() : nullptr;
}

// Positive when b lies counter-clockwise of a, zero when they are parallel: (1,0) and (0,1) give
// 1. The side tests in IsExistPosition and LateUpdate rest on this sign.
float Cross(engine::Vector2 a, engine::Vector2 b) {
  return a.x * b.y - a.y * b.x;
}

}  // namespace

// For the states PlayAni plays, the name must match a state of the animator controller, except
// StartRun, which ChangeState shows as a forced "Run". The results are string literals, so the
// pointers stay good for the whole run.
const char* UnitBase::StateName(UnitState state) {
  switch (state) {
    case UnitState::Wait:
      return "Wait";
    case UnitState::Idle:
      return "Idle";
    case UnitState::Run:
      return "Run";
    case UnitState::Attack:
      return "Attack";
    case UnitState::Death:
      return "Death";
    case UnitState::StartRun:
      return "StartRun";
    case UnitState::Airborne:
      return "Airborne";
    case UnitState::KnockBack:
      return "KnockBack";
    case UnitState::Stun:
      return "Stun";
    case UnitState::Petrification:
      return "Petrification";
    case UnitState::Ice:
      return "Ice";
    case UnitState::Appear:
      return "Appear";
  }
  return "";
}

void UnitBase::Awake() {
  // A model without its own anchor points falls back to the unit's origin, so later code can use
  // them without a test.
  if (!CenterTF) CenterTF = &transform();
  if (!EffectTF) EffectTF = &transform();
  if (!HitTF) HitTF = &transform();
  if (!ani) ani = GetAnim();
  area = GetCollider();
  // Room for the buffs of a fight (a poison from each of a few attackers, the auras, berserk), so
  // that the first of them does not allocate in the middle of one.
  buffInfo.reserve(8);
  effectList.reserve(8);
  strikes_.reserve(8);
  for (engine::SpriteRenderer* sprite : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
    cachedSpList[sprite] = sprite->sharedMaterial();
  // The table holds hundredths: a value of 150 becomes 1.5.
  damage_decre = static_cast<float>(Kestovar::PlayerContext::Define("damage_decre")) * 0.01f;
  damage_decre_cooltime =
      static_cast<float>(Kestovar::PlayerContext::Define("damage_decre_cooltime")) * 0.01f;
  damage_decre_maintain_time =
      static_cast<float>(Kestovar::PlayerContext::Define("damage_decre_maintain_time")) * 0.01f;
  SetBoundsPos(point1, point2, point3, point4);
  // Room for every unit of the other side (99 on the field and a few heroes) as searchers, so that
  // a running battle's searches allocate nothing.
  searchers_.reserve(104);
  searchersAtDeath_.reserve(104);
}

// The bar and the effects are not the unit's own objects, so they are detached, hidden or handed
// back here rather than left showing for a unit that has gone.
void UnitBase::OnDestroy() {
  aniDisposable.Dispose();
  ReleaseBar();
  Kestovar::Utility::SetActiveCheck(RangeEffect.get(), false);
  ReturnEffects();
}

// ---- Hit points

float UnitBase::hp() const {
  return _hp * GetBuffStat(AddStatType::hp);
}
// Sets the base value, while hp() returns the base times the hit point buffs. With a 10 percent
// buff, hp(100) reads back as 110, so writing a value read from hp() would count the buff twice.
void UnitBase::hp(float value) {
  _hp = value;
}
float UnitBase::maxHp() const {
  return _maxHp * GetBuffStat(AddStatType::hp);
}
// Hit points can reach zero before ChangeState has run, so both signs count as dead.
bool UnitBase::IsDeath() const {
  return uState == UnitState::Death || hp() <= 0;
}
// These are the same five states that Update sends to UpdateAbnormal; a new status state has to be
// added to both switches, or it would fight and search like a healthy unit.
bool UnitBase::IsAbnormal() const {
  switch (uState) {
    case UnitState::Airborne:
    case UnitState::KnockBack:
    case UnitState::Stun:
    case UnitState::Petrification:
    case UnitState::Ice:
      return true;
    default:
      return false;
  }
}
UnitBase::AbilityAttackType UnitBase::AAType() const {
  return abilityTableData ? static_cast<AbilityAttackType>(abilityTableData->attack_type())
                          : AbilityAttackType::None;
}

// Percentages of one kind are added, not multiplied: buffs of 10 and 20 give 1.3, not 1.32. With
// no buff of that kind the factor is 1, and a sum of -100 brings it to 0.
float UnitBase::GetBuffStat(AddStatType stat) const {
  float sum = 0;
  for (const BuffInfo& b : buffInfo)
    if (b.type == stat) sum += b.value;
  return 1 + 0.01f * sum;
}

bool UnitBase::IsBuff(AddStatType stat) const {
  for (const BuffInfo& b : buffInfo)
    if (b.type == stat) return true;
  return false;
}

// A dead unit counts as having lost exactly its maximum, so overkill is left out: -30 of 100 gives
// 100, not 130. Halves round to the even number, so a loss of 2.5 gives 2.
std::int64_t UnitBase::GetDeductionHP() const {
  const double lost = IsDeath() ? maxHp() : static_cast<double>(maxHp()) - hp();
  return engine::RoundHalfEvenToLong(lost);
}

// A point counter-clockwise of the standard direction is on the left; one to the right or exactly
// on the line counts as right. rightIn says which of the two sides gives true.
bool UnitBase::IsExistPosition(engine::Vector2 standard, engine::Vector2 point, bool rightIn) {
  return Cross(standard, point) > 0 ? !rightIn : rightIn;
}

// ---- Set-up

void UnitBase::SetStat(float range_, float hp_, float maxHp_, float atk_, float move_speed_, float scale_) {
  _hp = hp_;
  _maxHp = maxHp_;
  atk = atk_;
  range = range_ * 0.001f;
  move_speed = move_speed_ * 0.05f * 0.001f;
  scale = scale_ * 0.001f;
  transform().localScale({scale, scale, 1});
}

void UnitBase::Init(int unitIdx, UnitType type, InGameBattle* battle_, AttackType attackType_) {
  // A unit set up again may still hold the bar of its earlier use, which has to go before a new
  // one is asked for.
  ReleaseBar();
  battle = battle_;
  UnitIndex = unitIdx;
  uType = type;
  attackType = attackType_;
  outDeath = false;
  // Set directly and not through ChangeState, so a unit last left dead starts afresh without a
  // clip change or any other effect of leaving that state.
  uState = UnitState::Idle;
  if (bigHp) {
    immune = true;
    RequestBigBar(true);
  }
  if (bigHp && uType == UnitType::Monster) {
    // The model comes in by its entrance clip one frame later, at its formation spot's origin.
    engine::anim::Animator* animator = GetAnim();
    engine::Transform* look = animator ? &animator->transform() : nullptr;
    // The animator's children are hidden and not its own object, which has to stay active to take
    // the Play call one frame later.
    if (look)
      for (int i = 0; i < look->childCount(); ++i) look->GetChild(i)->gameObject().SetActive(false);
    // One end of frame later, on the unit itself: nothing runs for a unit that has gone.
    engine::Ref<UnitBase> self(this);
    engine::Delay::AfterFrames(*this, 1, [self] {
      UnitBase* unit = self.get();
      if (!unit) return;
      engine::anim::Animator* a = unit->GetAnim();
      if (a) {
        a->Play("Appear");
        engine::Transform& t = a->transform();
        for (int i = 0; i < t.childCount(); ++i) t.GetChild(i)->gameObject().SetActive(true);
      }
      unit->transform().localPosition({0, 0, 0});
    });
  }
  ListenToAnimator();
  // Emptied before the effect is asked for: the callback fills it in, possibly at once, and
  // clearing it afterwards would lose the effect that OnDestroy and the death have to hide.
  RangeEffect = nullptr;
  if (abilityTableData && (abilityType == AbilityType::BuffHp || abilityType == AbilityType::BuffAtk)) {
    if (EffectSystem* effects = Effects()) {
      engine::Transform* at = EffectTF ? EffectTF.get() : &transform();
      engine::Ref<UnitBase> self(this);
      auto keep = [self](::Effect* effect) {
        if (UnitBase* unit = self.get(); unit && effect) unit->RangeEffect = &effect->gameObject();
      };
      if (abilityType == AbilityType::BuffHp)
        effects->MultiPlay<HpBuffEffect>(at->position(), keep, at);
      else
        effects->MultiPlay<PowerBuffEffect>(at->position(), keep, at);
    }
  }
}

// The bar may arrive after the unit has died or gone; it is then detached and hidden instead of
// being attached. Revival passes false for checkAlive, because the unit stays in the Death state
// until DeathRoutine brings it back.
void UnitBase::RequestBigBar(bool checkAlive) {
  GameRoot* root = GameRoot::Instance();
  if (!root || !root->Find<Kestovar::UISystem>()) return;
  engine::Ref<UnitBase> self(this);
  root->UISystem().LoadFloatingUI<InGameUnitHpUIBig>(
      [self, checkAlive](InGameUnitHpUIBig& bar) {
        UnitBase* unit = self.get();
        if (!unit || (checkAlive && (unit->uState == UnitState::Death || unit->hp() <= 0))) {
          bar.Init(nullptr);
          bar.gameObject().SetActive(false);
          return;
        }
        bar.Init(unit->HpUITF ? unit->HpUITF.get() : &unit->transform());
        bar.SetHp(engine::TruncToInt(unit->hp()), engine::TruncToInt(unit->maxHp()));
        bar.SetCamp(unit->uType == UnitType::Player);
        unit->hpUI = &bar;
      },
      true);
}

void UnitBase::ReleaseBar() {
  if (InGameUnitHpUI* bar = hpUI.get()) {
    bar->Init(nullptr);
    bar->gameObject().SetActive(false);
  }
  hpUI = nullptr;
}

// The list is emptied after the hand-back, so the repeated calls from the death, DeathRoutine and
// OnDestroy return each effect once.
void UnitBase::ReturnEffects() {
  if (EffectSystem* effects = Effects())
    for (const auto& effect : effectList)
      if (effect) effects->ReturnMultiEffect(effect.get());
  effectList.clear();
}

void UnitBase::ChangeAttackMotion(const std::string& motionName) {
  engine::anim::Animator* animator = GetAnim();
  if (!animator) return;
  // atk_speed is in thousandths: 1500 plays the attack state at 1.5 times its speed.
  animator->SetFloat("atk_speed", atk_speed * 0.001f);
  const Kestovar::Animations* clips = Kestovar::Animations::Instance();
  if (!clips) return;
  // The two lists pair up by position. Both death slots are named, so the hero's death clip finds
  // its place whichever of the two the controller has, and the attack motion goes into the third.
  if (bigHp && uType == UnitType::Player)
    clips->ChangeClipArr({"Unit_Death_Hero", "Unit_Death_Hero", motionName}, *animator,
                         {"Animal_Death", "Unit_Death", "Switch_Attack"});
  else
    clips->ChangeClip(motionName, *animator, "Switch_Attack");
}

// Restarts the count that keeps the field's edge open for the first 15 s in LateUpdate. In the
// tutorial the edge check stays off; without a GameRoot it is on.
void UnitBase::StartBattle() {
  outCollDeltaTime = 0;
  GameRoot* root = GameRoot::Instance();
  checkOutLineColl = !(root && root->CurGameType == GameType::Tutorial);
}

// Both positions must be stored before ChangeState, whose StartRun case compares them to choose
// the side the unit faces. A unit already in StartRun gets the new goal but is not turned.
void UnitBase::SetInitPos(engine::Vector3 position) {
  InitTargetPos = position;
  InitPos = transform().position();
  ChangeState(UnitState::StartRun);
}

// The four edges run 3 to 1, 4 to 2, 2 to 1 and 4 to 3. The signs tested in LateUpdate fit corners
// placed 1 top left, 2 bottom left, 3 top right and 4 bottom right; another order would take the
// inside for the outside.
void UnitBase::SetBoundsPos(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3, engine::Vector2 p4) {
  point1 = p1;
  point2 = p2;
  point3 = p3;
  point4 = p4;
  topVector = {p1.x - p3.x, p1.y - p3.y};
  bottomVector = {p2.x - p4.x, p2.y - p4.y};
  leftVector = {p1.x - p2.x, p1.y - p2.y};
  rightVector = {p3.x - p4.x, p3.y - p4.y};
}

// ---- States

void UnitBase::ChangeState(UnitState state, bool immediately) {
  // Asking for the present state changes nothing, so the repeated searches of an attacking unit do
  // not restart its attack clip.
  if (state == uState) return;
  // Undoes the spin that UpdateOutDeath gives a unit thrown out, which would otherwise stay tilted
  // after a revival.
  transform().localRotation(engine::Quaternion());
  bReservationAni = !immediately;
  const char* aniName = StateName(state);
  bool force = false;
  const engine::Vector3 here = transform().position();
  // The pictures look left unmirrored, so facing right takes a negative x scale.
  auto face = [this](bool right) { transform().localScale({right ? -scale : scale, scale, 1}); };
  switch (state) {
    case UnitState::Run:
      // Update holds the unit still while a clip change is pending, so waiting here for the end of
      // the Idle clip would delay its setting off.
      if (uState == UnitState::Idle) bReservationAni = false;
      break;
    case UnitState::Attack:
      if (UnitBase* t = target.get()) face(t->transform().position().x > here.x);
      if (immune_add > 0) {
        immune = true;
        immuneTime = immune_add;
        if (EffectSystem* effects = Effects()) {
          const float seconds = immuneTime;
          effects->MultiPlay<EnergyShieldEffect>(
              here,
              [seconds](EnergyShieldEffect* e) {
                if (e) e->SetAutoRemove(true, seconds);
              },
              &transform());
        }
      }
      break;
    // uState still holds the old state throughout this case, so listeners and searchers that look
    // at the unit now can tell its death only by its hit points.
    case UnitState::Death: {
      ReleaseBar();
      ReturnEffects();
      checkOutLineColl = false;
      Kestovar::Utility::SetActiveCheck(RangeEffect.get(), false);
      buffInfo.clear();
      if (InGameBattle* b = battle.get()) b->AddDeathUnit(uType, this);
      // The listeners are moved out before the calls, so one that adds or clears listeners cannot
      // upset the loop, and each is called for one death only.
      auto listeners = std::move(OnDeath);
      OnDeath.clear();
      for (auto& listener : listeners)
        if (listener) listener();
      NotifySearchers();
      bReservationAni = false;
      StartCoroutine(DeathRoutine());
      // A unit thrown out keeps the Idle clip while UpdateOutDeath moves and spins it. The name
      // has to be forced, since PlayAni would otherwise play the one that belongs to the Death
      // state.
      if (outDeath) {
        PlaySound("effect_vorel_battle_big_death");
        aniName = "Idle";
        force = true;
      } else if (bigHp && uType == UnitType::Monster) {
        PlaySound("effect_vorel_battle_mob_boss_death");
      } else if (bigHp && uType == UnitType::Player) {
        PlaySound("effect_vorel_battle_hero_death");
      } else {
        PlaySound("effect_vorel_battle_basic_death");
      }
      break;
    }
    case UnitState::StartRun:
      face(InitTargetPos.x > InitPos.x);
      aniName = "Run";
      // The animator has no state called StartRun, so the run clip is forced by its own name.
      force = true;
      break;
    default:
      break;
  }
  // Drops a clip still waiting from the state being left; it must come before ReserveAnimation,
  // which sets the flag again. uState must be set by then too, as PlayAni reads it.
  reservePending_ = false;
  uState = state;
  if (bReservationAni)
    ReserveAnimation(aniName, force);
  else
    PlayAni(aniName, force);
}

// The clip change waits for the current clip's end, from the next frame's animation on. The unit
// listens to its animator once for its whole life, so that a change of state allocates nothing.
void UnitBase::ReserveAnimation(const char* name, bool force) {
  engine::anim::Animator* animator = GetAnim();
  auto* observer =
      animator ? animator->gameObject().GetComponent<engine::anim::AnimatorStateObserver>() : nullptr;
  if (!observer) return;  // nothing to wait for: the next step drops the flag
  ListenToAnimator();
  reservedName_ = name;
  reservedForce_ = force;
  reservedFrame_ = engine::Time::frameCount();
  reservePending_ = true;
}

// Once, and again after the unit was hidden (the animator ends its streams then): at set-up and at
// revival rather than in the middle of a fight.
void UnitBase::ListenToAnimator() {
  // A live subscription ends the call here, so it can be made at each set-up, revival and
  // reservation without listening twice.
  if (!aniDisposable.IsDisposed()) return;
  engine::anim::Animator* animator = GetAnim();
  auto* observer =
      animator ? animator->gameObject().GetComponent<engine::anim::AnimatorStateObserver>() : nullptr;
  if (!observer) return;
  engine::Ref<UnitBase> self(this);
  aniDisposable = observer->Updated().Subscribe([self](const engine::StateInfo& info) {
    if (UnitBase* unit = self.get()) unit->OnAnimatorUpdated(info);
  });
}

// Waits until the base layer's clip has run through once: at a normalized time of 0.6 the new clip
// still waits, at 1.02 it starts. Clearing the flags lets Update go on with the unit.
void UnitBase::OnAnimatorUpdated(const engine::StateInfo& info) {
  if (!reservePending_ || engine::Time::frameCount() == reservedFrame_) return;
  if (!bReservationAni || info.layer != 0 || info.normalizedTime < 1) return;
  bReservationAni = false;
  reservePending_ = false;
  PlayAni(reservedName_, reservedForce_);
}

// A status state plays nothing here. Otherwise the clip of the present state wins over the name
// passed in unless force is set, so an outdated name cannot show the wrong clip.
void UnitBase::PlayAni(const std::string& name, bool force) {
  switch (uState) {
    case UnitState::Idle:
    case UnitState::Run:
    case UnitState::Attack:
    case UnitState::Death:
    case UnitState::StartRun:
      break;
    default:
      return;
  }
  engine::anim::Animator* animator = GetAnim();
  if (!animator) return;
  const std::string_view current = StateName(uState);
  animator->Play(name == current || force ? std::string_view(name) : current, 0, 0);
}

// Measured between the two origins on the plane with this unit's own range, so one unit can reach
// another that cannot reach it. A distance equal to the range is still out of reach.
bool UnitBase::IsInRange(const UnitBase& other) const {
  return engine::Vector2::Distance(transform().position().xy(), other.transform().position().xy()) < range;
}

// Takes the nearest target and sets the state to match: Attack in range, Run beyond it, Idle with
// nobody there. A dead unit gets through only with revival set; a unit in a status state just
// loses its target.
void UnitBase::SearchUnit(bool revival, bool immediately) {
  if (uState != UnitState::Death && hp() <= 0 && !revival) return;
  if (uState == UnitState::Death && !revival) return;
  if (IsAbnormal()) {
    target = nullptr;
    return;
  }
  InGameBattle* b = battle.get();
  if (!b || !b->IsStartBattle) return;
  const engine::Vector3 here = transform().position();
  UnitBase* found = b->GetNearTargetUnit(uType, here, 1);
  if (!found) found = b->GetNearTargetUnit(uType, here, 5);
  // Reached only with revival set. The state is written directly, so the effects, sounds and
  // listeners of a death do not run a second time.
  if (hp() <= 0) {
    uState = UnitState::Death;
    return;
  }
  target = found;
  ChangeState(!found ? UnitState::Idle : IsInRange(*found) ? UnitState::Attack : UnitState::Run, immediately);
  if (revival) b->RefreshTarget(uType);
  if (!found) return;
  // One listener per searcher and target: repeats would only make the same search again.
  for (const engine::Ref<UnitBase>& s : found->searchers_)
    if (s.get() == this) return;
  // The entry stays until that target dies, even if the searcher has turned to another by then; it
  // then merely searches once more. Without repeats the list cannot outgrow the number of
  // opponents.
  found->searchers_.emplace_back(this);
}

void UnitBase::NotifySearchers() {
  // The searches below may enrol units in searchers_ again, which would break a loop over it.
  // Swapping the two lists lets the loop run over the other one and keeps the reserved room of
  // both.
  std::swap(searchers_, searchersAtDeath_);
  for (const engine::Ref<UnitBase>& s : searchersAtDeath_) {
    // Held through a Ref: a searcher gone before its target died is skipped.
    UnitBase* unit = s.get();
    if (!unit) continue;
    if (unit->uState == UnitState::Death || unit->hp() <= 0) continue;
    // SearchUnit can return before it sets a target, for instance when the battle has stopped, so
    // the dead one is dropped first.
    unit->target = nullptr;
    unit->SearchUnit(false, false);
  }
  searchersAtDeath_.clear();
}

// ---- The per-frame step

void UnitBase::Update() {
  InGameBattle* b = battle.get();
  if (!b || !b->IsStartBattle) return;
  const float dt = engine::Time::deltaTime();
  if (immune) {
    if (immuneDeltaTime >= immuneTime) {
      immune = false;
      immuneDeltaTime = 0;
    }
    immuneDeltaTime += dt;
  }
  // Runs ahead of the checks for death and waiting, so this timer and the immunity go on in those
  // states too.
  UpdateDamageDecrease(dt);
  if (uState == UnitState::Death || hp() <= 0) {
    if (outDeath) UpdateOutDeath(dt);
    return;
  }
  if (uState == UnitState::Wait) return;
  const std::int64_t now = TimeSystem::GetCurTime().Ticks();
  // Placed before the wait for a clip's end: the aura goes on meanwhile, while buffs, movement and
  // status timers stand still.
  UpdateAura(now);
  if (bReservationAni) {
    // Waiting for the clip's end: the routine that subscribes, or the subscription itself.
    if (reservePending_) return;
    bReservationAni = false;
  }
  UpdateBuff(now);
  switch (uState) {
    case UnitState::Stun:
    case UnitState::Petrification:
    case UnitState::Ice:
    case UnitState::KnockBack:
    case UnitState::Airborne:
      UpdateAbnormal(dt);
      break;
    default:
      UpdateFighting(dt);
      break;
  }
}

void UnitBase::UpdateAbnormal(float dt) {
  auto clamp01 = [](float v) { return v < 0 ? 0.0f : v > 1 ? 1.0f : v; };
  // A status without a duration counts as finished, which avoids a division by zero and ends it in
  // this step.
  const float r = abnormalDuration > 0 ? abnormalDeltatime / abnormalDuration : 1.0f;
  auto place = [this](engine::Vector3 from, engine::Vector3 to, float e) {
    transform().position({from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e, 0});
  };
  using engine::tween::Ease;
  using engine::tween::Evaluate;
  if (uState == UnitState::KnockBack) {
    // An outlineColl set by LateUpdate holds the unit where the edge stopped it, instead of
    // putting it back on the path that leads outside.
    if (!outlineColl) place(abnormalStartPos, abnormalPos, clamp01(Evaluate(Ease::OutQuint, clamp01(r))));
  } else if (uState == UnitState::Airborne) {
    // The rise is cut at 0.8 of its curve and the fall starts from the top: a visible jump.
    if (r < 0.8f)
      place(abnormalStartPos, abnormalPos, clamp01(Evaluate(Ease::InOutQuart, r * 0.8f)));
    else
      place(abnormalPos, abnormalStartPos, clamp01(Evaluate(Ease::InQuart, (r - 0.8f) * 5)));
  }
  if (abnormalDeltatime < abnormalDuration)
    abnormalDeltatime += dt;
  else
    EndAbnormal();
}

// SearchUnit would not do here: the unit is still in its status state, for which that method only
// clears the target. The regular search in UpdateFighting enrols it with its target later.
void UnitBase::EndAbnormal() {
  RestoreMaterialsLater();
  InGameBattle* b = battle.get();
  UnitBase* found = b ? b->GetNearTargetUnit(uType, transform().position(), 1) : nullptr;
  target = found;
  ChangeState(!found ? UnitState::Idle : IsInRange(*found) ? UnitState::Attack : UnitState::Run, false);
}

namespace {
// One buffer serves the queries of all units, so its contents hold only until the next query and
// must not be kept between steps.
std::vector<engine::Collider2D*>& Overlaps() {
  static std::vector<engine::Collider2D*> buffer = [] {
    std::vector<engine::Collider2D*> b;
    b.reserve(256);
    return b;
  }();
  return buffer;
}
// With y upwards, (1,0) becomes (0,-1).
engine::Vector2 TurnClockwise(engine::Vector2 v) {
  return {v.y, -v.x};
}
engine::Vector2 TurnCounterClockwise(engine::Vector2 v) {
  return {-v.y, v.x};
}
}  // namespace

void UnitBase::UpdateFighting(float dt) {
  const float timeScale = engine::Time::timeScale();
  UnitBase* t = target.get();
  engine::Vector3 here = transform().position();
  if (!skipCollision && t) {
    engine::CircleCollider2D* own = GetCollider();
    std::vector<engine::Collider2D*>& overlaps = Overlaps();
    // Only the first made, the count and whether the last one pushing is still there are read.
    const int n = own ? engine::Physics2D::OverlapColliderEarliestFirst(*own, overlaps) : 0;
    engine::Collider2D* from = nullptr;
    if (n <= 0) {
      // collisionHashCode remembers which neighbour is pushing, and -1 means none. Staying with
      // the same one while it overlaps keeps the push from changing direction each step; once it
      // has left, a new one is taken at the next step.
      collisionHashCode = -1;
    } else if (collisionHashCode == -1) {
      from = overlaps[0];
      collisionHashCode = from->GetInstanceID();
    } else {
      for (int i = 0; i < n && !from; ++i)
        if (overlaps[static_cast<size_t>(i)]->GetInstanceID() == collisionHashCode)
          from = overlaps[static_cast<size_t>(i)];
      if (!from) collisionHashCode = -1;
    }
    if (from) {
      engine::Vector2 push;
      if (n >= 4) {
        // Sideways around the target: pushing straight away from a crowd only jams it.
        const engine::Vector2 v = here.xy() - t->transform().position().xy();
        push = engine::Random::Range(0, 3) == 0 ? TurnCounterClockwise(v) : TurnClockwise(v);
      } else {
        const engine::Vector2 v = here.xy() - from->transform().position().xy();
        // Away from the neighbour and equally far to the side: v = (1,0) gives (1,-1). The slant
        // lets two units slide past each other instead of being pushed back along the line they
        // came on.
        push = v + TurnClockwise(v);
      }
      // Two units on the same spot give no direction to push in, so the step falls through to the
      // normal movement. An attacking unit holds its place.
      if (push.sqrMagnitude() >= 1e-10f && uState != UnitState::Attack) {
        const engine::Vector2 step = push.normalized() * (0.05f * timeScale);
        transform().position({here.x + step.x, here.y + step.y, here.z});
        if (IsInRange(*t)) ChangeState(UnitState::Attack);
        // A pushed unit neither chases nor counts time towards its next search in this step.
        return;
      }
    }
  } else {
    collisionHashCode = -1;
  }

  if (uState == UnitState::StartRun) {
    // The radius has to stay wider than half a step, or the unit could hop to and fro over the
    // spot. At a move_speed of 0.05 and time scale 1 a step is 0.05, well within it.
    if (engine::Vector2::Distance(here.xy(), InitTargetPos.xy()) < 0.2f) {
      SearchUnit(false, false);
    } else {
      const engine::Vector3 dir = (InitTargetPos - here).normalized();
      transform().position(here + dir * (move_speed * timeScale));
    }
    return;
  }
  // Searching again every half second also lets an attacker whose target has moved out of range
  // return to Run, and a waiting unit notice a newcomer.
  if (deltaTime >= 0.5f) {
    SearchUnit(false, false);
    deltaTime = 0;
  }
  deltaTime += dt;
  // Read again because the search may have replaced or cleared the target.
  t = target.get();
  if (uState == UnitState::Run && t) {
    here = transform().position();
    const engine::Vector3 step = (t->transform().position() - here).normalized() * (move_speed * timeScale);
    transform().position(here + step);
    transform().localScale({step.x >= 0 ? -scale : scale, scale, 1});
    if (IsInRange(*t)) ChangeState(UnitState::Attack);
  }
}

// deltaTime, the search timer of a living unit, counts the seconds of the flight here. The path
// takes 1 s and slows towards its end: after 0.5 s OutQuad gives 0.75 of the way. The spin is 60
// degrees a step, a full turn in six.
void UnitBase::UpdateOutDeath(float dt) {
  const float timeScale = engine::Time::timeScale();
  const float t = deltaTime < 0 ? 0.0f : deltaTime > 1 ? 1.0f : deltaTime;
  const float e = engine::tween::Evaluate(engine::tween::Ease::OutQuad, t);
  // Along the plane only; the depth is the drift's alone.
  const engine::Vector3 drift = DeathDirVec * (0.4f * timeScale);
  const engine::Vector3 along = DeathStartPos + (DeathTargetPos - DeathStartPos) * e;
  transform().position({along.x + drift.x, along.y + drift.y, drift.z});
  transform().localRotation(transform().localRotation() * engine::Quaternion::Euler(0, 0, 60));
  deltaTime += dt;
}

void UnitBase::LateUpdate() {
  // These two come before the checks, so a flash or strikes already under way go on even when the
  // unit is dead or waiting.
  StepHitFlash();
  StepStrikes();
  if (!checkOutLineColl || !battle || uState == UnitState::Death || hp() <= 0 || uState == UnitState::Wait)
    return;
  outCollDeltaTime += engine::Time::deltaTime();
  if (outCollDeltaTime < 15) return;
  // The flag lasts through the next Update, where it stops a knock-back, and is then cleared
  // without a new edge test in that frame.
  if (outlineColl) {
    outlineColl = false;
    return;
  }
  const engine::Vector3 pos = transform().position();
  const engine::Vector2 p = pos.xy();
  engine::Vector2 a, c;
  if (Cross(topVector, p - point3) <= 0) {
    a = point3, c = point1;
  } else if (Cross(bottomVector, p - point4) > 0) {
    a = point4, c = point2;
  } else if (Cross(leftVector, p - point2) > 0) {
    a = point2, c = point1;
  } else if (Cross(rightVector, p - point3) <= 0) {
    a = point4, c = point3;
  } else {
    return;
  }
  // On the edge at the unit's own distance from its first corner, never past the other corner.
  const engine::Vector2 edge = c - a;
  const float length = edge.magnitude();
  // With a top edge from (5,3) to (-5,3), a unit at (2,4) is about 3.16 from the first corner and
  // is set at about (1.84,3). The minimum keeps it from landing beyond the second corner, and an
  // edge of no length puts it on its first.
  const float along = std::min(engine::Vector2::Distance(p, a), length);
  const engine::Vector2 onEdge = length > 0 ? a + edge * (along / length) : a;
  transform().position({onEdge.x, onEdge.y, 0});
  outlineColl = true;
}

engine::Routine UnitBase::DeathRoutine() {
  co_await engine::WaitForSeconds{1.5f};
  // Full hit points after the wait mean that Revival has come in the meantime, which sets them and
  // leaves the rest to this routine. Otherwise the unit's effects go back and a dead unit is
  // hidden.
  if (hp() != maxHp()) {
    ReturnEffects();
    if (IsDeath()) {
      gameObject().SetActive(false);
      ReleaseBar();
    }
    co_return;
  }
  transform().position(revivalPos);
  transform().localScale({uType == UnitType::Player ? -scale : scale, scale, 1});
  // The unit is still in the Death state, so only the revival flag gets it through SearchUnit,
  // which then gives it a living state and has the battle refresh its targets.
  SearchUnit(true, false);
}

// ---- At the end or on continue

void UnitBase::PlayAniVictory() {
  engine::anim::Animator* animator = GetAnim();
  if (!animator) return;
  animator->Play("Idle");
  // A random start, from 0.1 s in tenths of a second, keeps the winners from cheering in step. The
  // sequence may outlast the unit, so it holds the animator weakly.
  const float first = static_cast<float>(engine::Random::Range(1, 11)) / 10.0f;
  engine::Ref<engine::anim::Animator> a(animator);
  auto cheer = [a] {
    if (engine::anim::Animator* an = a.get()) an->Play("Hero", 0, 0);
  };
  engine::tween::MakeSequence()
      .AppendInterval(first)
      .AppendCallback(cheer)
      .AppendInterval(1)
      .AppendCallback(cheer)
      .AppendInterval(1)
      .AppendCallback(cheer);
}

void UnitBase::Revival(engine::Vector3 position) {
  if (InGameBattle* b = battle.get(); !b || !b->IsStartBattle) return;
  revivalPos = position;
  // Makes hp() equal to maxHp(), the sign DeathRoutine looks for. The state stays Death until that
  // routine moves the unit to revivalPos.
  hp(_maxHp);
  gameObject().SetActive(true);
  ListenToAnimator();
  RequestBigBar(false);
}

void UnitBase::RevivalCash() {
  ReleaseBar();
  gameObject().SetActive(true);
  ChangeState(UnitState::Idle);
}

// Looks the animator up once, hidden children included, and keeps it. A model without one gives
// null, which callers have to test.
engine::anim::Animator* UnitBase::GetAnim() {
  if (!ani) ani = gameObject().GetComponentInChildren<engine::anim::Animator>(true);
  return ani.get();
}

engine::CircleCollider2D* UnitBase::GetCollider() {
  if (!area) area = gameObject().GetComponentInChildren<engine::CircleCollider2D>(true);
  return area.get();
}

void UnitBase::Shake() {
  engine::tween::ShakePosition(transform(), 0.5f, 1, 3, 90, false, true);
}

// ---- The generic model

namespace {

// A fighter's states: the battle's own, the status pose, the boss entrance, the victory cheer and
// the village walkers' coin toss. The attack clip's slot is replaced by the unit's motion and its
// speed follows "atk_speed"; the death clip's slot is the hero's own when it is one.
std::shared_ptr<const engine::anim::AnimatorController> FighterController(bool monster) {
  auto build = [](const char* deathSlot) {
    return engine::anim::AnimatorController::Build([deathSlot](engine::anim::AnimatorController::Builder& b) {
      using Clip = engine::AnimationClip;
      engine::AnimationEvent strike;
      // In the slot's own 0.6 s clip the blow falls halfway through; at an "atk_speed" of 1.5 the
      // event comes after 0.2 s instead of 0.3 s.
      strike.time = 0.3f;
      strike.functionName = "Attack";
      b.Float("atk_speed", 1)
          .Clip(std::make_shared<Clip>(Clip{"Unit_Idle", 1.0f, true, {}}))
          .Clip(std::make_shared<Clip>(Clip{"Unit_Run", 0.5f, true, {}}))
          .Clip(std::make_shared<Clip>(Clip{"Switch_Attack", 0.6f, true, {strike}}))
          .Clip(std::make_shared<Clip>(Clip{deathSlot, 0.5f, false, {}}))
          .Clip(std::make_shared<Clip>(Clip{"Unit_Abnormal", 0.5f, true, {}}))
          .Clip(std::make_shared<Clip>(Clip{"Unit_Appear", 0.5f, false, {}}))
          .Clip(std::make_shared<Clip>(Clip{"Unit_Hero", 1.0f, true, {}}))
          .Clip(std::make_shared<Clip>(Clip{"Unit_Money", 1.0f, false, {}}))
          .State("Idle", "Unit_Idle")
          .State("Run", "Unit_Run")
          .State("Attack", "Switch_Attack", 1, "atk_speed")
          .State("Death", deathSlot)
          .State("Abnormal", "Unit_Abnormal")
          .State("Appear", "Unit_Appear")
          .State("Hero", "Unit_Hero")
          .State("Money", "Unit_Money")
          .Default("Idle")
          .Transition("Appear", "Idle", 1.0f)
          .Transition("Money", "Idle", 1.0f);
    });
  };
  static const auto player = build("Unit_Death");
  static const auto beast = build("Animal_Death");
  return monster ? beast : player;
}

engine::Transform& Anchor(engine::GameObject& root, const char* name, engine::Vector3 local) {
  auto anchor = engine::GameObject::Create(name, &root.transform());
  anchor->transform().localPosition(local);
  return anchor->transform();
}

// The body picture of a monster model: the icon of the first row that names the address.
std::string MonsterBody(const std::string& address) {
  auto monsters = Kestovar::PlayerContext::Table<Kestovar::BattleMonster>();
  if (monsters)
    for (const auto& row : monsters->DataList())
      if (row->prefab() == address) return row->icon();
  return {};
}

// A missing table or row makes the hero a melee one.
bool RangedHero(int heroIdx) {
  auto heroes = Kestovar::PlayerContext::Table<Kestovar::HeroBasic>();
  auto row = heroes ? heroes->GetData(heroIdx) : nullptr;
  return row && row->property_type() == 2;
}

// ModelAddresses and RegisterModels both walk this list, so a new kind appears in both.
const char* const kMonsterKinds[] = {"Melee", "Ranged", "Tanker", "MiddleBoss", "Boss"};

}  // namespace

void UnitBase::BuildModel(engine::GameObject& root, const ModelSpec& spec) {
  UnitBase& unit = spec.monster ? static_cast<UnitBase&>(root.AddComponent<MonsterUnit>())
                                : static_cast<UnitBase&>(root.AddComponent<PlayerUnit>());
  auto& collider = root.AddComponent<engine::CircleCollider2D>();
  collider.radius = 0.6f;
  auto body = engine::GameObject::Create("Body", &root.transform());
  // The picture hangs below the animator's object, because Init hides the animator's children
  // until a boss makes its entrance.
  auto look = engine::GameObject::Create("Look", &body->transform());
  auto& picture = look->AddComponent<engine::SpriteRenderer>();
  picture.sortingLayerName = "InGame";
  picture.sortingOrder = 20;
  if (Kestovar::Config* config = Kestovar::Config::Instance())
    picture.sprite = config->GetUnitBodyImg(spec.bodySprite);
  auto& animator = body->AddComponent<engine::anim::Animator>();
  animator.controller = FighterController(spec.monster);
  // The observer has to sit on the animator's own object: ListenToAnimator and ReserveAnimation
  // look for it there, and without it no clip change can wait for the running clip's end.
  body->AddComponent<engine::anim::AnimatorStateObserver>();
  body->AddComponent<UnitBaseAttackReceiver>();
  unit.ani = &animator;
  unit.area = &collider;
  unit.EffectTF = &Anchor(root, "EffectTF", {0.4f, 0.6f, 0});
  unit.HitTF = &Anchor(root, "HitTF", {0, 0.5f, 0});
  unit.HpUITF = &Anchor(root, "HpUITF", {0, 1.7f, 0});
  unit.CenterTF = &Anchor(root, "CenterTF", {0, 0.5f, 0});
  // Melee models keep the component's own values for these three fields.
  if (spec.ranged) {
    unit.projectile_time = 0.5f;
    unit.ProjectileType = 1;
    unit.curveAngle = 30;
  }
}

// Lists 71 addresses: 9 barracks lines, 27 heroes and 7 looks for each of the 5 monster kinds. The
// loops must match those of RegisterModels, or an address listed here would have no template.
std::vector<std::string> UnitBase::ModelAddresses() {
  std::vector<std::string> out;
  for (int b = 1; b <= 3; ++b)
    for (int l = 1; l <= 3; ++l) out.push_back(engine::Format("Unit/Barracks_{0}_{1}", b, l));
  for (int kind = 1; kind <= 9; ++kind)
    for (int grade = 1; grade <= 3; ++grade)
      out.push_back(engine::Format("Hero_{0}", 10000 + 100 * kind + grade));
  for (const char* kind : kMonsterKinds) {
    for (int n = 1; n <= 5; ++n) out.push_back(engine::Format("Monster/{0}_{1}", kind, n));
    out.push_back(engine::Format("Monster/{0}_T", kind));
    out.push_back(engine::Format("Monster/{0}_D", kind));
  }
  return out;
}

void UnitBase::RegisterModels(engine::AssetCatalog& catalog) {
  // Line l of barracks b starts with the unit 1000 b + 101 l; its body stands for the line.
  for (int b = 1; b <= 3; ++b)
    for (int l = 1; l <= 3; ++l) {
      const ModelSpec spec{engine::Format("Unit_Body_{0}", 1000 * b + 101 * l), false, b == 2};
      catalog.RegisterTemplate(engine::Format("Unit/Barracks_{0}_{1}", b, l), "PlayerUnit",
                               [spec](engine::GameObject& root) { BuildModel(root, spec); });
    }
  // Nine hero kinds in three grades each; the address is also the body picture.
  for (int kind = 1; kind <= 9; ++kind)
    for (int grade = 1; grade <= 3; ++grade) {
      // Kind 3 in grade 2 gives 10302 and the address Hero_10302.
      const int idx = 10000 + 100 * kind + grade;
      const std::string address = engine::Format("Hero_{0}", idx);
      catalog.RegisterTemplate(address, "PlayerUnit", [address, idx](engine::GameObject& root) {
        // The hero table is read when the model is built and not at registration, so the tables
        // need not be loaded yet when the catalog is filled. The same goes for the monsters' body
        // pictures below.
        BuildModel(root, ModelSpec{address, false, RangedHero(idx)});
      });
    }
  // Five monster kinds, five looks each, and the tutorial's and the dungeon's own.
  for (const char* kind : kMonsterKinds) {
    const bool ranged = std::string_view(kind) == "Ranged";
    auto add = [&catalog, ranged](std::string address) {
      catalog.RegisterTemplate(address, "MonsterUnit", [address, ranged](engine::GameObject& root) {
        BuildModel(root, ModelSpec{MonsterBody(address), true, ranged});
      });
    };
    for (int n = 1; n <= 5; ++n) add(engine::Format("Monster/{0}_{1}", kind, n));
    add(engine::Format("Monster/{0}_T", kind));
    add(engine::Format("Monster/{0}_D", kind));
  }
}
