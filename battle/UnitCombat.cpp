// The fighting half of a battle unit: the blow on the beat of its attack clip, the damage it sends
// and takes, its ability, buffs and damage over time, status effects and tints, and heals.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/InGameBattle.h"
#include "battle/InGameUnitHpUI.h"
#include "battle/Projectile.h"
#include "battle/UnitBase.h"
#include "core/Animations.h"
#include "core/GameRoot.h"
#include "core/Materials.h"
#include "core/SoundPlayer.h"
#include "core/effects/BerserkEffect.h"
#include "core/effects/BurnEffect.h"
#include "core/effects/DamageCriticalEffect.h"
#include "core/effects/DamageEffect.h"
#include "core/effects/DamageHeroEffect.h"
#include "core/effects/DamagePoisonEffect.h"
#include "core/effects/DamageRecoverEffect.h"
#include "core/effects/DefenseUpEffect.h"
#include "core/effects/EffectSystem.h"
#include "core/effects/HealEffect.h"
#include "core/effects/PoisoningEffect.h"
#include "core/effects/PowerUpEffect.h"
#include "core/effects/StunEffect.h"
#include "data/player/TimeSystem.h"
#include "data/tables/Ability.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/system/Format.h"
#include "engine/system/Mathf.h"
#include "engine/system/Random.h"
#include "engine/system/Rng.h"
#include "engine/system/TimeSpan.h"
#include "engine/time/Time.h"
#include "ui/widgets/AutoReleaseReceiver.h"

namespace {

constexpr float kRepeatGap = 0.2f;
constexpr int kAttackQueryLimit = 200;
constexpr int kAuraQueryLimit = 99;
constexpr float kAuraTick = 0.5f;
constexpr float kAuraBuffSeconds = 1;
constexpr float kBerserkSeconds = 9999;
constexpr float kFlyOffDistance = 20;
constexpr float kFlash = 0.05f;
// The routines' allowance for the rounding of the game clock in a wait.
constexpr double kWaitSlack = 1e-6;
constexpr float kTextSeconds = 1;
constexpr int kEveryTarget = -999;

void PlaySound(const char* key) {
  if (auto* sound = Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::Instance())
    sound->PlaySound(key);
}

EffectSystem* Effects() {
  GameRoot* root = GameRoot::Instance();
  return root && root->Find<EffectSystem>() ? &root->EffectSystem() : nullptr;
}

std::int64_t Now() {
  return TimeSystem::GetCurTime().Ticks();
}

bool Closer(engine::Vector3 a, engine::Vector3 b, float limit) {
  return std::abs(a.x - b.x) < limit && std::abs(a.y - b.y) < limit;
}

UnitBase::UnitType Opposite(UnitBase::UnitType side) {
  return side == UnitBase::UnitType::Player ? UnitBase::UnitType::Monster : UnitBase::UnitType::Player;
}

template <class T>
void TakeOffFirst(std::vector<engine::Ref<Effect>>& list) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (!dynamic_cast<T*>(it->get())) continue;
    Effect* effect = it->get();
    list.erase(it);
    if (EffectSystem* effects = Effects()) effects->ReturnMultiEffect(effect);
    return;
  }
}

// A pooled effect that stays on the unit: kept in its list while it lives, sent back otherwise.
template <class T>
void PlayOnUnit(UnitBase& unit, engine::Transform* follow) {
  EffectSystem* effects = Effects();
  if (!effects) return;
  engine::Ref<UnitBase> self(&unit);
  effects->MultiPlay<T>((follow ? follow : &unit.transform())->position(),
                        [self](T* effect) {
                          if (!effect) return;
                          UnitBase* u = self.get();
                          if (u && !u->IsDeath()) {
                            u->effectList.emplace_back(effect);
                          } else if (EffectSystem* fx = Effects()) {
                            fx->ReturnMultiEffect(effect);
                          }
                        },
                        follow ? follow : &unit.transform());
}

// A damage or heal number at a point, gone after a second.
template <class T, class Fill>
void PlayText(engine::Vector3 at, Fill fill) {
  if (EffectSystem* effects = Effects())
    effects->MultiPlay<T>(at, [fill](T* text) {
      if (!text) return;
      fill(*text);
      text->SetAutoRemove(true, kTextSeconds);
    });
}

// The hit effects of blows, kept for the next blow instead of loaded and removed each time (a
// battle strikes dozens of times a second): a hit's end hides it and files it back here, and the
// next blow with its address shows it again. Hits of a scene that went are dropped as found.
class HitPool {
 public:
  static HitPool& Instance() {
    static HitPool pool;
    return pool;
  }
  engine::GameObject* Take(const std::string& address) {
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (!it->hit) {
        it = entries_.erase(it);
        continue;
      }
      if (it->free && it->address == address) {
        it->free = false;
        return it->hit.get();
      }
      ++it;
    }
    return nullptr;
  }
  // A new hit that releases itself: from now on its release comes here.
  void Add(engine::GameObject& hit, const std::string& address) {
    auto* release = hit.GetComponent<AutoReleaseReceiver>();
    if (!release) return;
    release->pool = &HitPool::Return;
    entries_.push_back({engine::Ref<engine::GameObject>(&hit), address, false});
  }
  // How many spares a blow that found none free loads besides its own: a quarter of the hits of
  // the address, none while spares are on their way (counted as coming from here on).
  int SparesFor(const std::string& address) {
    int size = 0;
    for (const Entry& e : entries_) size += e.hit && e.address == address;
    Coming& coming = ComingFor(address);
    // Spares whose loads went with their scene (or engine) never arrive: after two seconds of
    // frames they are no longer waited for.
    const int frame = engine::Time::frameCount();
    if (coming.count > 0 && (frame < coming.since || frame - coming.since > kSparesWait)) coming.count = 0;
    const int spares = coming.count > 0 ? 0 : size / 4;
    if (spares > 0) coming.since = frame;
    coming.count += spares;
    return spares;
  }
  // A spare arrived (none when its load failed): filed free and hidden.
  void SpareArrived(engine::GameObject* hit, const std::string& address) {
    Coming& coming = ComingFor(address);
    if (coming.count > 0) --coming.count;
    if (!hit) return;
    const std::size_t before = entries_.size();
    Add(*hit, address);
    if (entries_.size() > before)
      Return(*hit);
    else if (!engine::Assets::ReleaseInstance(hit))
      engine::Destroy(hit);  // a hit that cannot release itself is not kept
  }
  static void Return(engine::GameObject& hit) {
    for (Entry& e : Instance().entries_)
      if (e.hit.get() == &hit) {
        e.free = true;
        hit.SetActive(false);
        return;
      }
    if (!engine::Assets::ReleaseInstance(&hit)) engine::Destroy(&hit);
  }

 private:
  struct Entry {
    engine::Ref<engine::GameObject> hit;
    std::string address;
    bool free;
  };
  static constexpr int kSparesWait = 120;
  struct Coming {
    std::string address;
    int count;
    int since;  // the frame they were asked for
  };
  Coming& ComingFor(const std::string& address) {
    for (Coming& c : coming_)
      if (c.address == address) return c;
    coming_.push_back({address, 0, 0});
    return coming_.back();
  }
  std::vector<Entry> entries_;
  std::vector<Coming> coming_;
};

// An attack's candidates: one list for every unit, kept from attack to attack with room for what a
// query gives. It is read only before anything the attack does can start another attack.
std::vector<UnitBase*>& Candidates() {
  static std::vector<UnitBase*> list = [] {
    std::vector<UnitBase*> v;
    v.reserve(static_cast<std::size_t>(kAttackQueryLimit));
    return v;
  }();
  return list;
}

// The units a melee ability attack strikes, held while its blows land. A blow may start another
// attack (a death does much) before the loop is over: attacks nest, each depth with a list of its
// own, kept from attack to attack; deeper than the kept ones a list is made for the attack.
class StruckList {
  static constexpr int kKept = 4;
  std::vector<engine::Ref<UnitBase>> own_;  // deeper than the kept lists

 public:
  StruckList() : struck(depth_ < kKept ? Kept()[static_cast<std::size_t>(depth_)] : own_) { ++depth_; }
  ~StruckList() {
    struck.clear();
    --depth_;
  }
  StruckList(const StruckList&) = delete;
  StruckList& operator=(const StruckList&) = delete;
  std::vector<engine::Ref<UnitBase>>& struck;

 private:
  static std::array<std::vector<engine::Ref<UnitBase>>, kKept>& Kept() {
    static std::array<std::vector<engine::Ref<UnitBase>>, kKept> lists = [] {
      std::array<std::vector<engine::Ref<UnitBase>>, kKept> l;
      for (auto& v : l) v.reserve(static_cast<std::size_t>(kAttackQueryLimit));
      return l;
    }();
    return lists;
  }
  static inline int depth_ = 0;
};

// Puts a hit on the struck unit (for a blow without an ability, on the attacker's target as it is
// now) and plays the attacker's clip in it.
void ShowHit(engine::GameObject& hit, UnitBase* self, UnitBase* victim, bool atTarget,
             const std::string& motion) {
  UnitBase* on = victim;
  if (atTarget) on = self ? self->target.get() : nullptr;
  if (on) hit.transform().position((on->HitTF ? on->HitTF.get() : &on->transform())->position());
  hit.SetActive(true);
  auto* animator = hit.GetComponent<engine::anim::Animator>();
  const Kestovar::Animations* clips = Kestovar::Animations::Instance();
  if (animator && clips) clips->ChangeClip(motion, *animator, "Switch_Attack");
}

// The aura's query, kept between ticks so that a steady battle allocates nothing for it. Each
// buff it gives goes to a unit of the list, which no buff changes.
std::vector<UnitBase*>& AuraTargets() {
  static std::vector<UnitBase*> list = [] {
    std::vector<UnitBase*> v;
    v.reserve(kAuraQueryLimit);
    return v;
  }();
  return list;
}

struct SoundRange {
  int from, to;
  const char* key;
};

}  // namespace

// ---- The blow

const char* UnitBase::BigAttackSound(int unitIndex) {
  switch (unitIndex) {
    case 10101:
    case 10301:
    case 10401:
    case 10601:
    case 10701:
    case 10801:
      return "effect_vorel_battle_punch_1";
    case 10102:
      return "effect_vorel_battle_sword_1";
    case 10201:
    case 10501:
      return "effect_vorel_battle_bow_1";
    case 10202:
    case 10502:
      return "effect_vorel_battle_bow_2";
    case 10203:
      return "effect_vorel_battle_explosion_1";
    case 10302:
    case 10602:
      return "effect_vorel_battle_punch_2";
    case 10402:
      return "effect_vorel_battle_spear_1";
    case 10403:
      return "effect_vorel_battle_spear_2";
    case 10503:
      return "effect_vorel_battle_poison";
    case 10603:
      return "effct_vorel_battle_claw_1";
    case 10702:
      return "effect_vorel_battle_axe_1";
    case 10802:
      return "effect_vorel_battle_shield_1";
    case 10803:
      return "effect_vorel_battle_explosion_2";
    case 10901:
      return "effect_vorel_battle_music_1";
    case 10902:
      return "effect_vorel_battle_music_2";
    case 10903:
      return "effect_vorel_battle_music_3";
    default:
      break;
  }
  // The monster families by thousands; the round thousand itself is no monster and plays nothing.
  static const SoundRange ranges[] = {
      {18001, 18999, "effect_vorel_battle_punch_1"},     {28001, 28999, "effect_vorel_battle_punch_1"},
      {38001, 38999, "effect_vorel_battle_punch_1"},     {48001, 48999, "effect_vorel_battle_punch_1"},
      {58001, 58999, "effect_vorel_battle_punch_1"},     {19001, 19999, "effect_vorel_battle_thunder_1"},
      {29001, 29999, "effct_vorel_battle_claw_1"},       {49001, 49999, "effct_vorel_battle_claw_1"},
      {39001, 39999, "effect_vorel_battle_explosion_5"}, {59001, 59999, "effect_vorel_battle_explosion_3"}};
  for (const SoundRange& r : ranges)
    if (unitIndex >= r.from && unitIndex <= r.to) return r.key;
  return nullptr;
}

engine::Rng& UnitBase::ClassRandom() {
  static std::unique_ptr<engine::Rng> rng;
  if (!rng) rng = std::make_unique<engine::Rng>();
  return *rng;
}

void UnitBase::ReseedClassRandom() {
  ClassRandom() = engine::Rng();
}

void UnitBase::Attack() {
  // 1.
  InGameBattle* b = battle.get();
  if (b && !b->IsStartBattle) return;
  UnitBase* aim = target.get();
  if (!aim) return;
  if (!Closer(aim->transform().position(), transform().position(), 2 * range)) return;
  // 2.
  if (!skipCollision)
    PlaySound("effect_vorel_battle_basic_attack");
  else if (const char* key = BigAttackSound(UnitIndex))
    PlaySound(key);
  // 3.
  if (attackType == AttackType::Ranged) {
    if (!abilityTableData) {
      Shot(aim);
      return;
    }
    // The list is read only while the repeats are queued: nothing attacks meanwhile.
    std::vector<UnitBase*>& candidates = Candidates();
    AbilityCandidates(candidates);
    const int count = std::min<int>(AbilityTargetCount(), static_cast<int>(candidates.size()));
    const int repeats = BerserkRepeats();
    for (int i = 0; i < count; ++i)
      for (int k = 0; k < repeats; ++k)
        RepeatStrike(candidates[static_cast<std::size_t>(i)], k * kRepeatGap, true);
    return;
  }
  // 4.
  if (!abilityTableData) {
    aim->ReceiveDamage(this, SendDamage(), AbilityType::None);
    PlayHitEffect(nullptr, true);
    return;
  }
  // 5.
  // A blow can fell its victim and with it start what a death starts: should that make a unit
  // attack before the loop is over, the inner attack takes the list of the next depth.
  StruckList list;
  std::vector<engine::Ref<UnitBase>>& struck = list.struck;
  std::vector<UnitBase*>& candidates = Candidates();
  AbilityCandidates(candidates);
  struck.assign(candidates.begin(), candidates.end());
  const int count = std::min<int>(AbilityTargetCount(), static_cast<int>(struck.size()));
  int repeats = 1;
  for (int i = 0; i < count; ++i) {
    UnitBase* c = struck[static_cast<std::size_t>(i)].get();
    if (!c) continue;
    // 5.1 The berserk repeats, once set, hold for the following candidates too.
    if (!(abilityTableData->immune() == 1 && c->skipCollision)) {
      if (abilityType == AbilityType::Berserk) {
        if (IsBuff(AddStatType::berserk)) repeats = BerserkRepeats();
      } else {
        ApplyAbility(*c, false);
      }
    }
    // 5.2
    PlayHitEffect(c, false);
    // 5.3
    for (int k = 0; k < repeats; ++k) {
      if (k == 0)
        c->ReceiveDamage(this, SendDamage(), AbilityType::None);
      else
        RepeatStrike(c, k * kRepeatGap, false);
    }
  }
}

void UnitBase::RepeatStrike(UnitBase* struck, float delay, bool ranged) {
  PendingStrike strike;
  strike.struck = struck;
  strike.frame = engine::Time::frameCount();
  strike.since = engine::Time::time();
  strike.delay = delay;
  strike.ranged = ranged;
  strikes_.push_back(std::move(strike));
}

void UnitBase::StepStrikes() {
  if (strikes_.empty() || markedForDestroy()) return;
  const int frame = engine::Time::frameCount();
  const double now = engine::Time::time();
  // In the order they were asked for; those a strike asks for meanwhile wait for a later frame.
  const std::size_t n = strikes_.size();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < n; ++i) {
    PendingStrike& s = strikes_[i];
    if (frame <= s.frame || now - s.since + kWaitSlack < static_cast<double>(s.delay)) {
      if (kept != i) strikes_[kept] = std::move(s);
      ++kept;
      continue;
    }
    UnitBase* victim = s.struck.get();
    const bool ranged = s.ranged;
    s.struck = nullptr;
    if (!victim) continue;
    if (ranged)
      Shot(victim);
    else
      victim->ReceiveDamage(this, SendDamage(), AbilityType::None);
    // The strike may have hidden or destroyed this unit, and its repeats with it.
    if (!gameObject().activeInHierarchy() || markedForDestroy()) {
      strikes_.clear();
      return;
    }
  }
  for (std::size_t i = n; i < strikes_.size(); ++i) strikes_[kept++] = std::move(strikes_[i]);
  strikes_.resize(kept);
}

int UnitBase::BerserkRepeats() const {
  if (abilityType != AbilityType::Berserk || !abilityTableData || !IsBuff(AddStatType::berserk)) return 1;
  return engine::RoundHalfEvenToInt(abilityTableData->value_2() * 0.001);
}

int UnitBase::AbilityTargetCount() const {
  if (!abilityTableData) return 0;
  if (abilityTableData->target_value() == kEveryTarget) return kAttackQueryLimit;
  const int n = engine::RoundHalfEvenToInt(target_cnt_add) + abilityTableData->target_value();
  return n > 0 ? n : 0;
}

void UnitBase::AbilityCandidates(std::vector<UnitBase*>& out) {
  out.clear();
  InGameBattle* b = battle.get();
  if (!b || !abilityTableData) return;
  // 3.1
  UnitBase* aim = target.get();
  engine::Vector3 centre = aim ? aim->transform().position() : transform().position();
  if (abilityType == AbilityType::BackLineFirst)
    if (UnitBase* far = b->GetFarTargetUnit(uType, transform().position()))
      centre = far->transform().position();
  // 3.2
  if (!b->GetPropertyTargetUnit(uType, centre, atk_range_add + abilityTableData->range(), kAttackQueryLimit,
                                abilityTargetTypes, out))
    return;
  // 3.3
  switch (static_cast<AbilityAttackType>(abilityTableData->attack_type())) {
    case AbilityAttackType::Random: {
      engine::Rng& rng = ClassRandom();
      for (std::size_t i = out.size(); i >= 2; --i)
        std::swap(out[static_cast<std::size_t>(rng.Next(static_cast<int>(i)))], out[i - 1]);
      break;
    }
    case AbilityAttackType::HpFirst:
      std::sort(out.begin(), out.end(), [](UnitBase* a, UnitBase* c) { return a->maxHp() > c->maxHp(); });
      break;
    default:
      break;
  }
}

void UnitBase::PlayHitEffect(UnitBase* struck, bool atTarget) {
  if (effectPath.empty()) return;
  if (engine::GameObject* free = HitPool::Instance().Take(effectPath)) {
    ShowHit(*free, this, struck, atTarget, effectMotionName);
    return;
  }
  // A pool that ran dry grows by spares too, so that a battle soon stops loading hits.
  for (int i = HitPool::Instance().SparesFor(effectPath); i > 0; --i)
    engine::Assets::InstantiateAsync(effectPath)
        .Completed([address = effectPath](engine::AsyncHandle<engine::Ref<engine::GameObject>> done) {
          HitPool::Instance().SpareArrived(done.Result().get(), address);
        });
  engine::Ref<UnitBase> self(this);
  engine::Ref<UnitBase> victim(struck);
  const std::string motion = effectMotionName;
  const std::string address = effectPath;
  engine::Assets::InstantiateAsync(effectPath)
      .Completed([self, victim, atTarget, motion,
                  address](engine::AsyncHandle<engine::Ref<engine::GameObject>> done) {
        engine::GameObject* hit = done.Result().get();
        if (!hit) return;
        HitPool::Instance().Add(*hit, address);
        ShowHit(*hit, self.get(), victim.get(), atTarget, motion);
      });
}

namespace {

// The rest of a ranged blow, 0.1 s after the arrival: the ability, while the battle runs.
void AfterShot(UnitBase& from, UnitBase& to) {
  if (!from.abilityTableData) return;
  InGameBattle* b = from.battle.get();
  if (!b || !b->IsStartBattle) return;
  if (from.abilityTableData->immune() == 1 && to.skipCollision) return;
  from.ApplyAbility(to, true);
}

}  // namespace

void UnitBase::Shot(UnitBase* aim) {
  if (!aim) return;
  EffectSystem* effects = Effects();
  if (!effects) return;
  const engine::Vector3 start = (EffectTF ? EffectTF.get() : &transform())->position();
  const engine::Vector3 end = (aim->HitTF ? aim->HitTF.get() : &aim->transform())->position();
  // One description for every shot, refilled each time: its addresses keep their storage, and a
  // free projectile copies it into its own as it is.
  static Projectile::Info info;
  info.from = this;
  info.target = aim;
  info.type = static_cast<Projectile::MoveType>(ProjectileType);
  info.curvePos = {};
  info.startPos = {start.x, start.y};
  info.targetPos = {end.x, end.y};
  info.duration = projectile_time;
  info.damage = SendDamage();
  info.objPath = effectProjectilePath;
  info.changeAniPath = effectProjectileMotionName;
  info.hitObjPath = effectProjectileHitPath;
  info.hitChangeAniPath = effectProjectileHitMotionName;
  info.startDelay = startDelay;
  info.startHitEffectPath = startEffectPath;
  info.startHitEffectAniPath = startEffectAniPath;
  if (Projectile* p = effects->PlayFree<Projectile>(start)) {
    p->Set(info, curve, curveAngle, &AfterShot);
  } else {
    // A new projectile is loaded: the shot waits for it in a copy.
    effects->MultiPlay<Projectile>(start, [shot = info, path = curve, turn = curveAngle](Projectile* p) {
      if (p) p->Set(shot, path, turn, &AfterShot);
    });
  }
  info.from = nullptr;
  info.target = nullptr;
}

float UnitBase::SendDamage() {
  if (instant_death_add > 0 && instant_death_add > static_cast<float>(engine::Random::Range(0, 1000)))
    return instant_death_damage;
  return atk * GetBuffStat(AddStatType::atk);
}

void UnitBase::ApplyAbility(UnitBase& struck, bool projectile) {
  if (!abilityTableData) return;
  const double u = abilityTableData->value_1() + static_cast<double>(ability_value_add);
  const int v2 = abilityTableData->value_2();
  const engine::Vector3 here = transform().position();
  switch (abilityType) {
    case AbilityType::DecreaseHp:
    case AbilityType::Burn: {
      BuffInfo dot;
      dot.hostIdx = UniqueIdx;
      dot.type = AddStatType::decrease_hp;
      dot.value = static_cast<float>(u * SendDamage() * 0.00001);
      dot.duration = static_cast<float>(v2 * 0.001);
      dot.AType = abilityType;
      dot.startTime = Now();
      dot.useTickCnt = 0;
      // A melee blow allows value_2 ticks, a projectile value_2 thousandths: the duration bounds both.
      dot.tickCnt = projectile ? engine::RoundHalfEvenToInt(v2 * 0.001) : v2;
      const bool fresh = struck.AddBuff(dot);
      // A poison takes one cloud off as it ends: a blow that only restarts the poison adds none.
      const bool burn = abilityType == AbilityType::Burn;
      struck.SetTint(burn ? Tint::Burn : Tint::Poisoning, burn || fresh);
      break;
    }
    case AbilityType::Stun:
      struck.SetAbnormalState(UnitState::Stun, static_cast<float>(u * 0.001), here, {});
      break;
    case AbilityType::KnockBack:
      struck.SetAbnormalState(UnitState::KnockBack, static_cast<float>(u * 0.001), here,
                              {static_cast<float>(v2 * 0.001)});
      break;
    case AbilityType::Airborne:
      struck.SetAbnormalState(UnitState::Airborne, static_cast<float>(u * 0.001), here, {});
      break;
    case AbilityType::Vampire:
      Heal(engine::RoundHalfEvenToInt(u * 0.00001 * maxHp()), false);
      break;
    case AbilityType::Petrification:
      struck.SetAbnormalState(UnitState::Petrification, static_cast<float>(u * 0.001), here, {});
      break;
    case AbilityType::Ice:
      struck.SetAbnormalState(UnitState::Ice, static_cast<float>(u * 0.001), here, {});
      break;
    default:
      break;
  }
}

// ---- Taking damage

void UnitBase::ReceiveDamage(UnitBase* fromUnit, float damage, AbilityType fromAbility) {
  // 1.
  if (uState == UnitState::Death || hp() <= 0 || immune || markedForDestroy()) return;
  // The killing roll is told by the value the blow came with: no reduction turns it into a hit.
  const bool instantDeath = damage == instant_death_damage;
  // 2.
  if (skipCollision) {
    if (damageDebuff > 0) {
      damageDebuff = std::min(damageDebuff, 1.0f);
      damage = damage - (damageDebuff + damageDebuffAdd) * damage;
      damageContinuityDeltaTime = 0;
    } else {
      damageDeltaTime = 0;
      damageContinuityDeltaTime = 0;
      if (damageDebuffAdd > 0) damage = damage - damageDebuffAdd * damage;
    }
    damageDebuff += damage_decre;
  }
  // 3.
  if (instantDeath) damage = 2 * _maxHp;
  // 4.
  if (damage <= 0 && !instantDeath) return;
  // 5. Instant death empties the hit points whatever the multiplier.
  if (instantDeath)
    _hp = 0;
  else
    _hp -= damage / GetBuffStat(AddStatType::hp);
  if (InGameUnitHpUI* bar = hpUI.get()) bar->SetHp(engine::TruncToInt(hp()), engine::TruncToInt(maxHp()));
  // 6.
  if (abilityType == AbilityType::Berserk && abilityTableData && !IsBuff(AddStatType::berserk) &&
      maxHp() > 0) {
    const double u = abilityTableData->value_1() + static_cast<double>(ability_value_add);
    if (hp() * 100.0 / maxHp() <= u * 0.001) {
      BuffInfo rage;
      rage.hostIdx = UniqueIdx;
      rage.type = AddStatType::berserk;
      rage.AType = AbilityType::Berserk;
      rage.startTime = Now();
      rage.duration = kBerserkSeconds;
      rage.value = static_cast<float>(abilityTableData->value_2() * 0.001);
      buffInfo.push_back(rage);
      PlayOnUnit<BerserkEffect>(*this, &transform());
    }
  }
  // 7.
  if (InGameBattle* b = battle.get()) {
    if (uType == UnitType::Monster)
      b->UpdateMonsterHp();
    else
      b->UpdatePlayerHp();
  }
  // 8.
  // The number travels as a number: the text is made where it is shown.
  const long long shown = engine::RoundHalfEvenToLong(damage);
  const engine::Vector3 here = transform().position();
  auto white = [shown](DamageEffect& t) { t.SetText(std::to_string(shown), "Default_White"); };
  if (fromAbility == AbilityType::Burn || fromAbility == AbilityType::DecreaseHp) {
    PlayText<DamagePoisonEffect>(here, white);
  } else if (!fromUnit || !fromUnit->skipCollision) {
    PlayText<DamageEffect>(here, white);
  } else if (fromUnit->AAType() == AbilityAttackType::HpFirst) {
    PlayText<DamageCriticalEffect>(here, white);
  } else {
    const auto size = DamageHeroEffect::GetTextType(damage, _maxHp);
    PlayText<DamageHeroEffect>(here, [shown, size](DamageHeroEffect& t) {
      t.SetText(size, std::to_string(shown), "Default_White");
    });
  }
  // 9.
  if (!IsHitFlashRunning() && !debuff) SetTint(Tint::Hit);
  // 10.
  if (hp() > 0) return;
  if (fromUnit && fromUnit->skipCollision && !skipCollision) {
    deltaTime = 0;
    DeathStartPos = here;
    DeathDirVec = (here - fromUnit->transform().position()).normalized();
    DeathTargetPos = here + DeathDirVec * kFlyOffDistance;
    outDeath = !IsNormalDeath;
  } else {
    outDeath = false;
  }
  ChangeState(UnitState::Death);
}

void UnitBase::UpdateDamageDecrease(float frameTime) {
  if (damageDebuff <= 0) return;
  // The window lasts at most its maintain time from its first hit, and its cool time from its last.
  if (damageDeltaTime >= damage_decre_maintain_time || damageContinuityDeltaTime >= damage_decre_cooltime)
    damageDebuff = 0;
  damageDeltaTime += frameTime;
  damageContinuityDeltaTime += frameTime;
}

// ---- Buffs

bool UnitBase::AddBuff(const BuffInfo& buff) {
  for (BuffInfo& held : buffInfo) {
    if (held.hostIdx != buff.hostIdx) continue;
    held.startTime = buff.startTime;
    held.useTickCnt = 0;
    return false;
  }
  buffInfo.push_back(buff);
  engine::Transform* at = HpUITF ? HpUITF.get() : &transform();
  if (buff.type == AddStatType::atk)
    PlayOnUnit<PowerUpEffect>(*this, at);
  else if (buff.type == AddStatType::hp)
    PlayOnUnit<DefenseUpEffect>(*this, at);
  return true;
}

void UnitBase::UpdateAura(std::int64_t now) {
  const float frameTime = engine::Time::deltaTime();
  if (!abilityTableData || (abilityType != AbilityType::BuffAtk && abilityType != AbilityType::BuffHp))
    return;
  if (buffdeltaTime >= kAuraTick) {
    InGameBattle* b = battle.get();
    // The query searches the side opposite the one it is given: asked for the other side, it
    // finds this unit's own.
    std::vector<UnitBase*>& friends = AuraTargets();
    friends.clear();
    if (b && b->GetPropertyTargetUnit(Opposite(uType), transform().position(), abilityTableData->range(),
                                      kAuraQueryLimit, abilityTargetTypes, friends)) {
      const double u = abilityTableData->value_1() + static_cast<double>(ability_value_add);
      BuffInfo aura;
      aura.hostIdx = UniqueIdx;
      aura.type = abilityType == AbilityType::BuffAtk ? AddStatType::atk : AddStatType::hp;
      aura.AType = abilityType;
      aura.duration = kAuraBuffSeconds;
      aura.startTime = now;
      aura.value = static_cast<float>(u * 0.001);
      for (UnitBase* unit : friends)
        if (unit && unit->UnitIndex != UnitIndex) unit->AddBuff(aura);
    }
    buffdeltaTime = 0;
  }
  buffdeltaTime += frameTime;
}

void UnitBase::UpdateBuff(std::int64_t now) {
  for (int i = static_cast<int>(buffInfo.size()) - 1; i >= 0; --i) {
    // 2. A tick may have killed the unit, which empties the list.
    if (buffInfo.empty()) break;
    if (i >= static_cast<int>(buffInfo.size())) continue;
    const double elapsed = static_cast<double>(now - buffInfo[static_cast<std::size_t>(i)].startTime) /
                           engine::TimeSpan::TicksPerSecond;
    // 1.
    {
      BuffInfo& b = buffInfo[static_cast<std::size_t>(i)];
      if (b.tickCnt > 0 && b.useTickCnt < b.tickCnt) {
        debuff = true;
        const int whole = static_cast<int>(std::floor(elapsed));
        if (whole > b.useTickCnt) {
          b.useTickCnt = whole;
          const float value = b.value;
          const AbilityType kind = b.AType;
          ReceiveDamage(nullptr, value, kind);
        }
      }
    }
    if (buffInfo.empty()) break;
    // 3.
    const BuffInfo b = buffInfo[static_cast<std::size_t>(i)];
    if (elapsed < b.duration) continue;
    buffInfo.erase(buffInfo.begin() + i);
    switch (b.type) {
      case AddStatType::atk:
        TakeOffFirst<PowerUpEffect>(effectList);
        break;
      case AddStatType::hp:
        TakeOffFirst<DefenseUpEffect>(effectList);
        break;
      case AddStatType::decrease_hp:
        // A burn's flames stay until the unit dies; its tint goes with the flash.
        TakeOffFirst<PoisoningEffect>(effectList);
        StartHitFlash();
        debuff = false;
        break;
      case AddStatType::berserk:
        break;
    }
  }
}

// ---- Status effects and tints

void UnitBase::SetAbnormalState(UnitState state, float duration, engine::Vector3 casterPos,
                                const std::vector<float>& args) {
  // 1.
  if (uState == UnitState::Death || hp() <= 0) return;
  // 2.
  if (abilityTableData) bReservationAni = false;
  reservePending_ = false;
  // 3.
  abnormalDeltatime = 0;
  uState = state;
  abnormalDuration = duration;
  if (engine::anim::Animator* animator = GetAnim()) animator->Play("Abnormal");
  // 4.
  const engine::Vector3 here = transform().position();
  abnormalPos = here;
  switch (state) {
    case UnitState::Airborne:
      abnormalPos = {here.x, here.y + 1, 0};
      break;
    case UnitState::KnockBack: {
      engine::Vector3 push = (here - casterPos).normalized();
      if (!args.empty()) push = push * args.front();
      abnormalPos = here + push;
      break;
    }
    case UnitState::Stun:
      if (EffectSystem* effects = Effects()) {
        engine::Ref<UnitBase> self(this);
        effects->MultiPlay<StunEffect>(here, [self, duration](StunEffect* stars) {
          if (!stars) return;
          UnitBase* u = self.get();
          if (!u || u->IsDeath()) {
            if (EffectSystem* fx = Effects()) fx->ReturnMultiEffect(stars);
            return;
          }
          stars->deltaTime = 0;
          stars->SetAutoRemove(true, duration);
          engine::Transform& t = stars->transform();
          if (t.childCount() > 0) {
            engine::Transform* child = t.GetChild(0);
            const float top = (u->HpUITF ? u->HpUITF.get() : &u->transform())->position().y;
            const engine::Vector3 p = child->position();
            child->position({p.x, top, p.z});
          }
        });
      }
      break;
    case UnitState::Petrification:
      SetTint(Tint::GrayScale);
      break;
    case UnitState::Ice:
      SetTint(Tint::Ice);
      break;
    default:
      break;
  }
  // 5.
  abnormalStartPos = here;
}

void UnitBase::SetTint(Tint tint, bool playEffect) {
  if (IsDeath() || !gameObject().activeInHierarchy()) return;
  const char* key = "hitMaterial";
  switch (tint) {
    case Tint::Hit:
      key = "hitMaterial";
      break;
    case Tint::GrayScale:
      key = "GrayScaleFacility";
      break;
    case Tint::Ice:
      key = "Ice";
      break;
    case Tint::Poisoning:
      key = "Poisoning";
      break;
    case Tint::Burn:
      key = "Burn";
      break;
  }
  const Kestovar::Materials* materials = Kestovar::Materials::Instance();
  if (auto material = materials ? materials->GetMaterial(key) : nullptr)
    for (auto& [renderer, own] : cachedSpList)
      if (renderer) renderer->sharedMaterial(material);
  switch (tint) {
    case Tint::Hit:
      StartHitFlash();
      break;
    case Tint::Ice:
      Shake();
      break;
    case Tint::Poisoning:
      if (playEffect) PlayOnUnit<PoisoningEffect>(*this, &transform());
      break;
    case Tint::Burn:
      if (playEffect) PlayOnUnit<BurnEffect>(*this, &transform());
      break;
    default:
      break;
  }
}

void UnitBase::RestoreMaterialsLater() {
  StartHitFlash();
}

void UnitBase::StartHitFlash() {
  hitFlashStep_ = HitFlashStep::Restore;
  hitFlashFrame_ = engine::Time::frameCount();
  hitFlashSince_ = engine::Time::time();
}

void UnitBase::StepHitFlash() {
  if (hitFlashStep_ == HitFlashStep::None) return;
  // Due as a routine's wait for kFlash seconds of the game clock: never in the frame it began.
  if (engine::Time::frameCount() <= hitFlashFrame_ ||
      engine::Time::time() - hitFlashSince_ + kWaitSlack < kFlash)
    return;
  if (hitFlashStep_ == HitFlashStep::End) {
    hitFlashStep_ = HitFlashStep::None;
    return;
  }
  RestoreMaterials();
  hitFlashStep_ = HitFlashStep::End;
  hitFlashFrame_ = engine::Time::frameCount();
  hitFlashSince_ = engine::Time::time();
}

void UnitBase::OnDisable() {
  if (!gameObject().activeInHierarchy()) {
    hitFlashStep_ = HitFlashStep::None;
    strikes_.clear();
  }
}

void UnitBase::RestoreMaterials() {
  for (auto& [renderer, own] : cachedSpList)
    if (renderer) renderer->sharedMaterial(own);
}

// ---- Heals

void UnitBase::Heal(int value, bool revival) {
  long long shown = value;
  if (!revival) {
    const double cur = hp();
    const double top = maxHp();
    double next = cur + value;
    if (next > top) {
      next = top;
      shown = engine::RoundHalfEvenToLong(top - cur);
    }
    const float mult = GetBuffStat(AddStatType::hp);
    _hp = static_cast<float>(next / mult);
  }
  const engine::Vector3 here = transform().position();
  PlayText<DamageRecoverEffect>(
      here, [shown](DamageEffect& t) { t.SetText(engine::Format("+{0}", shown), "Default_Green"); });
  if (EffectSystem* effects = Effects()) {
    const bool big = skipCollision;
    effects->MultiPlay<HealEffect>(
        here,
        [big](HealEffect* glow) {
          if (!glow) return;
          glow->transform().localScale(big ? engine::Vector3{2, 2, 1} : engine::Vector3{1, 1, 1});
          glow->deltaTime = 0;
          glow->SetAutoRemove(true, kTextSeconds);
        },
        &transform());
  }
}
