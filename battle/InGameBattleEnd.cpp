// The battle's way out and back in: the army written back to the records, the field released, the
// hero refill between battles, the continue after a loss and the boss entrance.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "battle/InGameBattle.h"
#include "battle/InGameUnitHpUI.h"
#include "battle/MonsterUnit.h"
#include "battle/PlayerUnit.h"
#include "battle/UnitLayoutGroup.h"
#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "core/ProjectUtility.h"
#include "core/effects/EffectSystem.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UnitData.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/BattleMonster.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/system/Format.h"
#include "engine/system/Mathf.h"
#include "engine/system/Quaternion.h"
#include "engine/system/Random.h"
#include "ui/UISystem.h"

namespace {

using Kestovar::PlayerContext;
using UnitInfo = InGameBattle::UnitInfo;
using UnitInfoList = InGameBattle::UnitInfoList;

// An object the loader made goes back to it; anything else is destroyed.
void ReleaseObject(engine::GameObject* object) {
  // A null object is accepted, so callbacks can hand in the result of a load that produced
  // nothing.
  if (object && !engine::Assets::ReleaseInstance(object)) engine::Destroy(object);
}

// Releases the objects behind the references but leaves the entries in the list, so the caller has
// to clear it afterwards. Empty references are skipped.
template <class List>
void ReleaseAll(List& list) {
  for (const auto& u : list)
    if (auto* unit = u.get()) ReleaseObject(&unit->gameObject());
}

// Null without a user data mode, so callers test the result before they touch the records.
StageData* Stage() {
  IUserDataMode* mode = PlayerContext::Mode();
  return mode ? mode->StageData().get() : nullptr;
}

SubjugationData* Subjugation() {
  IUserDataMode* mode = PlayerContext::Mode();
  return mode ? mode->Subjugation().get() : nullptr;
}

// Moves entries from the list's end into the call list while the room lasts, splitting the one that
// does not fit: its remainder stays in the list.
void TakeForField(UnitInfoList& list, int& room, UnitInfoList& call) {
  // Runs from the back so that an erase shifts only entries already visited. The last entries of a
  // list therefore take the field first.
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
    // A copy of the pointer rather than a reference into the list: the erase below removes the
    // element, and the entry's count is still read after it.
    const std::shared_ptr<UnitInfo> entry = list[static_cast<size_t>(i)];
    if (entry->Cnt <= 0 || room <= 0) continue;
    if (entry->Cnt <= room) {
      call.push_back(entry);
      list.erase(list.begin() + i);
      room -= entry->Cnt;
    } else {
      // The part that fits needs its own object, because the remainder keeps counting in the old
      // one. With 10 places left and an entry of 25, a new entry of 10 goes out, the old one stays
      // in reserve with 15, and the room becomes 0.
      call.push_back(std::make_shared<UnitInfo>(UnitInfo{entry->Idx, room, entry->MaxHp, entry->CurHp}));
      entry->Cnt -= room;
      room = 0;
    }
  }
}

}  // namespace

// ---- The army save

std::vector<int> InGameBattle::GetLiveUnitList() const {
  std::vector<int> out;
  for (const UnitInfoList* group : {&unitInfo.tankerPlayer, &unitInfo.meleePlayer, &unitInfo.rangedPlayer})
    for (const auto& entry : *group)
      for (int i = 0; i < entry->Cnt; ++i) out.push_back(entry->Idx);
  // Units on the field are counted here and the reserves above. TakeForField takes what it fields
  // out of the groups, so nobody it sends out is listed twice.
  for (const auto& u : livePlayerUnit) {
    const PlayerUnit* unit = u.get();
    if (!unit || unit->IsDeath() || unit->UnitIndex > UnitData::HERO_IDX_ADD) continue;
    out.push_back(unit->UnitIndex);
  }
  return out;
}

void InGameBattle::SaveBattle(bool pause) {
  // EndBattle lowers the flag and empties the lists, so a pause after it leaves the saved army
  // alone instead of overwriting it with an empty one.
  if (!IsStartBattle || !pause) return;
  const std::vector<int> live = GetLiveUnitList();
  auto units = PlayerContext::Table<Kestovar::BarracksUnit>();
  if (subjugation) {
    SubjugationData* subj = Subjugation();
    if (!subj) return;
    // Emptied only after the null check and after the survivors were collected; they are then
    // entered one by one, so the fallen drop out of the record.
    subj->UnitList.Clear();
    // The barracks line comes from the table row, so a unit without a row is not saved.
    for (int idx : live)
      if (auto row = units ? units->GetData(idx) : nullptr) subj->AddUnit(idx, row->barracks_idx(), false);
    for (const auto& h : HeroUnits) {
      const PlayerUnit* hero = h.get();
      if (!hero) continue;
      const int slot = subj->FindHeroIndex(hero->UnitIndex);
      // A hero without a slot in the subjugation record has nowhere to keep its hit points.
      if (slot == -1) continue;
      // The record takes whole hit points and nothing below zero: 12.5 becomes 12, -3 becomes 0.
      subj->SetHeroHp(slot, std::max(0, engine::RoundHalfEvenToInt(hero->hp())));
    }
    // The village army and the heroes' recovery stay untouched by a subjugation battle.
    return;
  }
  StageData* stage = Stage();
  if (!stage) return;
  stage->ClearUnit();
  for (int idx : live)
    if (auto row = units ? units->GetData(idx) : nullptr) stage->AddUnit(idx, row->barracks_idx(), false);
  for (const auto& h : HeroUnits) {
    const PlayerUnit* hero = h.get();
    if (!hero) continue;
    auto it = stage->HeroState.find(hero->UnitIndex);
    if (it == stage->HeroState.end() || !it->second) continue;
    HeroData& data = *it->second;
    // The battle maximum can differ from the record's hit points, so the share left is carried
    // over, not the amount. A hero with 300 of 1200 whose record says 1000 is saved with 250.
    const float max = hero->GetMaxHP();
    // A maximum of 0 leaves no share to come back with: the hero restarts from 1 hit point.
    data.SetRecovery(max > 0 ? hero->hp() / max * data.stats.hp : 0);
  }
}

// ---- The end of the battle

void InGameBattle::EndBattle(bool effectClear) {
  ++endCount_;
  // The ended battle's routines go with it: a load wait, the start sequence or the boss entrance
  // left running would start or restart a battle that is no longer there.
  StopAllCoroutines();
  // From here SaveBattle does nothing, so the lists emptied below cannot reach the records.
  IsStartBattle = false;
  loadCount = 0;
  ReleaseAll(deathMonsterUnits);
  deathMonsterUnits.clear();
  ReleaseAll(liveMonsterUnit);
  liveMonsterUnit.clear();
  ReleaseAll(deathPlayerUnits);
  deathPlayerUnits.clear();
  ReleaseAll(livePlayerUnit);

  GameRoot* root = GameRoot::Instance();
  // The wait is started after StopAllCoroutines above, which would otherwise end it too.
  if (effectClear) {
    // The root's timed routine, run on the controller itself as the start's boss entrance is: it
    // ends with the field, and nothing else cancels it.
    StartCoroutine(GameRoot::waitTimeAndCallback(1.0f, [] {
      // Looked up again instead of captured, since a second later the root or its effect system
      // may be gone.
      GameRoot* r = GameRoot::Instance();
      if (r && r->Find<EffectSystem>()) r->EffectSystem().Clear();
    }));
  }
  livePlayerUnit.clear();
  // The heroes' list gets no release pass of its own. Heroes can stand in the live player list as
  // well, which is why GetLiveUnitList has to filter them out.
  HeroUnits.clear();
  if (playerLG) playerLG->ClearChild();
  if (monsterLG) monsterLG->ClearChild();

  for (UnitInfoList* group : {&unitInfo.tankerMonster, &unitInfo.rangedMonster, &unitInfo.meleeMonster,
                              &unitInfo.middleBossMonster, &unitInfo.BossMonster, &unitInfo.tankerPlayer,
                              &unitInfo.rangedPlayer, &unitInfo.meleePlayer, &unitInfo.heroPlayer})
    group->clear();
  OnChangePlayerUnitCount = nullptr;
  OnChangePlayerHP = nullptr;
  OnChangeMonsterHP = nullptr;
  if (root && root->Find<Kestovar::UISystem>()) root->UISystem().ClearFloatingUI<InGameUnitHpUI>();
  OnHeroHpChanged = nullptr;
  OnBossHpChanged = nullptr;
  ShowAllBgObject(false);
}

// ---- Heroes between battles

void InGameBattle::ApplyHeroPotion(int hid) {
  auto it = std::find_if(HeroUnits.begin(), HeroUnits.end(),
                         [hid](const auto& h) { return h.get() && h.get()->UnitIndex == hid; });
  StageData* stage = Stage();
  std::shared_ptr<HeroData> hero = stage ? stage->GetHero(hid) : nullptr;
  // Both are needed: the hero on this field and its record, which holds the recovery time.
  if (it == HeroUnits.end() || !hero) return;
  PlayerUnit& unit = *it->get();
  const float max = unit.GetMaxHP();
  // Read once, so that the test and the subtraction below use the same moment and the time left
  // cannot turn negative.
  const engine::DateTime now = TimeSystem::GetCurTime();
  // A time of 0 ticks or less was never set; a recovery of 0 seconds or less heals at once.
  const bool recovering = hero->recoveryTime.Ticks() > 0 && hero->recoveryTime >= now && hero->stats.hpr > 0;
  if (!recovering) {
    unit.SetPotionHp(max);
    return;
  }
  const double left = (hero->recoveryTime - now).TotalSeconds();
  // The share still missing. With a recovery of 600 seconds and 150 left it is 0.25, and the hero
  // gets 75 percent of its maximum. The cap keeps a longer remaining time from giving negative hit
  // points. The division is sound because recovering demands a positive hpr.
  const double r = std::min(left / static_cast<double>(hero->stats.hpr), 1.0);
  unit.SetPotionHp(static_cast<float>((1.0 - r) * max));
}

// False also for a hero that is not in this battle.
bool InGameBattle::IsHeroDead(int hid) const {
  return std::any_of(HeroUnits.begin(), HeroUnits.end(), [hid](const auto& h) {
    const PlayerUnit* u = h.get();
    return u && u->UnitIndex == hid && u->IsDeath();
  });
}

void InGameBattle::TransformShuffle(engine::Transform* targetTF) {
  if (!targetTF) return;
  const int n = targetTF->childCount();
  for (int i = 0; i < n; ++i) {
    engine::Transform* child = targetTF->GetChild(i);
    const int r = engine::Random::Range(0, n);
    engine::Transform* other = targetTF->GetChild(r);
    if (!child || !other || child == other) continue;
    // Two moves make one swap. With children A B C D, i 0 and r 2, the first gives B C A D and the
    // second C B A D.
    child->SetSiblingIndex(r);
    other->SetSiblingIndex(i);
  }
}

// ---- Continuing a lost battle

void InGameBattle::RevivalBattle() {
  // The battle counts as not running until RevivalRestart starts it again, so a pause in between
  // saves nothing.
  IsStartBattle = false;
  const float p = static_cast<float>(PlayerContext::Define("stage_continue_start_hp"));
  playerUniqueIdx = 0;
  loadCount = 0;
  // Rebuilt below from the heroes and every revived unit, including those that stay in reserve.
  maxPlayerHp = engine::BigInteger(0);

  UnitInfoList revival;
  // The fallen are listed one index per unit and are grouped here: 7, 7, 9 becomes two of 7 and
  // one of 9.
  for (int idx : PlayerDeathIdxByUnitData) {
    auto it = std::find_if(revival.begin(), revival.end(), [idx](const auto& e) { return e->Idx == idx; });
    if (it != revival.end())
      ++(*it)->Cnt;
    else
      revival.push_back(std::make_shared<UnitInfo>(UnitInfo{idx, 1, 0, 0}));
  }
  // Emptied once grouped, so a later continue does not bring the same units back twice.
  PlayerDeathIdxByUnitData.clear();

  for (const auto& m : liveMonsterUnit)
    if (MonsterUnit* unit = m.get()) unit->Clear();

  for (const auto& h : HeroUnits)
    if (const PlayerUnit* hero = h.get())
      maxPlayerHp += engine::BigInteger(engine::RoundHalfEvenToLong(hero->GetMaxHP()));

  auto units = PlayerContext::Table<Kestovar::BarracksUnit>();
  for (const auto& entry : revival) {
    // The heroes' maxima were already added from HeroUnits above; entries from this index up do
    // not join the barracks groups.
    if (entry->Idx >= UnitData::HERO_IDX_ADD) continue;
    auto row = units ? units->GetData(entry->Idx) : nullptr;
    if (!row) continue;
    // The group shares this entry, so the hit points filled in below reach the reserves as well.
    unitInfo.AddPlayer(entry, row->barracks_idx());
    const auto stat = ::ProjectUtility::GetUnitStat(*row);
    const int max = stat ? engine::RoundHalfEvenToInt(stat->hp) : 0;
    entry->MaxHp = static_cast<float>(max);
    // The define is a percentage: with 50 and a maximum of 400, each unit comes back with 200.
    entry->CurHp = entry->MaxHp * p / 100.0f;
    // Runs before TakeForField splits the entries, so Cnt is still the full number: three units of
    // 400 add 1200.
    maxPlayerHp += engine::BigInteger(entry->Cnt) * engine::BigInteger(max);
  }

  UnitInfoList call;
  // Tankers are served first, then melee, then ranged. With 60 tankers and 50 melee, 60 and 39 go
  // out, 11 melee wait in reserve and no ranged unit gets a place.
  int room = MaxUnitPopulation;
  TakeForField(unitInfo.tankerPlayer, room, call);
  TakeForField(unitInfo.meleePlayer, room, call);
  TakeForField(unitInfo.rangedPlayer, room, call);
  // The number of arrivals the wait at the end needs; loadCount has to reach it through reused
  // bodies and finished loads together.
  loadPlayerUnitCnt = 0;
  for (const auto& e : call) loadPlayerUnitCnt += e->Cnt;
  livePlayerUnit.clear();

  engine::Ref<InGameBattle> self(this);
  engine::Transform* parent = playerLG ? &playerLG->transform() : &transform();
  for (const auto& entry : call) {
    auto row = units ? units->GetData(entry->Idx) : nullptr;
    // In the order SetStat takes them: attack range, current and maximum hit points, attack, speed
    // and a fixed last value.
    std::array<float, 6> stats{0, entry->CurHp, entry->MaxHp, 0, 0, 1000};
    if (row) {
      const auto stat = ::ProjectUtility::GetUnitStat(*row);
      stats[0] = static_cast<float>(row->unit_atk_range());
      stats[3] = static_cast<float>(stat ? engine::RoundHalfEvenToInt(stat->atk) : 0);
      stats[4] = static_cast<float>(row->unit_speed());
    }
    for (int i = 0; i < entry->Cnt; ++i) {
      if (!row) continue;
      auto body = std::find_if(deathPlayerUnits.begin(), deathPlayerUnits.end(), [&entry](const auto& d) {
        return d.get() && d.get()->UnitIndex == entry->Idx;
      });
      if (body != deathPlayerUnits.end()) {
        // The pointer is taken out before the erase, which invalidates the iterator. Leaving the
        // list also keeps the next unit of this kind from claiming the same body.
        UnitBase* unit = body->get();
        deathPlayerUnits.erase(body);
        if (auto* player = dynamic_cast<PlayerUnit*>(unit)) livePlayerUnit.emplace_back(player);
        unit->SetStat(stats[0], stats[1], stats[2], stats[3], stats[4], stats[5]);
        unit->RevivalCash();
        // A reused body is there at once, so it counts as loaded without a callback.
        ++loadCount;
        continue;
      }
      // The load may finish after this method has returned, the battle has ended or the controller
      // is gone. The callback therefore holds its own copies of the entry and stats, and compares
      // the end count from the time of the request.
      engine::Assets::InstantiateAsync(row->unit_prefab(), parent)
          .Completed([self, entry, stats, asked = endCount_](auto handle) {
            if (InGameBattle* battle = self.get(); battle && battle->endCount_ == asked)
              battle->RevivalLoaded(handle.Result().get(), entry, stats);
            else
              ReleaseObject(handle.Result().get());
          });
    }
  }
  // Runs as the controller's own routine, so EndBattle's StopAllCoroutines also cancels the
  // pending restart.
  StartCoroutine(WaitLoad([this] { RevivalRestart(); }, true));
}

void InGameBattle::RevivalLoaded(engine::GameObject* instance, const std::shared_ptr<UnitInfo>& entry,
                                 const std::array<float, 6>& stats) {
  PlayerUnit* unit = instance ? instance->GetComponent<PlayerUnit>() : nullptr;
  auto units = PlayerContext::Table<Kestovar::BarracksUnit>();
  auto row = units ? units->GetData(entry->Idx) : nullptr;
  if (unit) {
    livePlayerUnit.emplace_back(unit);
    unit->UniqueIdx = playerUniqueIdx++;
    unit->SetStat(stats[0], stats[1], stats[2], stats[3], stats[4], stats[5]);
    const bool ranged = row && row->barracks_idx() == 2;
    unit->Init(entry->Idx, UnitBase::UnitType::Player, this,
               ranged ? UnitBase::AttackType::Ranged : UnitBase::AttackType::Melee);
    if (row) unit->ChangeAttackMotion(row->attack_motion());
  }
  // Counted even when no unit came out of the load; otherwise a single failed load would keep the
  // restart waiting.
  ++loadCount;
}

void InGameBattle::RevivalRestart() {
  UpdatePlayerHp();
  if (playerLG) playerLG->UpdatePosition();
  if (monsterLG) monsterLG->UpdatePosition();
  for (const auto& u : livePlayerUnit) {
    PlayerUnit* unit = u.get();
    if (!unit) continue;
    unit->Heal(engine::RoundHalfEvenToInt(unit->hp()), true);
    engine::Transform& t = unit->transform();
    const engine::Vector3 s = t.localScale();
    // Taking the absolute value first makes the facing independent of the current one: both 1 and
    // -1 become -1, while a plain sign change would turn a unit that already faces the right way.
    t.localScale({-std::abs(s.x), s.y, 1});
  }
  // The search points refer to positions in the live list, which was rebuilt, and the formation
  // has just been laid out. Refreshing before StartBattle keeps the first searches from using old
  // indices and places.
  UpdatePlayerTreePosition();
  for (const auto& m : liveMonsterUnit) {
    MonsterUnit* unit = m.get();
    if (!unit) continue;
    engine::Transform& t = unit->transform();
    const engine::Vector3 s = t.localScale();
    t.localScale({std::abs(s.x), s.y, 1});
  }
  StartBattle();
}

// ---- The boss entrance

void InGameBattle::BossShow() {
  // No further entry is taken once three units are listed, yet an entry may fill up to five.
  // Counts of 2 and 4 give 2 plus 3 of the 4, with one left in reserve; counts of 1, 1, 1 stop at
  // three.
  int taken = 0;
  UnitInfoList call;
  // Bosses go before middle bosses, which are reached only if fewer than three units were taken.
  for (UnitInfoList* list : {&unitInfo.BossMonster, &unitInfo.middleBossMonster}) {
    for (int i = static_cast<int>(list->size()) - 1; i >= 0; --i) {
      if (taken > 2) break;
      const int room = 5 - taken;
      const std::shared_ptr<UnitInfo> entry = (*list)[static_cast<size_t>(i)];
      if (entry->Cnt > room) {
        call.push_back(std::make_shared<UnitInfo>(UnitInfo{entry->Idx, room, entry->MaxHp, entry->CurHp}));
        entry->Cnt -= room;
        taken += room;
        break;
      }
      call.push_back(entry);
      list->erase(list->begin() + i);
      taken += entry->Cnt;
    }
  }

  auto monsters = PlayerContext::Table<Kestovar::BattleMonster>();
  engine::Ref<InGameBattle> self(this);
  int k = 0;
  for (const auto& entry : call) {
    auto row = monsters ? monsters->GetData(entry->Idx) : nullptr;
    if (!row) continue;
    for (int i = 0; i < entry->Cnt; ++i) {
      // Numbered when the load is requested, not on arrival, so the entry in BossUnitIdxs matches
      // its unit in whatever order the loads finish.
      const int u = monsterUniqueIdx++;
      BossUnitIdxs[u] = row->idx();
      // Scene data may hold fewer than five points: the last one serves the rest.
      engine::Transform* point = nullptr;
      if (!BossRespawnTRs.empty()) {
        // k runs on across all entries, so each unit gets the next point. With three points, units
        // 0 to 2 get their own and units 3 and 4 share the last.
        const size_t at = std::min(static_cast<size_t>(k), BossRespawnTRs.size() - 1);
        if (at != static_cast<size_t>(k))
          KvLog::LogWarning(engine::Format("InGameBattle: no boss spawn point {0}; the last one is used", k));
        point = BossRespawnTRs[at].get();
      } else {
        KvLog::LogWarning("InGameBattle: no boss spawn points; the monster respawn point is used");
      }
      // A listed point can itself be empty, so this fallback covers that case as well as an empty
      // list.
      if (!point) point = MonsterRespawnTR ? MonsterRespawnTR.get() : &transform();
      ++k;
      // Only the index travels with the callback; BossLoaded looks the row up again.
      const int idx = row->idx();
      engine::Assets::InstantiateAsync(row->prefab(), engine::Vector3{1000, 0, 0},
                                       engine::Quaternion::identity(), point)
          .Completed([self, idx, u, asked = endCount_](auto handle) {
            if (InGameBattle* battle = self.get(); battle && battle->endCount_ == asked)
              battle->BossLoaded(handle.Result().get(), idx, u);
            else
              ReleaseObject(handle.Result().get());
          });
    }
  }
}

void InGameBattle::BossLoaded(engine::GameObject* instance, int monsterIdx, int uniqueIdx) {
  MonsterUnit* unit = instance ? instance->GetComponent<MonsterUnit>() : nullptr;
  auto monsters = PlayerContext::Table<Kestovar::BattleMonster>();
  auto row = monsters ? monsters->GetData(monsterIdx) : nullptr;
  if (unit && row) {
    liveMonsterUnit.emplace_back(unit);
    unit->UniqueIdx = uniqueIdx;
    InitMonster(*unit, *row, row->idx());
    if (hidden) unit->SetHiddenEffect();
    // Both refreshes need the boss in the live list with its stats set, so that searches can find
    // it and the total includes its hit points.
    UpdateMonsterTreePosition();
    UpdateMonsterHp();
  }
  ++loadCount;
}
