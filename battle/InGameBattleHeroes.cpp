// Heroes entering a running battle, and the subjugation run's heroes and battle buffs.
#include <algorithm>
#include <string>

#include "battle/InGameBattle.h"
#include "battle/PlayerUnit.h"
#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "core/SoundPlayer.h"
#include "core/effects/EffectSystem.h"
#include "core/effects/EnergyShieldEffect.h"
#include "core/effects/RespawnEffect.h"
#include "core/effects/RespawnRareEffect.h"
#include "core/effects/RespawnUniqueEffect.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UnitData.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/SingletonScriptableObject.h"
#include "data/tables/SubjugationBuff.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/system/Format.h"
#include "engine/system/Mathf.h"
#include "engine/system/Random.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"

namespace {

using Kestovar::PlayerContext;

// Entry numbers run from 0 to 14. HeroSpawnPoint folds them by five, so three numbers share each
// point: 2, 7 and 12 all give index 2.
constexpr int kEntryNumbers = 15;
// Lifts the host index of run buffs into a range of its own: row 7 becomes host 1000007.
constexpr int kBuffHostAdd = 1000000;
constexpr const char* kBoomSound = "effect_vorel_boom";

void PlaySound(const char* key) {
  if (auto* sound = Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::Instance())
    sound->PlaySound(key);
}

// Null is an ordinary answer here, given when the root or the effect system is missing, so callers
// test it before playing anything.
EffectSystem* Effects() {
  GameRoot* root = GameRoot::Instance();
  return root && root->Find<EffectSystem>() ? &root->EffectSystem() : nullptr;
}

// Destroy is the fallback for an object that the asset release reports as not its own. Null is
// accepted, so a failed load can be passed straight in.
void ReleaseObject(engine::GameObject* object) {
  if (object && !engine::Assets::ReleaseInstance(object)) engine::Destroy(object);
}

// A battle buff of a subjugation buff row; it outlasts any battle.
UnitBase::BuffInfo RunBuff(const Kestovar::SubjugationBuffData& row) {
  UnitBase::BuffInfo buff;
  buff.hostIdx = row.idx() + kBuffHostAdd;
  // Type 2 raises hit points and whatever else arrives here raises attack, so callers must filter
  // rows with StatBuff first.
  const bool hp = row.buff_type() == 2;
  buff.type = hp ? UnitBase::AddStatType::hp : UnitBase::AddStatType::atk;
  buff.AType = hp ? UnitBase::AbilityType::BuffHp : UnitBase::AbilityType::BuffAtk;
  buff.startTime = TimeSystem::GetCurTime().Ticks();
  buff.duration = 9999;
  buff.value = static_cast<float>(row.buff_value());
  return buff;
}

// Keeps other buff types away from RunBuff, which would turn a row of type 3 into an attack buff.
bool StatBuff(const Kestovar::SubjugationBuffData& row) {
  return row.buff_type() == 1 || row.buff_type() == 2;
}

}  // namespace

// ---- Hero entry

int InGameBattle::DrawEntryNumber() {
  // Drawn among the free numbers only: redrawing until one is free would never end once all are
  // taken, and a long subjugation run with continues can take them all.
  int free[kEntryNumbers];
  // The first n cells of free hold the unused numbers in ascending order: with 0 and 2 taken, n is
  // 13 and the array begins 1, 3, 4.
  int n = 0;
  for (int i = 0; i < kEntryNumbers; ++i)
    if (std::find(heroRespawnIdxs.begin(), heroRespawnIdxs.end(), i) == heroRespawnIdxs.end()) free[n++] = i;
  // Once all 15 are taken, the recorded count picks the number: 15 entries give 0, 16 give 1, and
  // so on in turn.
  const int number =
      n > 0 ? free[engine::Random::Range(0, n)] : static_cast<int>(heroRespawnIdxs.size() % kEntryNumbers);
  // Repeated numbers are recorded too; the growing size is what moves the fallback on to the next
  // number.
  heroRespawnIdxs.push_back(number);
  return number;
}

// Role 1 uses the middle points, role 2 the back ones and any other role the front ones. The
// result is never null: the last resort is the battle's own transform.
engine::Transform* InGameBattle::HeroSpawnPoint(int propertyType, int number) {
  const auto& list = propertyType == 1   ? HeroRespawnMiddleTRs
                     : propertyType == 2 ? HeroRespawnBackTRs
                                         : HeroRespawnFrontTRs;
  const size_t at = static_cast<size_t>(number % 5);
  engine::Transform* point = nullptr;
  if (list.empty()) {
    KvLog::LogWarning("InGameBattle: no hero spawn points for the role; the player respawn point is used");
  } else {
    // With three points and index 4, the warning is logged and min(4, 2) selects the last point.
    if (at >= list.size())
      KvLog::LogWarning(engine::Format("InGameBattle: no hero spawn point {0}; the last one is used", at));
    point = list[std::min(at, list.size() - 1)].get();
  }
  // Catches both an empty list and a listed point whose object is gone.
  if (!point) point = PlayerRespawnTR ? PlayerRespawnTR.get() : &transform();
  return point;
}

// Starts a chain of callbacks: the arrival effect leads to HeroEffectReady, its end loads the
// prefab, and HeroLanded puts the unit into the battle. waitEndBattle is raised here and lowered
// when the hero lands or the entry is given up.
void InGameBattle::RespawnHero(int heroIdx, bool sound) {
  if (!OnResult) return;
  // Only a hero already listed in heroPlayer can enter, so a caller has to add the entry before
  // calling this.
  auto found = std::find_if(unitInfo.heroPlayer.begin(), unitInfo.heroPlayer.end(),
                            [heroIdx](const auto& e) { return e && e->Idx == heroIdx; });
  if (found == unitInfo.heroPlayer.end()) return;
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto row = heroes ? heroes->GetData(heroIdx) : nullptr;
  if (!row) return;
  // Raised only after every lookup has succeeded, so the early returns above need not lower it
  // again.
  waitEndBattle = true;
  const int number = DrawEntryNumber();
  engine::Transform* point = HeroSpawnPoint(row->property_type(), number);
  // This copy only places the effect. The transform itself travels along in pointRef, and its
  // position is read again when the effect is ready.
  const engine::Vector3 at = point->position();

  engine::Ref<InGameBattle> self(this);
  engine::Ref<engine::Transform> pointRef(point);
  std::shared_ptr<UnitInfo> entry = *found;
  // Keeps the value endCount_ had when the entry began. If it was 4 and is 5 by the time the
  // prefab arrives, HeroLanded drops the hero.
  auto ready = [self, heroIdx, sound, pointRef, entry, asked = endCount_](RespawnEffect* fx) {
    if (InGameBattle* battle = self.get(); battle && fx)
      battle->HeroEffectReady(fx, heroIdx, sound, pointRef, entry, asked);
  };
  EffectSystem* effects = Effects();
  if (!effects) {
    // Without effects no landing ever comes.
    waitEndBattle = false;
    return;
  }
  // The grade selects the effect class. Each callback passes its own effect type on as a
  // RespawnEffect, so one shared body serves all three.
  switch (row->grade()) {
    case 1:
      effects->MultiPlay<RespawnEffect>(at, [ready](RespawnEffect* fx) { ready(fx); });
      break;
    case 2:
      effects->MultiPlay<RespawnRareEffect>(at, [ready](RespawnRareEffect* fx) { ready(fx); });
      break;
    case 3:
      if (effects)
        effects->MultiPlay<RespawnUniqueEffect>(at, [ready](RespawnUniqueEffect* fx) { ready(fx); });
      break;
    default:
      // The entry is abandoned: a flag left standing would keep deaths from deciding the battle.
      KvLog::LogWarning(
          engine::Format("InGameBattle: hero {0} has no arrival of grade {1}", heroIdx, row->grade()));
      waitEndBattle = false;
      break;
  }
}

// Runs when the arrival effect is available: pushes back the units around the landing spot, then
// leaves the rest of the entry to the effect's OnEnd.
void InGameBattle::HeroEffectReady(RespawnEffect* fx, int heroIdx, bool sound,
                                   engine::Ref<engine::Transform> point, std::shared_ptr<UnitInfo> entry,
                                   int asked) {
  if (sound) PlaySound(kBoomSound);
  // The spawn point may have been destroyed since the request; the effect's own position then
  // stands in for it.
  const engine::Vector3 at = point ? point->position() : fx->transform().position();
  static const std::vector<UnitBase::UnitPropertyType> kinds{
      UnitBase::UnitPropertyType::Melee, UnitBase::UnitPropertyType::Range,
      UnitBase::UnitPropertyType::Tanker, UnitBase::UnitPropertyType::Boss,
      UnitBase::UnitPropertyType::MiddleBoss};
  std::vector<UnitBase*> near;
  GetPropertyTargetUnit(UnitBase::UnitType::Player, at, 3, 99, kinds, near);
  for (UnitBase* unit : near) unit->SetAbnormalState(UnitBase::UnitState::KnockBack, 1, at, {3});

  engine::Ref<InGameBattle> self(this);
  // The callback holds a reference to the battle and tests it, because the battle can be gone
  // before the effect ends.
  fx->OnEnd = [self, heroIdx, point, entry, asked] {
    InGameBattle* battle = self.get();
    if (!battle) return;
    auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
    auto row = heroes ? heroes->GetData(heroIdx) : nullptr;
    if (!row) {
      // No hero will come from this entry, so the flag must not stay up.
      battle->waitEndBattle = false;
      return;
    }
    // Fixed at the landing: range, hit points (at least 1), maximum, attack, speed and scale.
    const std::array<float, 6> stats{static_cast<float>(row->atk_range()),
                                     entry->CurHp <= 0 ? 1.0f : entry->CurHp,
                                     entry->MaxHp,
                                     battle->HeroAttack(heroIdx),
                                     static_cast<float>(row->speed()),
                                     static_cast<float>(row->scale())};
    // Taken out of the row now because the load finishes later and its callback carries plain
    // values instead of the row.
    const int propertyType = row->property_type();
    const std::string motion = row->attack_motion();
    engine::Transform* parent = point ? point.get() : &battle->transform();
    // The loaded instance needs an owner in either case: HeroLanded takes it over, or it is
    // released when the battle no longer exists.
    engine::Assets::InstantiateAsync(row->prefab(), parent)
        .Completed([self, heroIdx, propertyType, motion, stats, asked](auto handle) {
          if (InGameBattle* b = self.get())
            b->HeroLanded(handle.Result().get(), heroIdx, propertyType, motion, stats, asked);
          else
            ReleaseObject(handle.Result().get());
        });
  };
}

void InGameBattle::HeroLanded(engine::GameObject* instance, int heroIdx, int propertyType,
                              const std::string& motion, const std::array<float, 6>& stats, int asked) {
  // Stopped, or a battle ended since the entry began (a later one may be running by now).
  if (!IsStartBattle || endCount_ != asked) {
    ReleaseObject(instance);
    // The entry is abandoned: deaths decide the battle again.
    waitEndBattle = false;
    return;
  }
  // Lowered before the component check, so a prefab without a PlayerUnit cannot leave deaths
  // undecided.
  waitEndBattle = false;
  PlayerUnit* unit = instance ? instance->GetComponent<PlayerUnit>() : nullptr;
  if (!unit) return;
  livePlayerUnit.emplace_back(unit);
  HeroUnits.emplace_back(unit);
  unit->UniqueIdx = playerUniqueIdx++;
  // The order must match the array filled at the landing; indices 1 and 2 are current and maximum
  // hit points.
  unit->SetStat(stats[0], stats[1], stats[2], stats[3], stats[4], stats[5]);
  unit->Init(heroIdx, UnitBase::UnitType::Player, this,
             propertyType == 2 ? UnitBase::AttackType::Ranged : UnitBase::AttackType::Melee);
  unit->ChangeAttackMotion(motion);
  UpdatePlayerTreePosition();
  // The search runs 0.2 seconds later, when the unit may already be gone, hence the reference and
  // the test inside.
  engine::Ref<UnitBase> ref(unit);
  StartCoroutine(WaitTime(0.2f, [ref] {
    if (UnitBase* u = ref.get()) u->SearchUnit(false, true);
  }));
  UpdatePlayerHp();
  ShakeForLanding();
  if (EffectSystem* effects = Effects())
    effects->MultiPlay<EnergyShieldEffect>(
        unit->transform().position(),
        [](EnergyShieldEffect* shield) {
          if (shield) shield->SetAutoRemove(true, 1);
        },
        &unit->transform());
  // CheckBuff chooses buffs by UnitIndex, so it has to follow Init, which is given the hero index.
  CheckBuff(unit);
}

// Read at the landing, not at the start of the entry, so a change of attack in between counts. A
// missing mode, stage or hero gives 0.
float InGameBattle::HeroAttack(int heroIdx) const {
  IUserDataMode* mode = PlayerContext::Mode();
  StageData* stage = mode ? mode->StageData().get() : nullptr;
  std::shared_ptr<HeroData> hero = stage ? stage->GetHero(heroIdx) : nullptr;
  return hero ? hero->stats.atk : 0.0f;
}

// The camera is shaken through the village, so nothing happens when that system or its tycoon part
// is absent.
void InGameBattle::ShakeForLanding() {
  if (GameRoot* root = GameRoot::Instance(); root && root->Find<InGameSystem>())
    if (auto* village = root->InGameSystem().GetInGame<InGameTycoon>()) village->ShakeCamera();
}

// ---- Subjugation heroes and battle buffs

void InGameBattle::ApplyBuff() {
  IUserDataMode* mode = PlayerContext::Mode();
  SubjugationData* subj = mode ? mode->Subjugation().get() : nullptr;
  if (!subj) return;
  // A copy: a buff's arrival may not change the list, but the list must not move under the walk.
  const std::vector<int> buffs = subj->BuffIdxs;
  for (int idx : buffs) AddBuff(idx);
}

// Gives one buff to the units already in battle; later arrivals get theirs through CheckBuff.
void InGameBattle::AddBuff(int buffIdx) {
  auto table = PlayerContext::Table<Kestovar::SubjugationBuff>();
  auto row = table ? table->GetData(buffIdx) : nullptr;
  if (!row || row->character_type() != 1 || !StatBuff(*row)) return;
  const int property = row->property_type();
  // -999 means no restriction. Otherwise only 1 to 3 are accepted, since the value is compared
  // with barracks_idx below.
  if (property != -999 && (property < 1 || property > 3)) return;
  auto units = PlayerContext::Table<Kestovar::BarracksUnit>();
  // Built once before the loop, so every unit receives the same start time.
  const UnitBase::BuffInfo buff = RunBuff(*row);
  for (const auto& u : livePlayerUnit) {
    PlayerUnit* unit = u.get();
    if (!unit) continue;
    if (property != -999) {
      // Indices from HERO_IDX_ADD upward are heroes, which a buff tied to one barracks must skip.
      if (unit->UnitIndex >= UnitData::HERO_IDX_ADD) continue;
      auto unitRow = units ? units->GetData(unit->UnitIndex) : nullptr;
      if (!unitRow || unitRow->barracks_idx() != property) continue;
    }
    unit->AddBuff(buff);
  }
}

// Goes through all buffs gathered in the run for one newly arrived unit and adds those that fit
// its kind.
void InGameBattle::CheckBuff(UnitBase* unit) {
  if (!subjugation || !unit) return;
  IUserDataMode* mode = PlayerContext::Mode();
  SubjugationData* subj = mode ? mode->Subjugation().get() : nullptr;
  auto table = PlayerContext::Table<Kestovar::SubjugationBuff>();
  if (!subj || !table) return;
  // Both comparisons are strict, so an index equal to HERO_IDX_ADD counts as neither kind and
  // receives nothing.
  const bool isHero = unit->UnitIndex > UnitData::HERO_IDX_ADD;
  const bool isUnit = unit->UnitIndex < UnitData::HERO_IDX_ADD;
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto units = PlayerContext::Table<Kestovar::BarracksUnit>();
  auto heroRow = isHero && heroes ? heroes->GetData(unit->UnitIndex) : nullptr;
  auto unitRow = isUnit && units ? units->GetData(unit->UnitIndex) : nullptr;
  const std::vector<int> buffs = subj->BuffIdxs;
  for (int idx : buffs) {
    auto row = table->GetData(idx);
    if (!row || !StatBuff(*row)) continue;
    const int property = row->property_type();
    bool fits = false;
    // Hero buffs store the grade shifted by 3: a property of 5 fits heroes of grade 2, as 2 + 3 =
    // 5. Unit buffs compare with barracks_idx directly.
    if (row->character_type() == 2)
      fits = heroRow && (property == -999 || property == heroRow->grade() + 3);
    else if (row->character_type() == 1)
      fits = unitRow && (property == -999 || property == unitRow->barracks_idx());
    if (fits) unit->AddBuff(RunBuff(*row));
  }
}

void InGameBattle::CreateSubjugationHero() {
  if (!subjugation) return;
  IUserDataMode* mode = PlayerContext::Mode();
  SubjugationData* subj = mode ? mode->Subjugation().get() : nullptr;
  StageData* stage = mode ? mode->StageData().get() : nullptr;
  if (!subj) return;
  // A copy of the slots: an entry may change nothing of them, but the walk must not depend on it.
  std::vector<int> slots;
  for (int h : subj->HeroSlot) slots.push_back(h);
  int sent = 0;
  for (int h : slots) {
    // -1 marks an empty slot.
    if (h == -1) continue;
    auto found = std::find_if(unitInfo.heroPlayer.begin(), unitInfo.heroPlayer.end(),
                              [h](const auto& e) { return e && e->Idx == h; });
    if (found != unitInfo.heroPlayer.end()) {
      // A hero already listed with less than 1 hit point has fallen in this run and is not sent in
      // again.
      if ((*found)->CurHp < 1) continue;
    } else {
      auto entry = std::make_shared<UnitInfo>(UnitInfo{h, 1, 0, 0});
      // Current hit points come from the run's own record, so earlier damage carries over, while
      // the maximum comes from the hero's stats, with halves rounded to the even number: 120.5
      // gives 120.
      if (std::shared_ptr<HeroData> hero = stage ? stage->GetHero(h) : nullptr) {
        entry->CurHp = static_cast<float>(subj->GetHeroHp(subj->FindHeroIndex(h)));
        entry->MaxHp = static_cast<float>(engine::RoundHalfEvenToInt(hero->stats.hp));
      }
      // Must come before RespawnHero, which looks the hero up in this list.
      unitInfo.heroPlayer.push_back(entry);
    }
    // Each entry is silent, and the sound after the loop plays once however many heroes were sent.
    RespawnHero(h, false);
    ++sent;
  }
  if (sent > 0) PlaySound(kBoomSound);
}
