/*
 * Runs a dungeon battle as a chain of waves fought by a fixed group of heroes. Init loads the
 * heroes, builds the saved wave and waits for the loads; StartBattleProc then shows a toast,
 * clears the previous monsters and starts a timer that brings in one monster at a time.
 * AddDeathUnit counts the fallen, and the last one of a wave leads through NextWave back to
 * StartBattleProc. runCount_ marks each run, so loads and toasts from a stopped run are recognised
 * and dropped. Hero deaths and revivals between waves are queued until the next wave starts.
 */
#include "battle/InGameDungeon.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/MonsterUnit.h"
#include "battle/PlayerUnit.h"
#include "battle_screens/PopupToastBattle.h"
#include "battle_screens/PopupToastDungeonWave.h"
#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "core/ProjectUtility.h"
#include "core/effects/DungeonSpawnEffect.h"
#include "core/effects/EffectSystem.h"
#include "core/effects/EnergyShieldEffect.h"
#include "data/player/DailyQuestType.h"
#include "data/player/DungeonData.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/tables/BattleMonster.h"
#include "data/tables/DailyDungeonMonster.h"
#include "data/tables/DailyDungeonWave.h"
#include "data/tables/HeroBasic.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/system/Format.h"
#include "engine/system/Mathf.h"
#include "engine/system/Random.h"
#include "progression/QuestSystem.h"
#include "ui/UISystem.h"

namespace {

using Kestovar::PlayerContext;
using UnitInfo = InGameBattle::UnitInfo;

EffectSystem* Effects() {
  GameRoot* root = GameRoot::Instance();
  return root && root->Find<EffectSystem>() ? &root->EffectSystem() : nullptr;
}

// An instance the asset system does not release is destroyed instead, and null does nothing.
void ReleaseObject(engine::GameObject* object) {
  if (object && !engine::Assets::ReleaseInstance(object)) engine::Destroy(object);
}

// Null when no user data mode is set, so each caller tests the result.
DungeonData* Dungeon() {
  IUserDataMode* mode = PlayerContext::Mode();
  return mode ? mode->DungeonData().get() : nullptr;
}

// The BattleMonster row of a dungeon monster entry, or none.
std::shared_ptr<Kestovar::BattleMonsterData> MonsterRowOf(int dungeonIdx) {
  // Two steps: the dungeon entry names a monster_idx, and that selects the BattleMonster row. The
  // two indices are different keys and must not be swapped.
  auto dungeonMonsters = PlayerContext::Table<Kestovar::DailyDungeonMonster>();
  auto monsters = PlayerContext::Table<Kestovar::BattleMonster>();
  auto entry = dungeonMonsters ? dungeonMonsters->GetData(dungeonIdx) : nullptr;
  return entry && monsters ? monsters->GetData(entry->monster_idx()) : nullptr;
}

// Without a position the child sits at its parent's origin.
engine::Ref<engine::GameObject> Child(engine::GameObject& parent, const std::string& name,
                                      engine::Vector3 local = {}) {
  auto child = engine::GameObject::Create(name, &parent.transform());
  child->transform().localPosition(local);
  return child;
}

}  // namespace

// ---- The field

InGameDungeon& InGameDungeon::Build(engine::GameObject& parent, engine::Vector3 local) {
  auto root = Child(parent, "DungeonField", local);
  auto& dungeon = root->AddComponent<InGameDungeon>();
  dungeon.charRoot = &Child(*root, "CharRoot")->transform();
  dungeon.bossTrans = &Child(*root, "BossTrans", {0, 4.0f, 0})->transform();
  dungeon.middleBossTrans.clear();
  // The order counts: MonsterLoaded uses a position in this list, where 0 is the left anchor and 1
  // the right one.
  dungeon.middleBossTrans.emplace_back(&Child(*root, "MiddleBossTrans_0", {-3.0f, 3.0f, 0})->transform());
  dungeon.middleBossTrans.emplace_back(&Child(*root, "MiddleBossTrans_1", {3.0f, 3.0f, 0})->transform());
  // Two rows of five below the middle.
  auto heroes = Child(*root, "HeroTrans");
  dungeon.HeroTrans.clear();
  for (int i = 0; i < MaxDungeonHero; ++i) {
    // For i = 7 the column is 7 % 5 = 2, so x = -4 + 2 * 2 = 0, and y is -5 in the second row.
    const float x = -4.0f + 2.0f * static_cast<float>(i % 5);
    const float y = i < 5 ? -3.0f : -5.0f;
    dungeon.HeroTrans.emplace_back(&Child(*heroes, "HeroTrans_" + std::to_string(i), {x, y, 0})->transform());
  }
  return dungeon;
}

// Never returns null: after the requested anchor come the last living one and then the dungeon's
// own transform.
engine::Transform* InGameDungeon::HeroAnchor(int n) {
  if (n >= 0 && n < static_cast<int>(HeroTrans.size()))
    if (engine::Transform* t = HeroTrans[static_cast<size_t>(n)].get()) return t;
  // The scene holds fewer anchors than heroes: the hero shares the last one rather than read past
  // the list.
  KvLog::LogError(engine::Format("InGameDungeon: no hero anchor {0}; the last one is used", n));
  // Walks backwards because the last anchor itself may have been destroyed.
  for (auto it = HeroTrans.rbegin(); it != HeroTrans.rend(); ++it)
    if (engine::Transform* t = it->get()) return t;
  return &transform();
}

// The corners are set in the dungeon's local space and converted to world space, so they follow
// where the field stands. With the field at x = 100, unrotated and unscaled, the left edge lies at
// 92.
void InGameDungeon::SetDungeonBounds(UnitBase& unit) {
  const engine::Transform& t = transform();
  auto at = [&](float x, float y) {
    const engine::Vector3 p = t.TransformPoint({x, y, 0});
    return engine::Vector2{p.x, p.y};
  };
  // Corner order is upper left, lower left, upper right, lower right.
  unit.SetBoundsPos(at(-8, 8), at(-8, -8), at(8, 8), at(8, -8));
}

// ---- Set-up

void InGameDungeon::Init(const std::vector<int>& selectHeroList) {
  // Raised before anything is requested, so loads still under way from an earlier run no longer
  // match and are released.
  ++runCount_;
  daily_dungeon_hero_regen_time = PlayerContext::Define("daily_dungeon_hero_regen_time");
  loadCount = 0;
  loadPlayerUnitCnt = 0;
  DungeonData* dungeon = Dungeon();
  // The run resumes at the saved wave, which NextWave writes each time it moves on.
  Wave = dungeon ? dungeon->Wave.Value() : 0;
  betweenWaves_ = false;
  fallenBetweenWaves_.clear();
  revivalBetweenWaves_.clear();

  IUserDataMode* mode = PlayerContext::Mode();
  StageData* stage = mode ? mode->StageData().get() : nullptr;
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  engine::Ref<InGameDungeon> self(this);
  for (int h : selectHeroList) {
    if (loadPlayerUnitCnt >= MaxDungeonHero) break;
    if (h == -1) continue;
    auto row = heroes ? heroes->GetData(h) : nullptr;
    // Heroes of grade 1 or below do not take part.
    if (!row || row->grade() <= 1) continue;
    std::shared_ptr<HeroData> hero = stage ? stage->GetHero(h) : nullptr;
    if (!hero) continue;
    // Full strength whatever the recovery: the run never touches the record.
    const float hp =
        static_cast<float>(engine::RoundHalfEvenToInt(::ProjectUtility::GetSkillStatValue(h, 1))) +
        hero->stats.hp;
    const float atk = hero->stats.atk;
    // The anchor number is the count of heroes accepted so far, so skipped slots leave no gap: for
    // the list -1, A, B, hero A stands on anchor 0 and B on 1.
    engine::Transform* anchor = HeroAnchor(loadPlayerUnitCnt);
    // Counted when requested, not when loaded; otherwise heroes asked for in the same loop would
    // all get the same anchor.
    ++loadPlayerUnitCnt;
    // Hit points and attack are fixed at the request and carried to HeroLoaded.
    engine::Assets::InstantiateAsync(row->prefab(), anchor)
        .Completed([self, h, hp, atk, asked = runCount_](auto handle) {
          engine::GameObject* object = handle.Result().get();
          InGameDungeon* d = self.get();
          if (d && d->runCount_ == asked)
            d->HeroLoaded(object, h, hp, atk);
          else
            ReleaseObject(object);
        });
  }

  BuildWave();
  // No monsters are loaded ahead of the start; they arrive one by one from NextMonsterRespawn.
  loadMonsterUnitCnt = 0;
  StartCoroutine(WaitLoad([this] { FaceAndStart(); }, false));
}

// Sets up a loaded hero in the battle lists. A missing component or table row leaves the hero out
// but still counts the load.
void InGameDungeon::HeroLoaded(engine::GameObject* instance, int heroIdx, float hp, float atk) {
  PlayerUnit* unit = instance ? instance->GetComponent<PlayerUnit>() : nullptr;
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto row = heroes ? heroes->GetData(heroIdx) : nullptr;
  if (instance) instance->transform().localPosition({0, 0, 0});
  if (unit && row) {
    livePlayerUnit.emplace_back(unit);
    HeroUnits.emplace_back(unit);
    SetDungeonBounds(*unit);
    unit->UniqueIdx = playerUniqueIdx++;
    // The same value serves as current and maximum hit points, so the hero starts at full
    // strength.
    unit->SetStat(static_cast<float>(row->atk_range()), hp, hp, atk, static_cast<float>(row->speed()),
                  static_cast<float>(row->scale()));
    unit->Init(heroIdx, UnitBase::UnitType::Player, this,
               row->property_type() == 2 ? UnitBase::AttackType::Ranged : UnitBase::AttackType::Melee);
    unit->ChangeAttackMotion(row->attack_motion());
    if (EffectSystem* effects = Effects())
      effects->MultiPlay<EnergyShieldEffect>(
          unit->transform().position(),
          [](EnergyShieldEffect* shield) {
            if (shield) shield->SetAutoRemove(true, 1);
          },
          &unit->transform());
  }
  // Outside the condition on purpose: a load without a usable unit is finished too.
  ++loadCount;
}

// ---- Waves

void InGameDungeon::BuildWave() {
  // Starts from zero for each wave; the remaining count in AddDeathUnit is measured against this
  // total.
  totalMonster = 0;
  auto waves = PlayerContext::Table<Kestovar::DailyDungeonWave>();
  auto row = waves ? waves->GetData(Wave) : nullptr;
  std::vector<std::shared_ptr<UnitInfo>> entries;
  if (row) {
    const auto& ids = row->appear_monster_idx();
    const auto& counts = row->need_monster_value();
    for (size_t i = 0; i < ids.size(); ++i) {
      if (ids[i] == -1) continue;
      // The two columns are read in parallel, and an entry past the end of the counts gets 0.
      const int cnt = i < counts.size() ? counts[i] : 0;
      auto monster = MonsterRowOf(ids[i]);
      // A missing monster row gives grade 0, which fails the test below.
      const int grade = monster ? monster->grade() : 0;
      const int role = monster ? monster->property_type() : 0;
      // Grades 2 and 3 are accepted with any role, while grade 1 needs role 1, 2 or 3 because its
      // role decides the spawn list.
      const bool fits = grade == 2 || grade == 3 || (grade == 1 && role >= 1 && role <= 3);
      if (!fits) {
        // Counted, it could never fall: the wave would never end and the saved wave would hold
        // every later run there.
        KvLog::LogError(engine::Format(
            "InGameDungeon: wave {0} entry {1} has no usable monster; it is left out", Wave, ids[i]));
        continue;
      }
      entries.push_back(std::make_shared<UnitInfo>(UnitInfo{ids[i], cnt, 0, 0}));
      // Entries of 8 and 2 monsters make a total of 10, the number of deaths that ends the wave.
      totalMonster += cnt;
    }
    // Set before any monster of the wave is loaded, since MonsterLoaded multiplies hit points by
    // it.
    MultiMonsterStat = row->hp_multiple();
  }
  MonsterWaveCnt.Invoke(totalMonster, totalMonster);
  for (const auto& entry : entries) {
    // Needs no null test: entries without a monster row were left out above.
    auto monster = MonsterRowOf(entry->Idx);
    switch (monster->grade()) {
      case 1:
        if (monster->property_type() == 3)
          unitInfo.tankerMonster.push_back(entry);
        else if (monster->property_type() == 2)
          unitInfo.rangedMonster.push_back(entry);
        else
          unitInfo.meleeMonster.push_back(entry);
        break;
      case 2:
        unitInfo.middleBossMonster.push_back(entry);
        isSubBoss = true;
        break;
      // Only grade 3 reaches this branch, as the filter above lets no other grade through.
      default:
        unitInfo.BossMonster.push_back(entry);
        break;
    }
  }
}

// Moves to the wave named by the current row and saves it, so a later run begins there, then
// builds its spawn lists.
void InGameDungeon::NextWave() {
  auto waves = PlayerContext::Table<Kestovar::DailyDungeonWave>();
  auto row = waves ? waves->GetData(Wave) : nullptr;
  if (row) {
    // The next row is looked up before Wave changes, so a bad link never reaches the saved value.
    if (waves->GetData(row->next_wave())) {
      Wave = row->next_wave();
      if (DungeonData* dungeon = Dungeon()) dungeon->Wave.Value(Wave);
    } else {
      // A wave without a row would be empty for good, and saved: the run repeats this one.
      KvLog::LogError(
          engine::Format("InGameDungeon: wave {0} has no row; wave {1} is repeated", row->next_wave(), Wave));
    }
  }
  BuildWave();
}

// Brings in one monster, then schedules itself again after SpawnInterval. The chain ends when the
// battle stops or all lists are empty.
void InGameDungeon::NextMonsterRespawn() {
  if (!IsStartBattle) return;
  // The order is the spawn priority: bosses first, then middle bosses, tankers, melee and ranged
  // monsters.
  InGameBattle::UnitInfoList* lists[] = {&unitInfo.BossMonster, &unitInfo.middleBossMonster,
                                         &unitInfo.tankerMonster, &unitInfo.meleeMonster,
                                         &unitInfo.rangedMonster};
  InGameBattle::UnitInfoList* list = nullptr;
  for (auto* l : lists)
    if (!l->empty()) {
      list = l;
      break;
    }
  if (!list) return;
  // A shared copy, so the entry outlives its removal from the list and is still there when the
  // load completes.
  std::shared_ptr<UnitInfo> entry = list->front();
  // An entry with a count of 3 is served three times, leaving 2, 1 and 0, and is removed at 0.
  --entry->Cnt;
  if (entry->Cnt <= 0) list->erase(list->begin());
  if (auto monster = MonsterRowOf(entry->Idx)) {
    engine::Ref<InGameDungeon> self(this);
    engine::Transform* parent = charRoot ? charRoot.get() : &transform();
    engine::Assets::InstantiateAsync(monster->prefab(), parent)
        .Completed([self, entry, asked = runCount_](auto handle) {
          engine::GameObject* object = handle.Result().get();
          InGameDungeon* d = self.get();
          // A monster that arrives once its run stopped or its wave ended is let go at once.
          if (d && d->runCount_ == asked && d->IsStartBattle)
            d->MonsterLoaded(object, entry, entry->Idx);
          else
            ReleaseObject(object);
        });
  }
  engine::Ref<InGameDungeon> self(this);
  // Scheduled without waiting for the load, so a slow prefab does not hold up the next monster.
  StartCoroutine(GameRoot::waitTimeAndCallback(SpawnInterval, [self] {
    if (InGameDungeon* d = self.get()) d->NextMonsterRespawn();
  }));
}

void InGameDungeon::MonsterLoaded(engine::GameObject* instance, std::shared_ptr<UnitInfo> entry,
                                  int dungeonIdx) {
  auto row = MonsterRowOf(dungeonIdx);
  if (instance && row) {
    engine::Transform& t = instance->transform();
    if (row->grade() == 2) {
      engine::Transform* anchor = nullptr;
      if (!middleBossTrans.empty()) {
        // The count left in the entry picks the anchor. With two middle bosses that each load
        // before the next spawn, the first sees 1 and takes the right anchor, the second sees 0
        // and takes the left. A count outside the list falls back to 0.
        const int c =
            entry->Cnt < static_cast<int>(middleBossTrans.size()) && entry->Cnt >= 0 ? entry->Cnt : 0;
        anchor = middleBossTrans[static_cast<size_t>(c)].get();
      }
      if (!anchor) {
        KvLog::LogError("InGameDungeon: no middle-boss anchor; the boss anchor is used");
        anchor = bossTrans ? bossTrans.get() : &transform();
      }
      t.SetParent(anchor, false);
      t.localPosition({0, 0, 0});
    } else if (row->grade() == 3) {
      t.SetParent(bossTrans ? bossTrans.get() : &transform(), false);
      t.localPosition({0, 0, 0});
    } else {
      t.SetParent(charRoot ? charRoot.get() : &transform(), false);
      // A random angle in degrees turned into radians, which puts the monster on a circle around
      // charRoot. At 90 degrees the sine is 1 and the cosine 0, so it stands at x = SpawnRadius, y
      // = 0.
      const float theta = engine::Random::value() * 360.0f * 0.017453292f;
      t.localPosition({SpawnRadius * std::sin(theta), SpawnRadius * std::cos(theta), 0});
    }
  }
  MonsterUnit* unit = instance ? instance->GetComponent<MonsterUnit>() : nullptr;
  if (unit && row) {
    unit->IsNormalDeath = true;
    SetDungeonBounds(*unit);
    liveMonsterUnit.emplace_back(unit);
    unit->UniqueIdx = monsterUniqueIdx++;
    // Bosses and middle bosses are remembered by their unique number; ordinary monsters get a
    // spawn effect instead.
    if (row->grade() > 1) {
      BossUnitIdxs[unit->UniqueIdx] = row->idx();
    } else if (EffectSystem* effects = Effects()) {
      effects->MultiPlay<DungeonSpawnEffect>(unit->transform().position(), [](DungeonSpawnEffect* fx) {
        if (fx) fx->SetAutoRemove(true, 1);
      });
    }
    // Table values are scaled down: 500000 hit points with a multiple of 3 become 500000 * 0.00001
    // * 3 = 15, and an attack of 2500 becomes 2.5.
    const float h = static_cast<float>(row->hp()) * 0.00001f * static_cast<float>(MultiMonsterStat);
    unit->SetStat(static_cast<float>(row->atk_range()), h, h, static_cast<float>(row->atk()) * 0.001f,
                  static_cast<float>(row->speed()), static_cast<float>(row->scale()));
    // Passes the BattleMonster index, not the dungeon entry's, because AddDeathUnit compares
    // UnitIndex with monster_idx.
    unit->Init(row->idx(), UnitBase::UnitType::Monster, this,
               row->property_type() == 2 ? UnitBase::AttackType::Ranged : UnitBase::AttackType::Melee);
    unit->ChangeAttackMotion(row->attack_motion());
    UpdateMonsterTreePosition();
  }
  ++loadCount;
}

// ---- Start of a run and of each wave

void InGameDungeon::ReleaseWaveMonsters() {
  // The living ones too: a monster killed while the battle is stopped stays in the live list.
  for (const auto& u : deathMonsterUnits)
    if (UnitBase* unit = u.get()) ReleaseObject(&unit->gameObject());
  for (const auto& u : liveMonsterUnit)
    if (MonsterUnit* unit = u.get()) ReleaseObject(&unit->gameObject());
  // Cleared only after both loops, which read the objects through these lists.
  deathMonsterUnits.clear();
  liveMonsterUnit.clear();
  // The size of this list is the number of deaths in the wave, so it must be empty before the next
  // wave's first kill.
  monsterDeathIdxByUnitData.clear();
}

// Replays what happened to heroes between waves. It must run after IsStartBattle is set, or
// RevivalHero would not act on the queued heroes.
void InGameDungeon::CatchUpHeroes() {
  std::vector<int> fallen = std::move(fallenBetweenWaves_);
  std::vector<int> revive = std::move(revivalBetweenWaves_);
  // A moved-from vector has no guaranteed content, so both queues are emptied explicitly.
  fallenBetweenWaves_.clear();
  revivalBetweenWaves_.clear();
  for (int h : revive) RevivalHero(h);
  for (int h : fallen) HeroRevivalCooltime.Invoke(h, daily_dungeon_hero_regen_time);
}

engine::Routine InGameDungeon::StartBattleProc(bool cameraMove) {
  GameRoot* root = GameRoot::Instance();
  // A run stopped while its toast still shows (the clock, the leave) must not start again when the
  // toast closes.
  const int run = runCount_;
  // Shared between this coroutine and the toast's close callback, so the flag stays valid
  // whichever of them ends first.
  auto toastDone = std::make_shared<bool>(false);
  if (root && root->Find<Kestovar::UISystem>()) {
    if (cameraMove) {
      // The dungeon has no sub-stage, fire or middle-boss presentation: the ordinary start text.
      root->UISystem().OpenUI<PopupToastBattle>(
          [](PopupToastBattle& toast) { toast.Set(3, -1, false, false, true); },
          [toastDone] { *toastDone = true; });
    } else {
      root->UISystem().OpenUI<PopupToastDungeonWave>(
          [this](PopupToastDungeonWave& toast) { toast.SetWave(Wave); }, [toastDone] { *toastDone = true; });
    }
  } else {
    *toastDone = true;
  }
  auto toastClosed = [toastDone] { return *toastDone; };
  co_await engine::WaitUntil{toastClosed};
  co_await engine::WaitForEndOfFrame{};
  // StopBattle and Init both change runCount_, so a difference means this start is out of date.
  if (runCount_ != run) co_return;

  ReleaseWaveMonsters();
  // Must precede NextMonsterRespawn and CatchUpHeroes: the first returns at once while the flag is
  // down.
  IsStartBattle = true;
  betweenWaves_ = false;
  NextMonsterRespawn();
  for (const auto& u : livePlayerUnit)
    if (PlayerUnit* unit = u.get(); unit && !unit->IsDeath()) {
      unit->StartBattle();
      unit->SearchUnit(false, false);
    }
  CatchUpHeroes();
  // The handler is moved out and the member reset before the call, so it runs once and may set a
  // new handler itself.
  auto started = std::move(OnStartBattle);
  OnStartBattle = nullptr;
  if (started) started();
}

// ---- Deaths, revival, stop

bool InGameDungeon::AddDeathUnit(UnitBase::UnitType type, UnitBase* target) {
  if (!target) return false;
  if (!IsStartBattle) {
    // A hero who falls between waves is queued, and the cooldown begins with the next wave. Other
    // deaths outside a running battle are not counted.
    if (betweenWaves_ && type == UnitBase::UnitType::Player) fallenBetweenWaves_.push_back(target->UnitIndex);
    return false;
  }
  deltaTime = 0;
  if (type == UnitBase::UnitType::Player) {
    // A fallen hero stays in livePlayerUnit, where RevivalHero finds it again.
    HeroRevivalCooltime.Invoke(target->UnitIndex, daily_dungeon_hero_regen_time);
    return false;
  }
  if (type != UnitBase::UnitType::Monster) return false;
  if (GameRoot* root = GameRoot::Instance(); root && root->Find<QuestSystem>()) {
    QuestSystem& quests = root->QuestSystem();
    quests.AddDailyQuestValue(DailyQuestType::SP_KillEnemy, 1);
    quests.AddDailyQuestValue(DailyQuestType::KillEnemy200, 1);
    quests.AddDailyQuestValue(DailyQuestType::KillEnemy500, 1);
  }
  auto dungeonMonsters = PlayerContext::Table<Kestovar::DailyDungeonMonster>();
  auto monsters = PlayerContext::Table<Kestovar::BattleMonster>();
  // Looks for the dungeon entry by its monster index and adds that entry's points to the counter
  // of the monster's grade. The first match ends the search, so one kill scores once.
  if (dungeonMonsters && monsters)
    for (const auto& r : dungeonMonsters->DataList()) {
      if (!r || r->monster_idx() != target->UnitIndex) continue;
      auto row = monsters->GetData(r->monster_idx());
      if (DungeonData* dungeon = Dungeon(); dungeon && row) {
        auto add = [&](engine::rx::ReactiveProperty<int>& counter) {
          counter.Value(counter.Value() + r->point());
        };
        if (row->grade() == 1)
          add(dungeon->NormalMonsterPoint);
        else if (row->grade() == 2)
          add(dungeon->MiddleMonsterPoint);
        else if (row->grade() == 3)
          add(dungeon->BossMonsterPoint);
      }
      break;
    }
  // Recorded before the remaining count is taken, so this death is included: with 10 monsters, the
  // tenth death gives 10 - 10 = 0.
  monsterDeathIdxByUnitData.push_back(target->UnitIndex);
  deathMonsterUnits.emplace_back(target);
  auto it = std::find_if(liveMonsterUnit.begin(), liveMonsterUnit.end(),
                         [target](const auto& u) { return u.get() == target; });
  if (it != liveMonsterUnit.end()) liveMonsterUnit.erase(it);
  UpdateMonsterTreePosition();
  const int remaining = totalMonster - static_cast<int>(monsterDeathIdxByUnitData.size());
  MonsterWaveCnt.Invoke(remaining, totalMonster);
  if (remaining <= 0) {
    // Lowered first, which stops the spawn timer and keeps later deaths out of the count while the
    // wave changes.
    IsStartBattle = false;
    betweenWaves_ = true;
    // Comes before the toast is opened, because the toast shows the new Wave.
    NextWave();
    StartCoroutine(StartBattleProc(false));
  }
  return false;
}

void InGameDungeon::RevivalHero(int hidx) {
  if (!IsStartBattle) {
    // Queued for CatchUpHeroes between waves; once the run is stopped, the request is dropped.
    if (betweenWaves_) revivalBetweenWaves_.push_back(hidx);
    return;
  }
  if (livePlayerUnit.empty()) return;
  auto it = std::find_if(livePlayerUnit.begin(), livePlayerUnit.end(),
                         [hidx](const auto& u) { return u && u->UnitIndex == hidx; });
  if (it == livePlayerUnit.end()) return;
  PlayerUnit* unit = it->get();
  unit->Revival(transform().position());
  unit->ChangeState(UnitBase::UnitState::Idle, true);
  // Revival is given the field's centre, and this puts the hero back on its own anchor.
  unit->transform().localPosition({0, 0, 0});
  unit->SearchUnit(true, false);
  UpdatePlayerTreePosition();
}

// Ends the run but leaves units in their lists, set to idle; ReleaseWaveMonsters lets the monsters
// go at the next start.
void InGameDungeon::StopBattle() {
  IsStartBattle = false;
  betweenWaves_ = false;
  fallenBetweenWaves_.clear();
  revivalBetweenWaves_.clear();
  // Makes loads and a waiting StartBattleProc from this run out of date, so neither can act after
  // the stop.
  ++runCount_;
  for (const auto& u : livePlayerUnit)
    if (PlayerUnit* unit = u.get()) unit->ChangeState(UnitBase::UnitState::Idle, true);
  for (const auto& u : liveMonsterUnit)
    if (MonsterUnit* unit = u.get()) unit->ChangeState(UnitBase::UnitState::Idle, true);
}
