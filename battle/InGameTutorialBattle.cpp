/*
 * Runs the tutorial's battles with a fixed army and brings bosses in on demand. Init builds the
 * army and hero entries and gives boss entries their hit points, then passes all of it to the
 * shared deployment. Ordinary monsters leave their reserves one by one through GetMonsterUnit,
 * which does not touch the boss groups. A boss call runs in stages: RespawnBoss picks the entries
 * and plays an effect, BossEffectReady throws units back, the effect's end starts the loads, and
 * BossLanded puts each loaded boss into the battle.
 */
#include "battle/InGameTutorialBattle.h"

#include "battle/InGameTutorial.h"
#include "battle/MonsterUnit.h"
#include "battle/PlayerUnit.h"
#include "core/GameRoot.h"
#include "core/SoundPlayer.h"
#include "core/effects/EffectSystem.h"
#include "core/effects/EnergyShieldEffect.h"
#include "core/effects/RespawnRareEffect.h"
#include "core/effects/UnitDialogEnemyEffect.h"
#include "data/player/PlayerContext.h"
#include "data/player/UnitData.h"
#include "data/tables/BattleMonster.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/system/Random.h"
#include "village/InGameSystem.h"

namespace {

// Null without a root or an effect system; callers then go without the effects.
EffectSystem* Effects() {
  GameRoot* root = GameRoot::Instance();
  return root && root->Find<EffectSystem>() ? &root->EffectSystem() : nullptr;
}

void ShakeTutorialCamera() {
  GameRoot* root = GameRoot::Instance();
  if (root && root->Find<InGameSystem>())
    if (auto* mode = root->InGameSystem().GetInGame<InGameTutorial>()) mode->ShakeCamera();
}

// The most bosses that one call of RespawnBoss may bring in.
constexpr int kMaxBossCall = 5;

}  // namespace

// The entries are shared objects, so the new count is seen wherever they are already held: 20 each
// for the first battle, 30 for the second by default.
void InGameTutorialBattle::UserUnitCnt(bool first) {
  const int n = first ? firstUnitCnt : secondUnitCnt;
  for (const auto& entry : {userTankUnitInfo, userMeleeUnitInfo, userRangedUnitInfo}) entry->Cnt = n;
}

void InGameTutorialBattle::Init(const UnitInfoList& _monsterInfos, bool _hidden, bool) {
  // The stage's set-up, but the subjugation, one-type and auto-respawn flags stay as the scene has
  // them: off in the tutorial.
  hidden = _hidden;
  ResetCounts();

  UnitInfoList army;
  // Only barracks units belong in the army list; an entry with a hero index is left out.
  for (const auto& entry : {userTankUnitInfo, userMeleeUnitInfo, userRangedUnitInfo})
    if (entry && entry->Idx < UnitData::HERO_IDX_ADD) army.push_back(entry);
  for (int h : userHeroList) {
    // A slot of -1 is empty.
    if (h == -1) continue;
    const float hp = static_cast<float>(heroHp);
    // One of each hero, with current and maximum hit points both at the fixed heroHp.
    unitInfo.heroPlayer.push_back(std::make_shared<UnitInfo>(UnitInfo{h, 1, hp, hp}));
  }
  // Bosses wait in their groups with their whole hit points, for the script to bring them in.
  auto monsters = Kestovar::PlayerContext::Table<Kestovar::BattleMonster>();
  for (const auto& entry : _monsterInfos) {
    auto row = entry && monsters ? monsters->GetData(entry->Idx) : nullptr;
    if (row && (row->grade() == 2 || row->grade() == 3)) {
      // The table holds hit points in thousandths: a row value of 250000 gives 250. The entry is
      // changed in place, so the caller's list sees the new values too.
      entry->MaxHp = static_cast<float>(row->hp()) * 0.001f;
      entry->CurHp = entry->MaxHp;
    }
  }
  DeployAndLoad(army, _monsterInfos);
}

// Takes one monster from the front entry of the first list that is not empty, and returns its
// index, or -1 when all three are used up.
int InGameTutorialBattle::GetMonsterUnit() {
  for (UnitInfoList* list : {&unitInfo.tankerMonster, &unitInfo.meleeMonster, &unitInfo.rangedMonster}) {
    if (list->empty()) continue;
    std::shared_ptr<UnitInfo> entry = list->front();
    --entry->Cnt;
    // An entry with a count of 2 drops to 1 and stays in front; the next call drops it to 0 and
    // removes it. The local shared pointer keeps it alive for the return.
    if (entry->Cnt < 1) list->erase(list->begin());
    return entry->Idx;
  }
  return -1;
}

engine::Transform* InGameTutorialBattle::GetRandomLiveUnitTF(bool monster) const {
  if (monster) {
    if (liveMonsterUnit.empty()) return nullptr;
    const int i = engine::Random::Range(0, static_cast<int>(liveMonsterUnit.size()));
    MonsterUnit* unit = liveMonsterUnit[static_cast<size_t>(i)].get();
    // The result is also null when the chosen reference no longer has its unit, so callers must
    // test it even while the side has units.
    return unit ? unit->HpUITF.get() : nullptr;
  }
  if (livePlayerUnit.empty()) return nullptr;
  const int i = engine::Random::Range(0, static_cast<int>(livePlayerUnit.size()));
  PlayerUnit* unit = livePlayerUnit[static_cast<size_t>(i)].get();
  return unit ? unit->HpUITF.get() : nullptr;
}

void InGameTutorialBattle::ShakeForLanding() {
  ShakeTutorialCamera();
}

// ---- The scripted boss entry

void InGameTutorialBattle::RespawnBoss() {
  // Without a result handler the call is ignored before any group is changed.
  if (!OnResult) return;
  int count = 0;
  UnitInfoList call;
  for (UnitInfoList* group : {&unitInfo.BossMonster, &unitInfo.middleBossMonster}) {
    // Walked from the back, so that erasing an entry does not shift those still to be visited.
    for (int i = static_cast<int>(group->size()) - 1; i >= 0; --i) {
      // This leaves only the inner loop, but the count carries over, so a total of 3 or more from
      // the bosses also stops the middle bosses at their first entry.
      if (count > 2) break;
      std::shared_ptr<UnitInfo> entry = (*group)[static_cast<size_t>(i)];
      if (!entry) continue;
      // An entry too big for the remaining room is split. With 2 already called and an entry of 4,
      // the room is 3: three go into the call as a new entry, one stays in the group and the count
      // ends at 5.
      if (entry->Cnt > kMaxBossCall - count) {
        const int take = kMaxBossCall - count;
        call.push_back(std::make_shared<UnitInfo>(UnitInfo{entry->Idx, take, entry->MaxHp, entry->CurHp}));
        entry->Cnt -= take;
        count += take;
        break;
      }
      call.push_back(entry);
      count += entry->Cnt;
      // The whole entry fits, so it leaves the group; the call list now holds it, and a later call
      // cannot pick it again.
      group->erase(group->begin() + i);
    }
  }
  EffectSystem* effects = Effects();
  if (!effects) return;
  engine::Transform* point = BossRespawnPoint ? BossRespawnPoint.get() : &transform();
  // The effect may be ready only after the battle has gone, so the callback holds a Ref. The call
  // list is captured by value because this function's own list ends with it.
  engine::Ref<InGameTutorialBattle> self(this);
  effects->MultiPlay<RespawnRareEffect>(point->position(), [self, call](RespawnRareEffect* fx) {
    if (InGameTutorialBattle* battle = self.get(); battle && fx) battle->BossEffectReady(fx, call);
  });
}

void InGameTutorialBattle::BossEffectReady(RespawnEffect* fx, UnitInfoList call) {
  if (auto* sound = Kestovar::SoundPlayer::Instance()) sound->PlaySound("effect_vorel_boom");
  engine::Transform* point = BossRespawnPoint ? BossRespawnPoint.get() : &transform();
  const engine::Vector3 at = point->position();
  static const std::vector<UnitBase::UnitPropertyType> kinds{
      UnitBase::UnitPropertyType::Melee, UnitBase::UnitPropertyType::Range,
      UnitBase::UnitPropertyType::Tanker, UnitBase::UnitPropertyType::Hero};
  // The blast strikes ordinary units and heroes of the listed kinds; boss kinds are not in the
  // list.
  std::vector<UnitBase*> near;
  GetPropertyTargetUnit(UnitBase::UnitType::Monster, at, 6, MaxUnitPopulation, kinds, near);
  for (UnitBase* unit : near)
    if (unit) unit->SetAbnormalState(UnitBase::UnitState::KnockBack, 1, at, {6});

  engine::Ref<InGameTutorialBattle> self(this);
  // The bosses are loaded only once the effect has ended, so the knock-back comes before any of
  // them stands on the field.
  fx->OnEnd = [self, call] {
    InGameTutorialBattle* battle = self.get();
    if (!battle) return;
    auto monsters = Kestovar::PlayerContext::Table<Kestovar::BattleMonster>();
    engine::Transform* parent =
        battle->BossRespawnPoint ? battle->BossRespawnPoint.get() : &battle->transform();
    for (const auto& entry : call) {
      auto row = entry && monsters ? monsters->GetData(entry->Idx) : nullptr;
      if (!row || entry->Cnt <= 0) continue;
      // The index is copied out for the load callbacks, and BossLanded looks the row up again by
      // it.
      const int idx = row->idx();
      for (int i = 0; i < entry->Cnt; ++i)
        engine::Assets::InstantiateAsync(row->prefab(), parent).Completed([self, idx](auto handle) {
          engine::GameObject* object = handle.Result().get();
          // If the battle has gone during the load, nobody owns the object: it is released, or
          // destroyed when the asset system does not take it back.
          if (InGameTutorialBattle* b = self.get())
            b->BossLanded(object, idx);
          else if (object && !engine::Assets::ReleaseInstance(object))
            engine::Destroy(object);
        });
    }
  };
}

void InGameTutorialBattle::BossLanded(engine::GameObject* instance, int monsterIdx) {
  MonsterUnit* unit = instance ? instance->GetComponent<MonsterUnit>() : nullptr;
  auto monsters = Kestovar::PlayerContext::Table<Kestovar::BattleMonster>();
  auto row = monsters ? monsters->GetData(monsterIdx) : nullptr;
  if (unit && row) {
    liveMonsterUnit.emplace_back(unit);
    // The unique number is given before the boss is recorded, since BossUnitIdxs is keyed by it.
    // Two bosses of the same row thus keep separate entries.
    unit->UniqueIdx = monsterUniqueIdx++;
    if (row->grade() > 1) BossUnitIdxs[unit->UniqueIdx] = row->idx();
    // Hit points and attack are scaled from thousandths, as in Init, so a boss lands with full hit
    // points whatever its call entry held.
    const float hp = static_cast<float>(row->hp()) * 0.001f;
    unit->SetStat(static_cast<float>(row->atk_range()), hp, hp, static_cast<float>(row->atk()) * 0.001f,
                  static_cast<float>(row->speed()), static_cast<float>(row->scale()));
    unit->Init(row->idx(), UnitBase::UnitType::Monster, this,
               row->property_type() == 2 ? UnitBase::AttackType::Ranged : UnitBase::AttackType::Melee);
    unit->ChangeAttackMotion(row->attack_motion());
    UpdateMonsterTreePosition();
    // The unit is already in the live list and has its stats, so this update can count it.
    UpdateMonsterHp();
    ShakeTutorialCamera();
    if (EffectSystem* effects = Effects()) {
      effects->MultiPlay<EnergyShieldEffect>(
          unit->transform().position(),
          [](EnergyShieldEffect* shield) {
            if (shield) shield->SetAutoRemove(true, 1);
          },
          &unit->transform());
      // The speech bubble follows the bar anchor, while the shield above is tied to the unit's own
      // transform.
      engine::Ref<engine::Transform> anchor = unit->HpUITF;
      effects->MultiPlay<UnitDialogEnemyEffect>(
          unit->transform().position(),
          [anchor](UnitDialogEnemyEffect* bubble) {
            if (!bubble) return;
            bubble->SetTextSize(60);
            bubble->SetAnchor({0, 40});
            bubble->SetText("str_tutorial_conversation_5", 1.5f, anchor.get());
          },
          anchor.get());
    }
  }
  // Counted even when the load gave no usable unit, so a failed load does not hold the count back.
  ++loadCount;
}
