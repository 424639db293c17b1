#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/rx/Disposable.h"
#include "engine/system/Vector2.h"
#include "engine/system/Vector3.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class AssetCatalog;
class Rng;
class CircleCollider2D;
class Material;
class SpriteRenderer;
namespace anim {
class Animator;
struct StateInfo;
}  // namespace anim
using anim::StateInfo;
}  // namespace engine
namespace Kestovar {
class AbilityData;
}
class Effect;
class InGameBattle;
class ItemData;
class InGameUnitHpUI;

// One fighter of the automatic battle: a model with an animator, a circle collider and its pictures,
// that runs at the nearest enemy, strikes on the beat of its attack clip, takes damage and dies. The
// village shows the same models on its walkers and footholds and only asks them for their animator
// and collider.
class UnitBase : public engine::Component {
 public:
  enum class UnitType { Player = 0, Monster = 1 };
  enum class UnitPropertyType { Hero = 0, Melee = 1, Range = 2, Tanker = 3, MiddleBoss = 4, Boss = 5 };
  enum class AttackType { Melee = 0, Ranged = 1 };
  enum class UnitState {
    Wait = 0,
    Idle = 1,
    Run = 2,
    Attack = 3,
    Death = 4,
    StartRun = 5,
    Airborne = 6,
    KnockBack = 7,
    Stun = 8,
    Petrification = 9,
    Ice = 10,
    Appear = 11
  };
  enum class AbilityType {
    None = 0,
    DecreaseHp = 1,
    Stun = 2,
    KnockBack = 3,
    Airborne = 4,
    Vampire = 5,
    Berserk = 6,
    HpFirst = 7,
    Petrification = 8,
    BackLineFirst = 9,
    Ice = 10,
    Burn = 11,
    BuffAtk = 101,
    BuffHp = 102
  };
  enum class AbilityAttackType { None = 0, Normal = 1, HpFirst = 2, Random = 3 };
  enum class AddStatType { atk = 0, hp = 1, decrease_hp = 2, berserk = 3 };

  // One buff or damage-over-time on a unit; a unit holds at most one per hostIdx.
  struct BuffInfo {
    int hostIdx = 0;
    AddStatType type = AddStatType::atk;
    float value = 0;
    float duration = 0;
    std::int64_t startTime = 0;
    int tickCnt = 0;
    int useTickCnt = 0;
    AbilityType AType = AbilityType::None;
  };

  // The animator state names, one per state, as the models' controllers have them.
  static const char* StateName(UnitState state);

  // ---- Template data
  engine::Ref<engine::Transform> EffectTF;
  engine::Ref<engine::Transform> HitTF;
  engine::Ref<engine::Transform> HpUITF;
  engine::Ref<engine::Transform> CenterTF;
  engine::Ref<engine::anim::Animator> ani;

  float atk = 5;
  float atk_speed = 1000;
  float range = 1;
  float move_speed = 0.05f;
  float _hp = 0;
  float projectile_time = 0.5f;
  // The path of this unit's projectiles: 0 straight, 1 along the curve (the projectile's own kinds).
  int ProjectileType = 1;
  float curveAngle = 0;
  // Maps a projectile's share of its flight time to its share of the path.
  engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  float _maxHp = 0;
  float scale = 1;

  int UnitIndex = -1;
  int UniqueIdx = -1;
  engine::Ref<UnitBase> target;
  UnitType uType = UnitType::Player;
  bool skipCollision = false;
  std::vector<std::function<void()>> OnDeath;
  UnitPropertyType UPType = UnitPropertyType::Hero;
  engine::Ref<InGameBattle> battle;
  UnitState uState = UnitState::Idle;
  std::string startEffectPath, startEffectAniPath;
  float startDelay = 0;
  float abnormalDuration = 0, abnormalDeltatime = 0;
  engine::Vector3 abnormalPos, abnormalStartPos;
  engine::Ref<InGameUnitHpUI> hpUI;
  AttackType attackType = AttackType::Melee;
  std::unordered_map<engine::SpriteRenderer*, std::shared_ptr<engine::Material>> cachedSpList;
  std::string effectProjectilePath, effectProjectileMotionName, effectProjectileHitPath,
      effectProjectileHitMotionName;
  std::string effectPath, effectMotionName;
  engine::Vector3 InitPos, InitTargetPos;
  float deltaTime = 0;
  engine::Ref<engine::CircleCollider2D> area;
  bool bReservationAni = false;
  engine::rx::Disposable aniDisposable;
  bool bigHp = false;
  engine::Vector3 DeathTargetPos, DeathStartPos, DeathDirVec;
  engine::Vector3 revivalPos;
  bool outDeath = false;
  bool IsNormalDeath = false;
  int collisionHashCode = -1;
  std::shared_ptr<const Kestovar::AbilityData> abilityTableData;
  AbilityType abilityType = AbilityType::None;
  std::vector<UnitPropertyType> abilityTargetTypes;
  std::vector<BuffInfo> buffInfo;
  float buffdeltaTime = 0;
  std::vector<engine::Ref<::Effect>> effectList;
  engine::Ref<engine::GameObject> RangeEffect;
  bool debuff = false;
  float target_cnt_add = 0;
  float atk_range_add = 0;
  float immune_add = 0;
  static constexpr float instant_death_damage = -999999;
  float instant_death_add = 0;
  float ability_value_add = 0;
  float damageDebuffAdd = 0;
  float damage_decre = 0, damage_decre_cooltime = 0, damage_decre_maintain_time = 0;
  float damageDebuff = 0;
  float damageDeltaTime = 0, damageContinuityDeltaTime = 0;
  engine::Vector2 topVector, bottomVector, leftVector, rightVector;
  engine::Vector2 point1{-7.5f, -27}, point2{-7.5f, -44}, point3{7, -35}, point4{7, -51};
  bool checkOutLineColl = false;
  bool outlineColl = false;
  float outCollDeltaTime = 0;
  float immuneTime = 1, immuneDeltaTime = 1;
  bool immune = false;
  std::vector<int> potionHpValue;
  std::vector<std::shared_ptr<ItemData>> potionData;

  // ---- Hit points: the base values times the hp buffs.
  float hp() const;
  void hp(float value);
  float maxHp() const;
  float GetMaxHP() const { return maxHp(); }
  bool IsDeath() const;
  bool IsRun() const { return uState == UnitState::Run; }
  bool IsAbnormal() const;
  AbilityAttackType AAType() const;

  // ---- Set-up, in the order of a unit's life
  void SetStat(float range, float hp, float maxHp, float atk, float move_speed, float scale);
  virtual void Init(int unitIdx, UnitType type, InGameBattle* battle, AttackType attackType);
  void ChangeAttackMotion(const std::string& motionName);
  virtual void SetHiddenEffect() {}
  virtual void StartBattle();
  void SetInitPos(engine::Vector3 position);
  void SetBoundsPos(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3, engine::Vector2 p4);

  // ---- During the battle
  void ChangeState(UnitState state, bool immediately = false);
  void PlayAni(const std::string& name, bool force);
  // Finds the nearest living enemy (the nearest, else the farthest living of the five nearest) and
  // picks Idle, Run or Attack; the target's death makes the unit search again.
  void SearchUnit(bool revival, bool immediately);
  // The target stands closer than the attack range (in the plane).
  bool IsInRange(const UnitBase& other) const;
  // One blow on the beat of the attack clip: the sound, then a shot, a strike or the ability's
  // targets.
  virtual void Attack();
  virtual void ValidatePotion() {}
  float GetBuffStat(AddStatType stat) const;
  bool IsBuff(AddStatType stat) const;
  // The hit points lost: the whole maximum when dead. 64 bits, saturating: a maximum beyond the
  // range of an int must not come back negative.
  std::int64_t GetDeductionHP() const;
  void SetPotionHp(float value) { _hp = value; }
  static bool IsExistPosition(engine::Vector2 standard, engine::Vector2 point, bool rightIn);

  // ---- At the end or on continue
  void PlayAniVictory();
  void Revival(engine::Vector3 position);
  void RevivalCash();
  void Clear() { uState = UnitState::Wait; }

  // ---- Combat
  enum class Tint { Hit, GrayScale, Ice, Poisoning, Burn };
  // A projectile at the target's hit point; its arrival deals the damage, its end the ability.
  void Shot(UnitBase* target);
  // The damage of one blow at this moment: instant death by chance, else atk with its buffs.
  float SendDamage();
  void ReceiveDamage(UnitBase* fromUnit, float damage, AbilityType fromAbility);
  // One buff per hostIdx: a second from the same host only restarts the first. True when the buff
  // is new.
  bool AddBuff(const BuffInfo& buff);
  void SetAbnormalState(UnitState state, float duration, engine::Vector3 casterPos,
                        const std::vector<float>& args);
  void Heal(int value, bool revival);
  // The tint's material and, unless `playEffect` is false, its effect on the unit.
  void SetTint(Tint tint, bool playEffect = true);
  // Pieces of the per-frame step: the reduction window's timers, the aura tick of a unit whose
  // ability buffs its neighbours, and the buffs with their damage over time (from the last to the
  // first). nowTicks is the game clock, read once by the step.
  void UpdateDamageDecrease(float dt);
  void UpdateAura(std::int64_t nowTicks);
  void UpdateBuff(std::int64_t nowTicks);
  // The ability's effect on one struck target; a projectile's damage over time counts its
  // ticks in seconds.
  void ApplyAbility(UnitBase& struck, bool projectile);
  // The sound of a big unit's blow by its design index; empty for none.
  static const char* BigAttackSound(int unitIndex);
  // The generator of the target shuffle; Reseed draws a new seed from the global Random so a
  // seeded run gives the same order.
  static engine::Rng& ClassRandom();
  static void ReseedClassRandom();

  // Hooks of the animation-event receivers; nothing to do on a plain unit.
  virtual void Effect() {}
  virtual void EndEffect() {}

  // The unit's animator, looked up on the model (itself first, then its children) on first use.
  engine::anim::Animator* GetAnim();
  // The unit's circular collider, looked up the same way.
  engine::CircleCollider2D* GetCollider();
  void Shake();

  // The generic battle model: the unit component T on the root, the animator states of a fighter,
  // the attack receiver, a circle collider, the body picture and the four anchors.
  struct ModelSpec {
    std::string bodySprite;
    bool monster = false;
    bool ranged = false;
  };
  static void BuildModel(engine::GameObject& root, const ModelSpec& spec);
  // Every model address the tables name: the unit lines, the heroes and the monsters.
  static void RegisterModels(engine::AssetCatalog& catalog);
  // The addresses RegisterModels registers.
  static std::vector<std::string> ModelAddresses();

  void Awake() override;
  void OnDestroy() override;
  // The per-frame step of a running battle: immunity, status motion, separation, entry run,
  // periodic search and walking.
  void Update() override;
  // Keeps the unit inside the battle area, after every position of the frame was set.
  void LateUpdate() override;
  // Hiding the unit ends its hit flash where it stands, as it would end a routine.
  void OnDisable() override;
  // From a hit until 0.05 s after the own materials came back (no new hit tint meanwhile).
  bool IsHitFlashRunning() const { return hitFlashStep_ != HitFlashStep::None; }

 protected:
  // The own materials back a moment after a status effect ends (the hit flash's end).
  void RestoreMaterialsLater();

  void UpdateAbnormal(float dt);
  void EndAbnormal();
  void UpdateFighting(float dt);
  void UpdateOutDeath(float dt);

  // Gives a big bar to the unit once it arrives, unless the unit died or went meanwhile.
  void RequestBigBar(bool checkAlive);
  void ReleaseBar();
  void ReturnEffects();
  engine::Routine DeathRoutine();
  void ReserveAnimation(const char* name, bool force);
  void OnAnimatorUpdated(const engine::StateInfo& info);
  void ListenToAnimator();
  // Gives the renderers their own materials back 0.05 s on; the flash ends 0.05 s after that. A
  // timer of the unit's own, stepped at the start of its LateUpdate (a routine per blow would
  // allocate): each step waits from the frame it began, as a wait of a routine does.
  void StartHitFlash();
  void StepHitFlash();
  void RestoreMaterials();
  // The ordered candidates of an ability attack (into `out`) and how many of them are struck.
  void AbilityCandidates(std::vector<UnitBase*>& out);
  int AbilityTargetCount() const;
  int BerserkRepeats() const;
  void PlayHitEffect(UnitBase* struck, bool atTarget);
  // A repeat of a blow `delay` seconds on (none: the next frame), at `struck` unless it is gone by
  // then: a shot for a ranged unit, else the damage.
  void RepeatStrike(UnitBase* struck, float delay, bool ranged);
  // The repeats whose time has come; called in LateUpdate.
  void StepStrikes();

 private:
  enum class HitFlashStep : unsigned char { None, Restore, End };
  HitFlashStep hitFlashStep_ = HitFlashStep::None;
  int hitFlashFrame_ = 0;      // the frame the current step began in
  double hitFlashSince_ = 0;   // the game clock when it began
  // The repeats waiting for their time: timers of the unit's own, stepped in its LateUpdate (a
  // routine per repeat would allocate). Each waits as a routine's wait does, from the frame it was
  // asked in: never in that frame, then until the game clock has moved on by its delay. Hiding the
  // unit drops them, as it would end its routines.
  struct PendingStrike {
    engine::Ref<UnitBase> struck;
    int frame = 0;
    double since = 0;
    float delay = 0;
    bool ranged = false;
  };
  std::vector<PendingStrike> strikes_;

  // The clip change waiting for the current clip's end: its name (a state name), forced or not,
  // and the frame it was asked in.
  bool reservePending_ = false;
  const char* reservedName_ = "";
  bool reservedForce_ = false;
  int reservedFrame_ = -1;
  // The units that search again at this one's death: its OnDeath listeners for searches, kept as a
  // list of units so that a search in a running battle allocates nothing. The spare list takes
  // them at the death, so that a search made then can list itself again.
  std::vector<engine::Ref<UnitBase>> searchers_, searchersAtDeath_;
  void NotifySearchers();
};
