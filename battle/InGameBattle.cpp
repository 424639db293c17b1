/*
 * Runs a battle in real time between two sides of units, on a field it can also build. Init groups
 * the entries by kind, asks for up to a population limit of instances per side and keeps the rest
 * as reserves. Once the instances are counted in, a start routine shows a toast, places the units
 * and opens the battle. Update then refreshes the positions used by target searches, while
 * AddDeathUnit answers each death with a reserve and recounts that side. A side whose total
 * reaches zero ends the battle through a handler that fires once.
 */
#include "battle/InGameBattle.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "battle/MonsterUnit.h"
#include "battle/PlayerUnit.h"
#include "battle/UnitLayoutGroup.h"
#include "battle_screens/PopupToastBattle.h"
#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "core/effects/EffectSystem.h"
#include "core/effects/UnitGoodsEffect.h"
#include "data/player/DailyQuestType.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/player/UnitData.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/BattleChapter.h"
#include "data/tables/BattleMonster.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/system/Format.h"
#include "engine/system/Mathf.h"
#include "engine/system/Random.h"
#include "engine/system/SafeMath.h"
#include "engine/time/Time.h"
#include "progression/QuestSystem.h"
#include "screens/PopupDimFadeInOut.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"

namespace {

using UnitInfo = InGameBattle::UnitInfo;
using UnitInfoList = InGameBattle::UnitInfoList;
using Kestovar::PlayerContext;

// Moves entries from the group's end into the deployment while the population lasts; an entry too
// big for what is left is split, its remainder staying in the group as the reserve.
void Deploy(UnitInfoList& group, int& population, UnitInfoList& deployment) {
  // Going from the end lets entries be erased without disturbing the indices still to come. With
  // 10 places and counts of 4 and 8, the 8 moves whole, then 2 of the 4 are split off and 2 stay
  // behind.
  for (int i = static_cast<int>(group.size()) - 1; i >= 0; --i) {
    if (population <= 0) return;
    const std::shared_ptr<UnitInfo> entry = group[static_cast<size_t>(i)];
    if (entry->Cnt <= 0) continue;
    if (entry->Cnt <= population) {
      deployment.push_back(entry);
      group.erase(group.begin() + i);
      population -= entry->Cnt;
    } else {
      // The split needs an entry of its own, because the group's entry goes on counting the
      // remainder.
      deployment.push_back(
          std::make_shared<UnitInfo>(UnitInfo{entry->Idx, population, entry->MaxHp, entry->CurHp}));
      entry->Cnt -= population;
      population = 0;
    }
  }
}

int SumCnt(const UnitInfoList& list) {
  int n = 0;
  for (const auto& e : list) n += e->Cnt;
  return n;
}

// The hit points and attack of a subjugation monster: the row's thousandths scaled by the island's
// strength, truncated. The product of two int32 is exact in 64 bits; the result saturates into an int.
int SubjugationStat(int value, int multi) {
  // A row value of 25000 at a strength of 1500 gives 37.5, cut to 37.
  const std::int64_t scaled = static_cast<std::int64_t>(value) * multi / 1000000;
  return engine::TruncToInt(static_cast<double>(scaled));
}

}  // namespace

void InGameBattleBg::SetNight(bool isSub, bool isFire, bool boss) {
  // Fire and boss stages use the night pictures too; fire only adds its own layer on top. Day and
  // night exclude each other.
  const bool isNight = isSub || isFire || boss;
  Kestovar::Utility::SetActiveCheck(night.get(), isNight);
  Kestovar::Utility::SetActiveCheck(nightFront.get(), isNight);
  Kestovar::Utility::SetActiveCheck(day.get(), !isNight);
  Kestovar::Utility::SetActiveCheck(dayFront.get(), !isNight);
  Kestovar::Utility::SetActiveCheck(fireObj.get(), isFire);
}

void InGameBattle::IngameUnitInfo::AddPlayer(const std::shared_ptr<UnitInfo>& entry, int barracksIdx) {
  // A barracks number outside 1 to 3 puts the entry in no group, so it is neither deployed nor
  // used as a reserve.
  switch (barracksIdx) {
    case 3:
      tankerPlayer.push_back(entry);
      break;
    case 2:
      rangedPlayer.push_back(entry);
      break;
    case 1:
      meleePlayer.push_back(entry);
      break;
    default:
      break;
  }
}

// Speaks of the reserve groups only. Units already on the field were taken out of them and are not
// considered here.
bool InGameBattle::IngameUnitInfo::IsFinishMonster() const {
  return tankerMonster.empty() && rangedMonster.empty() && meleeMonster.empty() &&
         middleBossMonster.empty() && BossMonster.empty();
}

bool InGameBattle::IngameUnitInfo::IsFinishPlayer() const {
  return tankerPlayer.empty() && rangedPlayer.empty() && meleePlayer.empty() && heroPlayer.empty();
}

InGameBattle::InGameBattle() = default;
InGameBattle::~InGameBattle() = default;

void InGameBattle::Awake() {
  // Nothing is shown until SetChapter picks a background.
  ShowAllBgObject(false);
}

void InGameBattle::ShowAllBgObject(bool show) {
  for (const auto& bg : chapterBgObjArr)
    if (InGameBattleBg* b = bg.get()) Kestovar::Utility::SetActiveCheck(&b->gameObject(), show);
}

void InGameBattle::SetChapter(int chpater, int sub, bool fireStage, bool boss) {
  for (size_t i = 0; i < chapterBgObjArr.size(); ++i) {
    InGameBattleBg* bg = chapterBgObjArr[i].get();
    if (!bg) continue;
    // Chapters count from 1 and the array from 0, so chapter 3 shows entry 2. A number beyond the
    // array shows none.
    const bool shown = chpater == static_cast<int>(i) + 1;
    Kestovar::Utility::SetActiveCheck(&bg->gameObject(), shown);
    // A sub of -1 means no sub stage; any other value turns the background to night.
    if (shown) bg->SetNight(sub != -1, fireStage, boss);
  }
  // The dim follows the sub stage and fire only. A boss changes the chapter's own pictures without
  // it.
  Kestovar::Utility::SetActiveCheck(nightBg.get(), sub != -1 || fireStage);
  subIndex = sub;
  isFireStage = fireStage;
}

void InGameBattle::Init(const UnitInfoList& _monsterInfos, bool _hidden, bool _subjugation) {
  hidden = _hidden;
  // Set before the rest, because the grouping, the heroes' hit points and the monsters' stats all
  // depend on it.
  subjugation = _subjugation;
  ResetCounts();

  IUserDataMode* mode = PlayerContext::Mode();
  StageData* stage = mode ? mode->StageData().get() : nullptr;
  SubjugationData* subj = mode ? mode->Subjugation().get() : nullptr;

  // The army, one entry per unit index in order of first appearance.
  UnitInfoList grouped;
  // Remembers where each unit index sits in the grouped list, so a repeat only raises a count: 5,
  // 7, 5 becomes two of 5 and one of 7.
  std::unordered_map<int, size_t> at;
  auto count = [&](int idx) {
    // emplace leaves an existing key alone and returns it, so the list's size is used as the
    // position only for an index seen for the first time.
    auto [it, fresh] = at.emplace(idx, grouped.size());
    if (fresh) grouped.push_back(std::make_shared<UnitInfo>(UnitInfo{idx, 0, 0, 0}));
    ++grouped[it->second]->Cnt;
  };
  if (subjugation) {
    if (subj)
      for (int idx : subj->UnitList) count(idx);
  } else if (stage) {
    for (const auto& unit : stage->UnitList)
      if (unit) count(unit->idx);
  }
  // Heroes are not in the grouped list yet, so they do not affect this.
  OnlyOneType = grouped.size() == 1;

  // The heroes are listed, never deployed here: they enter the field later.
  const engine::rx::ReactiveCollection<int>* slots =
      subjugation ? (subj ? &subj->HeroSlot : nullptr) : (stage ? &stage->HeroSlot : nullptr);
  if (slots)
    for (int h : *slots) {
      // -1 marks an empty slot.
      if (h == -1) continue;
      auto entry = std::make_shared<UnitInfo>(UnitInfo{h, 1, 0, 0});
      // Listed before its data is looked up, so a hero without data is still in the list, with hit
      // points of 0.
      unitInfo.heroPlayer.push_back(entry);
      std::shared_ptr<HeroData> hero = stage ? stage->GetHero(h) : nullptr;
      if (!hero) continue;
      const int bonus = engine::RoundHalfEvenToInt(::ProjectUtility::GetSkillStatValue(h, 1));
      // Runs before CurHp is read below, so that the number taken includes whatever the recovery
      // changed.
      hero->CheckRecovery();
      // A subjugation keeps its own hit points for each hero, apart from the ones the hero has in
      // the stages.
      if (subjugation)
        entry->CurHp = static_cast<float>(subj ? subj->GetHeroHp(subj->FindHeroIndex(h)) : 0);
      else
        entry->CurHp = static_cast<float>(bonus + engine::RoundHalfEvenToInt(hero->CurHp));
      entry->MaxHp = static_cast<float>(bonus + engine::RoundHalfEvenToInt(hero->stats.hp));
    }

  DeployAndLoad(grouped, _monsterInfos);
}

// The unique indices number the units of one battle in order of arrival and so start again at 0.
// The maxima have to be 0 here because DeployAndLoad adds to them entry by entry.
void InGameBattle::ResetCounts() {
  playerUniqueIdx = 0;
  monsterUniqueIdx = 0;
  BossUnitIdxs.clear();
  heroRespawnIdxs.clear();
  PlayerDeathIdxByUnitData.clear();
  monsterDeathIdxByUnitData.clear();
  maxPlayerHp = engine::BigInteger(0);
  maxMonsterHp = engine::BigInteger(0);
}

void InGameBattle::DeployAndLoad(const UnitInfoList& grouped, const UnitInfoList& _monsterInfos) {
  // The player's groups and maximum.
  auto units = PlayerContext::Table<Kestovar::BarracksUnit>();
  for (const auto& entry : grouped) {
    // Indices from HERO_IDX_ADD up belong to heroes, which are neither grouped nor counted here.
    if (entry->Idx >= UnitData::HERO_IDX_ADD) continue;
    auto row = units ? units->GetData(entry->Idx) : nullptr;
    if (!row) continue;
    unitInfo.AddPlayer(entry, row->barracks_idx());
    const auto stat = ::ProjectUtility::GetUnitStat(*row);
    // Rounded for one unit and then multiplied, as UpdatePlayerHp also rounds unit by unit: three
    // units of 10.4 count 30, not 31.
    const int hp = stat ? engine::Mathf::RoundToInt(stat->hp) : 0;
    maxPlayerHp += engine::BigInteger(entry->Cnt) * engine::BigInteger(hp);
  }
  curPlyerHp = maxPlayerHp;

  UnitInfoList deployment;
  // The limit is per side and is filled in this order, so tankers take the places first and ranged
  // units get what is left.
  int population = MaxUnitPopulation;
  Deploy(unitInfo.tankerPlayer, population, deployment);
  Deploy(unitInfo.meleePlayer, population, deployment);
  Deploy(unitInfo.rangedPlayer, population, deployment);
  // The number of instances asked for below, which WaitLoad compares with those that have come
  // back.
  loadPlayerUnitCnt = SumCnt(deployment);

  // The loads can finish after this object is gone, so their callbacks reach it through a Ref.
  engine::Ref<InGameBattle> self(this);
  engine::Transform* playerParent = playerLG ? &playerLG->transform() : &transform();
  for (const auto& entry : deployment) {
    auto row = units ? units->GetData(entry->Idx) : nullptr;
    const std::string address = row ? row->unit_prefab() : std::string();
    for (int i = 0; i < entry->Cnt; ++i)
      engine::Assets::InstantiateAsync(address, playerParent)
          .Completed([self, entry, asked = endCount_](auto handle) {
            // A unit that arrives after the battle ended is let go.
            engine::GameObject* object = handle.Result().get();
            if (InGameBattle* battle = self.get(); battle && battle->endCount_ == asked)
              battle->SetUpPlayerUnit(object, entry);
            else if (object && !engine::Assets::ReleaseInstance(object))
              engine::Destroy(object);
          });
  }

  // The monsters' groups and maximum. An entry without its row is logged and left out: counted but
  // never created, it would hold the start back for good.
  isSubBoss = false;
  auto monsters = PlayerContext::Table<Kestovar::BattleMonster>();
  for (const auto& entry : _monsterInfos) {
    if (!entry) continue;
    auto row = monsters ? monsters->GetData(entry->Idx) : nullptr;
    if (!row) {
      KvLog::LogError(
          engine::Format("InGameBattle: no BattleMonster row {0}; the entry is left out", entry->Idx));
      continue;
    }
    // Only grade 1 is sorted by property type and offered to Deploy below. Grades 2 and 3 stay in
    // their groups, still counting towards the side's maximum, and GetMonsterUnit hands them out
    // ahead of the ordinary reserves.
    switch (row->grade()) {
      case 1:
        if (row->property_type() == 3)
          unitInfo.tankerMonster.push_back(entry);
        else if (row->property_type() == 2)
          unitInfo.rangedMonster.push_back(entry);
        else if (row->property_type() == 1)
          unitInfo.meleeMonster.push_back(entry);
        break;
      case 2:
        unitInfo.middleBossMonster.push_back(entry);
        isSubBoss = true;
        break;
      case 3:
        unitInfo.BossMonster.push_back(entry);
        break;
      default:
        break;
    }
    if (subjugation) {
      // Truncated for one monster before it is multiplied: a row of 1500 at a strength of 1500 is
      // 2.25 and counts 2, so ten of them count 20. UpdateMonsterHp has to use the same arithmetic
      // for the fallen.
      engine::BigInteger each =
          engine::BigInteger(row->hp()) * engine::BigInteger(MultiMonsterStat) / engine::BigInteger(1000000);
      maxMonsterHp += each * engine::BigInteger(entry->Cnt);
    } else {
      const int each = engine::Mathf::RoundToInt(static_cast<float>(row->hp()) * 0.001f);
      maxMonsterHp += engine::BigInteger(entry->Cnt) * engine::BigInteger(each);
    }
  }
  curMonsterHp = maxMonsterHp;

  deployment.clear();
  // The monsters get a full limit of their own, whatever the player's side used.
  population = MaxUnitPopulation;
  Deploy(unitInfo.tankerMonster, population, deployment);
  Deploy(unitInfo.meleeMonster, population, deployment);
  Deploy(unitInfo.rangedMonster, population, deployment);

  // Only the instances actually asked for are waited for.
  loadMonsterUnitCnt = 0;
  engine::Transform* monsterParent = monsterLG ? &monsterLG->transform() : &transform();
  for (const auto& entry : deployment) {
    auto row = monsters ? monsters->GetData(entry->Idx) : nullptr;
    if (!row || entry->Cnt <= 0) continue;
    loadMonsterUnitCnt += entry->Cnt;
    const int idx = row->idx();
    for (int i = 0; i < entry->Cnt; ++i)
      engine::Assets::InstantiateAsync(row->prefab(), monsterParent)
          .Completed([self, idx, asked = endCount_](auto handle) {
            engine::GameObject* object = handle.Result().get();
            if (InGameBattle* battle = self.get(); battle && battle->endCount_ == asked)
              battle->SetUpMonsterUnit(object, idx);
            else if (object && !engine::Assets::ReleaseInstance(object))
              engine::Destroy(object);
          });
  }

  // Started only once both expected counts are final; on a partial count the wait could end too
  // early.
  StartCoroutine(WaitLoad([this] { AfterLoad(); }, false));
}

void InGameBattle::SetUpPlayerUnit(engine::GameObject* instance, const std::shared_ptr<UnitInfo>& entry) {
  PlayerUnit* unit = instance ? instance->GetComponent<PlayerUnit>() : nullptr;
  auto units = PlayerContext::Table<Kestovar::BarracksUnit>();
  auto row = units ? units->GetData(entry->Idx) : nullptr;
  if (unit && row) {
    // The unit is listed before it is initialised and keeps the unique index for as long as it is
    // in the battle.
    livePlayerUnit.emplace_back(unit);
    unit->UniqueIdx = playerUniqueIdx++;
    InitPlayer(*unit, *row, entry->Idx);
  }
  // Counted even when the instance is missing or has no unit component, since WaitLoad would
  // otherwise never reach its number.
  ++loadCount;
}

void InGameBattle::InitPlayer(PlayerUnit& unit, const Kestovar::BarracksUnitData& row, int idx) {
  const auto stat = ::ProjectUtility::GetUnitStat(row);
  const float hp = stat ? stat->hp : 0;
  const float atk = stat ? stat->atk : 0;
  // The hit points go in twice, and the last argument is a fixed 1000 where InitMonster passes the
  // scale from its row.
  unit.SetStat(static_cast<float>(row.unit_atk_range()), hp, hp, atk, static_cast<float>(row.unit_speed()),
               1000);
  // Barracks 2 is the one AddPlayer puts among the ranged units, so the group and the way of
  // attacking agree.
  unit.Init(idx, UnitBase::UnitType::Player, this,
            row.barracks_idx() == 2 ? UnitBase::AttackType::Ranged : UnitBase::AttackType::Melee);
  unit.ChangeAttackMotion(row.attack_motion());
}

void InGameBattle::SetUpMonsterUnit(engine::GameObject* instance, int monsterIdx) {
  MonsterUnit* unit = instance ? instance->GetComponent<MonsterUnit>() : nullptr;
  auto monsters = PlayerContext::Table<Kestovar::BattleMonster>();
  auto row = monsters ? monsters->GetData(monsterIdx) : nullptr;
  if (unit && row) {
    liveMonsterUnit.emplace_back(unit);
    unit->UniqueIdx = monsterUniqueIdx++;
    // Grades above 1 are bosses. They are kept by unique index because two of them can share one
    // table row.
    if (row->grade() > 1) BossUnitIdxs[unit->UniqueIdx] = row->idx();
    InitMonster(*unit, *row, row->idx());
    if (hidden) unit->SetHiddenEffect();
  }
  ++loadCount;
}

// Used for the first monsters and for reserves alike. Outside a subjugation the fraction is kept,
// so a row of 2400 fights with 2.4 hit points although the side's maximum counts it as 2.
void InGameBattle::InitMonster(MonsterUnit& unit, const Kestovar::BattleMonsterData& row, int idx) {
  float hp, atk;
  if (subjugation) {
    hp = static_cast<float>(SubjugationStat(row.hp(), MultiMonsterStat));
    atk = static_cast<float>(SubjugationStat(row.atk(), MultiMonsterStat));
  } else {
    hp = static_cast<float>(row.hp()) * 0.001f;
    atk = static_cast<float>(row.atk()) * 0.001f;
  }
  unit.SetStat(static_cast<float>(row.atk_range()), hp, hp, atk, static_cast<float>(row.speed()),
               static_cast<float>(row.scale()));
  unit.Init(idx, UnitBase::UnitType::Monster, this,
            row.property_type() == 2 ? UnitBase::AttackType::Ranged : UnitBase::AttackType::Melee);
  unit.ChangeAttackMotion(row.attack_motion());
}

// loadCount is shared by both sides. With revival set only the player's instances are waited for,
// otherwise those of both sides.
engine::Routine InGameBattle::WaitLoad(std::function<void()> OnLoadComp, bool revival) {
  // At least one frame passes: nothing the screen listens to fires inside Init.
  do {
    co_await engine::NextFrame{};
  } while (loadCount < (revival ? loadPlayerUnitCnt : loadPlayerUnitCnt + loadMonsterUnitCnt));
  if (OnLoadComp) OnLoadComp();
}

engine::Routine InGameBattle::WaitTime(float time, std::function<void()> callback) {
  co_await engine::WaitForSeconds{time};
  if (callback) callback();
}

void InGameBattle::AfterLoad() {
  // The formations are laid out before the search trees are built, so that the trees hold the
  // final places.
  if (playerLG) playerLG->UpdatePosition();
  if (monsterLG) monsterLG->UpdatePosition();
  FaceAndStart();
}

void InGameBattle::FaceAndStart() {
  for (const auto& u : livePlayerUnit)
    if (PlayerUnit* unit = u.get()) {
      engine::Transform& t = unit->transform();
      const engine::Vector3 s = t.localScale();
      // Mirrors the unit by turning its x scale round. A second pass over the same units would
      // turn them back.
      t.localScale({-s.x, s.y, 1});
    }
  // The first searches can come from the start routine before Update has refreshed anything, so
  // the trees are filled here.
  UpdatePlayerTreePosition();
  UpdateMonsterTreePosition();
  StartBattle();
}

// The start routine is launched first and runs on its own. What follows concerns only the fade and
// the announcement of a boss.
void InGameBattle::StartBattle() {
  StartCoroutine(StartBattleProc(true));
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  if (root->Find<Kestovar::UISystem>())
    if (auto* fade = root->UISystem().GetUI<PopupDimFadeInOut>()) fade->Hide();
  if (root->CurGameType == GameType::Tutorial) return;
  // Without a boss in reserve there is nothing to announce, and OnReadyBattle is not called from
  // here.
  if (unitInfo.BossMonster.empty() && unitInfo.middleBossMonster.empty()) return;
  // The root's timed routine, run on the controller itself: it ends with the field.
  engine::Ref<InGameBattle> self(this);
  StartCoroutine(GameRoot::waitTimeAndCallback(1.0f, [self] {
    InGameBattle* battle = self.get();
    if (!battle) return;
    battle->BossShow();
    // Moved out and emptied before the call, so that the handler fires once and may set a new one
    // while it runs.
    auto ready = std::move(battle->OnReadyBattle);
    battle->OnReadyBattle = nullptr;
    if (ready) ready();
  }));
}

engine::Routine InGameBattle::StartBattleProc(bool) {
  if (subjugation) ApplyBuff();
  GameRoot* root = GameRoot::Instance();
  // Shared with the toast's callback, which may be called after this routine has moved on or
  // ended. Without a UI system it is set at once and the wait below passes.
  auto toastDone = std::make_shared<bool>(false);
  if (root && root->Find<Kestovar::UISystem>()) {
    root->UISystem().OpenUI<PopupToastBattle>(
        [this](PopupToastBattle& toast) { toast.Set(3, subIndex, isFireStage, isSubBoss, true); },
        [toastDone] { *toastDone = true; });
  } else {
    *toastDone = true;
  }
  auto toastClosed = [toastDone] { return *toastDone; };
  co_await engine::WaitUntil{toastClosed};
  co_await engine::WaitForEndOfFrame{};

  if (IsPlayAutoRespawnTutorial && !subjugation && root && root->Find<TutorialSystem>()) {
    TutorialSystem& tutorial = root->TutorialSystem();
    // A key seen before only runs the end hook inside StartTutorial, before ours is set: waiting
    // for it then would hold the battle for good.
    const bool seenBefore = tutorial.IsClearTuto("5");
    tutorial.StartTutorial("5");
    if (!seenBefore) {
      auto ended = std::make_shared<bool>(false);
      tutorial.OnTutorialEnd = [ended] { *ended = true; };
      auto tutorialEnded = [ended] { return *ended; };
      co_await engine::WaitUntil{tutorialEnded};
    }
  }

  // Raised before the units are placed, because the target searches find nothing while it is
  // false.
  IsStartBattle = true;
  if (subjugation) CreateSubjugationHero();

  // A separate list of plain pointers, so that the walk in PlaceForStart does not depend on the
  // live lists staying as they are while units start. It is reused for the second side.
  std::vector<UnitBase*> units;
  units.reserve(std::max(liveMonsterUnit.size(), livePlayerUnit.size()));
  for (const auto& u : liveMonsterUnit)
    if (u) units.push_back(u.get());
  PlaceForStart(units, monsterLG.get());
  units.clear();
  for (const auto& u : livePlayerUnit)
    if (u) units.push_back(u.get());
  PlaceForStart(units, playerLG.get());

  auto started = std::move(OnStartBattle);
  OnStartBattle = nullptr;
  if (started) started();
}

// Starts each unit and gives it its first move. The front row, whose sibling index is below the
// column count, looks for a target at once; the rows behind walk up to a place of the front row.
void InGameBattle::PlaceForStart(const std::vector<UnitBase*>& units, UnitLayoutGroup* group) {
  const int n = static_cast<int>(units.size());
  const int c = group ? group->col : 0;
  for (UnitBase* unit : units) {
    if (unit->IsDeath()) continue;
    unit->StartBattle();
    const int s = unit->transform().GetSiblingIndex();
    // Units that skip collisions search at once too, wherever they stand.
    if (s < c || unit->skipCollision) {
      unit->SearchUnit(false, false);
      continue;
    }
    // The column within the row. The Safe forms are used because c is 0 when there is no group,
    // and plain division would then be undefined.
    int k = engine::SafeMod(s, c);
    // A last row that is not full is moved towards the middle. With 5 columns and 12 units the
    // last row holds 2, the shift is 1.5 rounded to 2, and units 10 and 11 head for columns 2 and
    // 3.
    if (engine::SafeDiv(s, c) >= engine::SafeDiv(n, c))
      k += engine::Mathf::RoundToInt(static_cast<float>(c - engine::SafeMod(n, c)) * 0.5f);
    // The target is the position of the k-th child, so a column without a child leaves the unit
    // without a starting place.
    if (group && k >= 0 && k < group->transform().childCount())
      unit->SetInitPos(group->transform().GetChild(k)->position());
  }
}

// ---- The battle field

namespace {

engine::Ref<engine::GameObject> FieldChild(engine::GameObject& parent, const std::string& name,
                                           engine::Vector3 local = {}) {
  auto child = engine::GameObject::Create(name, &parent.transform());
  child->transform().localPosition(local);
  return child;
}

void Picture(engine::GameObject& object, std::shared_ptr<engine::Sprite> sprite, int order,
             engine::Color tint, float size) {
  auto& picture = object.AddComponent<engine::SpriteRenderer>();
  picture.sprite = std::move(sprite);
  picture.sortingLayerName = "InGame";
  picture.sortingOrder = order;
  picture.color = tint;
  object.transform().localScale({size, size, 1});
}

}  // namespace

// The component has to exist first, because the other form only fills in the references of a
// controller it is given.
void InGameBattle::BuildField(engine::GameObject& root) {
  BuildField(root, root.AddComponent<InGameBattle>());
}

void InGameBattle::BuildField(engine::GameObject& root, InGameBattle& battle) {
  // The field's origin is the middle of the default battle area; the two formations face each other
  // across it, the player's on the left.
  Kestovar::Config* config = Kestovar::Config::Instance();
  auto chapters = PlayerContext::Table<Kestovar::BattleChapter>();
  auto backgrounds = FieldChild(root, "Backgrounds");
  // One background is added per chapter in order, even when its row or picture is missing, so that
  // entry chapter - 1 is the one SetChapter looks for.
  for (int chapter = 1; chapter <= kChapterBackgrounds; ++chapter) {
    auto look = FieldChild(*backgrounds, engine::Format("Chapter_{0:00}", chapter));
    auto& bg = look->AddComponent<InGameBattleBg>();
    auto row = chapters ? chapters->GetData(chapter) : nullptr;
    auto sprite = config && row ? config->GetMapImg(row->prefab_chapeter_map()) : nullptr;
    // The five layers share one picture and differ in order and tint: night is the day picture
    // darkened, and fire lies over both.
    auto part = [&](const char* name, int order, engine::Color tint) {
      auto object = FieldChild(*look, name);
      Picture(*object, sprite, order, tint, 3);
      return object;
    };
    bg.day = part("Day", 0, engine::Color::white);
    bg.dayFront = part("DayFront", 1, {1, 1, 1, 0.2f});
    bg.night = part("Night", 0, {0.35f, 0.4f, 0.6f, 1});
    bg.nightFront = part("NightFront", 1, {0.2f, 0.25f, 0.45f, 0.3f});
    bg.fireObj = part("Fire", 2, {1, 0.5f, 0.15f, 0.25f});
    battle.chapterBgObjArr.emplace_back(&bg);
  }
  auto night = FieldChild(root, "NightBg");
  Picture(*night, config ? config->GetIngameImg("World_Dim") : nullptr, 3, {0, 0, 0.2f, 0.35f}, 16);
  battle.nightBg = night;

  auto player = FieldChild(root, "PlayerLG", {-4, -1, 0});
  battle.playerLG = &player->AddComponent<UnitLayoutGroup>();
  auto monster = FieldChild(root, "MonsterLG", {4.5f, -1, 0});
  auto& monsterGroup = monster->AddComponent<UnitLayoutGroup>();
  // Set on this side only; the player's group keeps the default.
  monsterGroup.monster = true;
  battle.monsterLG = &monsterGroup;
  battle.PlayerRespawnTR = &FieldChild(root, "PlayerRespawn", {-7, -3, 0})->transform();
  battle.MonsterRespawnTR = &FieldChild(root, "MonsterRespawn", {6.5f, -4, 0})->transform();

  auto spots = [&root](const char* name, float x, std::vector<engine::Ref<engine::Transform>>& list) {
    auto group = FieldChild(root, name);
    // Five spots in a column at the given x, going down from y 1 to y -3 in steps of 1.
    for (int i = 0; i < 5; ++i)
      list.emplace_back(&FieldChild(*group, engine::Format("Spot_{0}", i), {x, 1.0f - i, 0})->transform());
  };
  spots("HeroFront", -1, battle.HeroRespawnFrontTRs);
  spots("HeroMiddle", -3, battle.HeroRespawnMiddleTRs);
  spots("HeroBack", -5, battle.HeroRespawnBackTRs);
  spots("BossSpots", 5, battle.BossRespawnTRs);
  // The backgrounds were added after the controller, so hiding them is repeated here and not left
  // to Awake.
  battle.ShowAllBgObject(false);
}

// ---- The loop

namespace {

// Writes the live units' positions into the set in list order, resizing only when the count
// changed, and rebuilds it. A unit gone meanwhile keeps a point far away, where no search prefers
// it, and maps to nothing.
template <class List>
void Refresh(engine::PointSet& set, const List& live) {
  // Point i belongs to live unit i. Search results come back as these indices, so the order must
  // not differ from the list's.
  auto& points = set.points();
  if (points.size() != live.size()) points.resize(live.size());
  for (std::size_t i = 0; i < live.size(); ++i) {
    const auto* unit = live[i].get();
    points[i] = unit ? unit->transform().position() : engine::Vector3{1e9f, 1e9f, 0};
  }
  set.Rebuild();
}

// The unit a search result names: the result is an index into the live list as it was at the last
// refresh, and deaths and arrivals change the list between refreshes, so an index beyond the list
// as it is now names nothing.
template <class List>
UnitBase* At(const List& live, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= live.size()) return nullptr;
  return live[static_cast<std::size_t>(index)].get();
}

// Accepts null, so the result of At can be passed straight in.
bool Lives(const UnitBase* unit) {
  return unit && !unit->IsDeath();
}

int64_t RoundedStat(float value) {
  return engine::RoundHalfEvenToLong(value);
}

// Whole numbers summed exactly: in 64 bits while the sum fits, the rest in arbitrary precision. The
// totals run after every hit, over every unit of a side; an arbitrary-precision addition per unit
// was most of their cost.
class ExactSum {
 public:
  void Add(std::int64_t v) {
    std::int64_t sum;
    // The builtin reports an overflow instead of wrapping. The part so far is then moved to the
    // big number and v starts a new part: the largest 64-bit value plus 1 is kept as that value in
    // big_ and 1 in part_.
    if (!__builtin_add_overflow(part_, v, &sum)) {
      part_ = sum;
      return;
    }
    big_ += engine::BigInteger(part_);
    part_ = v;
  }
  void Add(const engine::BigInteger& v) { big_ += v; }
  engine::BigInteger Total() const {
    engine::BigInteger total(part_);
    // While no overflow has happened big_ is 0, and this addition is saved.
    if (big_ != 0) total += big_;
    return total;
  }

 private:
  std::int64_t part_ = 0;
  engine::BigInteger big_{0};
};

// What a fallen unit of a table row counts, worked out once per row and per total: the fallen of a
// battle are mostly of a few kinds, and nothing a row's count depends on changes within a total.
template <class Value>
class PerRow {
 public:
  // Calls make only for an index not kept yet. When make gives nothing, null is returned and
  // nothing is remembered, so the next request for that index asks again.
  template <class Make>
  const Value* Get(int idx, Make&& make) {
    for (const auto& [key, value] : kept_)
      if (key == idx) return &value;
    std::optional<Value> v = make();
    if (!v) return nullptr;
    // The list never grows past the room reserved at the start, because a reallocation would move
    // the values that earlier returned pointers refer to.
    if (kept_.size() == kept_.capacity()) {
      // Full: this one is not kept.
      spare_ = std::move(*v);
      // Good only until the next value that finds the list full, which overwrites it. The callers
      // use the value at once.
      return &spare_;
    }
    kept_.emplace_back(idx, std::move(*v));
    return &kept_.back().second;
  }
  // Empties the list but keeps its room, so a static instance needs no new memory for its entries.
  void Clear() { kept_.clear(); }
  explicit PerRow(std::size_t room) { kept_.reserve(room); }

 private:
  std::vector<std::pair<int, Value>> kept_;
  Value spare_{};
};

// curHp x 100 / maxHp as an integer quotient, in hundredths; 0 when nothing is left.
float Share(const engine::BigInteger& cur, const engine::BigInteger& max) {
  // The test on max also keeps the division below from dividing by 0.
  if (cur <= 0 || max <= 0) return 0;
  // The division cuts off: 999 of 1000 gives 0.99, and 5 of 1000 already gives 0.
  const engine::BigInteger percent = cur * engine::BigInteger(100) / max;
  return static_cast<float>(percent.ToInt64Saturating()) / 100.0f;
}

}  // namespace

void InGameBattle::UpdatePlayerTreePosition() {
  Refresh(playerTree, livePlayerUnit);
}

void InGameBattle::UpdateMonsterTreePosition() {
  Refresh(monsterTree, liveMonsterUnit);
}

void InGameBattle::Update() {
  if (!IsStartBattle) return;
  // Every unit asks for its overlaps this frame, and no collider changes its shape in a battle.
  engine::Physics2D::HoldShapesThisFrame();
  // Target searches made after this point in the frame use these positions.
  UpdatePlayerTreePosition();
  UpdateMonsterTreePosition();
  // A slower recount for damage that killed nobody: it runs once more than a second has built up
  // since the last recount or death. AddDeathUnit sets the timer back because it recounts its side
  // itself.
  if (deltaTime > 1.0f) {
    UpdatePlayerHp();
    UpdateMonsterHp();
    // The player's side is judged first, so when both totals are 0 the battle counts as lost.
    if (curPlyerHp <= 0)
      Report(false);
    else if (curMonsterHp <= 0)
      Report(true);
    deltaTime = 0;
  }
  deltaTime += engine::Time::deltaTime();
}

void InGameBattle::Report(bool win) {
  // Single shot: emptied before the call, so a listener that re-arms it keeps its new handler.
  auto result = std::move(OnResult);
  OnResult = nullptr;
  // A later result finds the handler empty and does nothing, unless a new one has been set.
  if (result) result(win);
}

// uType is the side that searches, and the other side's tree is used. It returns the first living
// unit among findCnt candidates; when none of those lives the answer is null, even if others stand
// further away.
UnitBase* InGameBattle::GetNearTargetUnit(UnitBase::UnitType uType, engine::Vector3 position, int findCnt) {
  if (!IsStartBattle) return nullptr;
  const bool monsterSearches = uType == UnitBase::UnitType::Monster;
  if (!monsterSearches && uType != UnitBase::UnitType::Player) return nullptr;
  query.KNearest(monsterSearches ? playerTree : monsterTree, position, findCnt, found_);
  for (const engine::KdResult& r : found_) {
    UnitBase* unit = monsterSearches ? At(livePlayerUnit, r.index) : At(liveMonsterUnit, r.index);
    if (Lives(unit)) return unit;
  }
  return nullptr;
}

UnitBase* InGameBattle::GetFarTargetUnit(UnitBase::UnitType uType, engine::Vector3 position) {
  if (!IsStartBattle) return nullptr;
  const bool monsterSearches = uType == UnitBase::UnitType::Monster;
  if (!monsterSearches && uType != UnitBase::UnitType::Player) return nullptr;
  // A monster asks for a single candidate, so for it the farthest target is the nearest one. The
  // player's side picks the most distant living unit among up to 100 candidates.
  query.KNearest(monsterSearches ? playerTree : monsterTree, position, monsterSearches ? 1 : 100, found_);
  UnitBase* chosen = nullptr;
  float best = 0;
  for (const engine::KdResult& r : found_) {
    UnitBase* unit = monsterSearches ? At(livePlayerUnit, r.index) : At(liveMonsterUnit, r.index);
    if (!Lives(unit)) continue;
    // Strictly greater, so of two at the same distance the first found stays.
    if (!chosen || r.distance > best) {
      chosen = unit;
      best = r.distance;
    }
  }
  return chosen;
}

bool InGameBattle::GetPropertyTargetUnit(UnitBase::UnitType uType, engine::Vector3 position, float range,
                                         int cnt, const std::vector<UnitBase::UnitPropertyType>& upType,
                                         std::vector<UnitBase*>& out) {
  // Emptied before any return, so the caller does not see targets from an earlier search. A false
  // result means only that the battle has not started; true may still come with an empty list.
  out.clear();
  if (!IsStartBattle) return false;
  const bool monsterSearches = uType == UnitBase::UnitType::Monster;
  if (!monsterSearches && uType != UnitBase::UnitType::Player) return true;
  query.Radius(monsterSearches ? playerTree : monsterTree, position, range, found_);
  for (const engine::KdResult& r : found_) {
    // Tested before adding, so a cnt of 0 gives an empty list.
    if (static_cast<int>(out.size()) >= cnt) break;
    UnitBase* unit = monsterSearches ? At(livePlayerUnit, r.index) : At(liveMonsterUnit, r.index);
    if (!Lives(unit)) continue;
    if (std::find(upType.begin(), upType.end(), unit->UPType) == upType.end()) continue;
    out.push_back(unit);
  }
  return true;
}

// uType names the side that has changed, and it is the other side that looks again. Units that
// still have a target keep it.
void InGameBattle::RefreshTarget(UnitBase::UnitType uType) {
  // By index: a search never changes the live lists, but a unit may be gone.
  auto searchIdle = [](const auto& live) {
    for (std::size_t i = 0; i < live.size(); ++i) {
      UnitBase* unit = live[i].get();
      if (Lives(unit) && !unit->target) unit->SearchUnit(false, false);
    }
  };
  if (uType == UnitBase::UnitType::Monster)
    searchIdle(livePlayerUnit);
  else
    searchIdle(liveMonsterUnit);
}

// Rebuilds both the maximum and the losses from who has fought so far. The fallen add their full
// hit points to both, the living add their maximum and what they have lost. With two units of 100,
// one fallen and one down by 30, the result is 70 of 200.
void InGameBattle::UpdatePlayerHp() {
  // Arbitrary precision throughout: a late-game army's lost hit points do not fit in 32 bits.
  ExactSum max, lost;
  auto units = PlayerContext::Table<Kestovar::BarracksUnit>();
  static PerRow<int64_t> fallen(16);
  // The kept values are from the last recount, and a unit's stats may have changed since, so they
  // are dropped each time.
  fallen.Clear();
  for (int idx : PlayerDeathIdxByUnitData) {
    const int64_t* a = fallen.Get(idx, [&]() -> std::optional<int64_t> {
      auto row = units ? units->GetData(idx) : nullptr;
      if (!row) return std::nullopt;
      const auto stat = ::ProjectUtility::GetUnitStat(*row);
      return stat ? RoundedStat(stat->hp) : 0;
    });
    if (!a) continue;
    max.Add(*a);
    lost.Add(*a);
  }
  for (const auto& u : livePlayerUnit) {
    PlayerUnit* unit = u.get();
    // Fallen units are already counted from the list above, and heroes are counted in the loop
    // below; without this test either would be counted twice.
    if (!unit || unit->IsDeath() || unit->UnitIndex >= UnitData::HERO_IDX_ADD) continue;
    lost.Add(unit->GetDeductionHP());
    max.Add(RoundedStat(unit->GetMaxHP()));
  }
  for (const auto& h : HeroUnits) {
    PlayerUnit* hero = h.get();
    if (!hero) continue;
    const int64_t m = RoundedStat(hero->GetMaxHP());
    max.Add(m);
    // With a maximum of 500, 320 left adds 180 to the losses, and anything under 1 adds the full
    // 500.
    const float hp = hero->hp();
    // A hero above its maximum counts the excess as lost, as the game always has.
    lost.Add(hp >= 1 ? engine::RoundHalfEvenToLong(std::abs(static_cast<double>(hp) - static_cast<double>(m)))
                     : m);
    // The handler takes an int, so the 64-bit maximum is clamped before it is passed on.
    if (OnHeroHpChanged)
      OnHeroHpChanged(hero->UnitIndex, hp, static_cast<int>(std::clamp<int64_t>(m, INT32_MIN, INT32_MAX)));
  }
  maxPlayerHp = max.Total();
  curPlyerHp = maxPlayerHp - lost.Total();
  if (curPlyerHp < 0) curPlyerHp = engine::BigInteger(0);
  if (OnChangePlayerHP) OnChangePlayerHP(curPlyerHp, Share(curPlyerHp, maxPlayerHp));
}

// Unlike the player's side, the maximum is the one DeployAndLoad worked out, reserves included,
// and only the losses are gathered. A fallen monster must therefore count exactly what it added
// there, or the total would miss 0 when the last one falls and the win would not be seen.
void InGameBattle::UpdateMonsterHp() {
  ExactSum lost;
  auto monsters = PlayerContext::Table<Kestovar::BattleMonster>();
  // A fallen monster's count: in 64 bits when it fits.
  struct Count {
    int64_t small = 0;
    std::optional<engine::BigInteger> big;
  };
  static PerRow<Count> fallen(16);
  fallen.Clear();
  for (int idx : monsterDeathIdxByUnitData) {
    const Count* each = fallen.Get(idx, [&]() -> std::optional<Count> {
      auto row = monsters ? monsters->GetData(idx) : nullptr;
      if (!row) return std::nullopt;
      Count c;
      if (!subjugation) {
        c.small = engine::Mathf::RoundToInt(static_cast<float>(row->hp()) * 0.001f);
        return c;
      }
      engine::BigInteger v =
          engine::BigInteger(row->hp()) * engine::BigInteger(MultiMonsterStat) / engine::BigInteger(1000000);
      // The conversion fills small when the value fits in 64 bits; only otherwise is the big
      // number kept.
      if (!v.TryToInt64(c.small)) c.big = std::move(v);
      return c;
    });
    if (!each) continue;
    if (each->big)
      lost.Add(*each->big);
    else
      lost.Add(each->small);
  }
  for (const auto& u : liveMonsterUnit) {
    MonsterUnit* unit = u.get();
    if (!unit) continue;
    // Comes before the death test, so a boss still in the list reports its hit points even when it
    // is dead.
    if (unit->skipCollision && OnBossHpChanged)
      OnBossHpChanged(unit->UniqueIdx, unit->hp(), engine::TruncToInt(unit->GetMaxHP()));
    // A dead monster's losses come from the list of the fallen, so adding them here would count
    // them twice.
    if (!unit->IsDeath()) lost.Add(unit->GetDeductionHP());
  }
  curMonsterHp = maxMonsterHp - lost.Total();
  if (curMonsterHp < 0) curMonsterHp = engine::BigInteger(0);
  if (OnChangeMonsterHP) OnChangeMonsterHP(curMonsterHp, Share(curMonsterHp, maxMonsterHp));
}

namespace {

// Takes one from the first entry of the group: its index, the entry dropped once used up.
int TakeFrom(UnitInfoList& group) {
  const std::shared_ptr<UnitInfo> entry = group.front();
  const int idx = entry->Idx;
  // An entry of three hands out its index three times and is erased with the third.
  if (--entry->Cnt < 1) group.erase(group.begin());
  return idx;
}

}  // namespace

// Draws on the reserves in the order Deploy filled the field: tankers, melee, ranged. Each call
// uses up one unit, so it should be made only for a place that is really to be filled. -1 means
// nobody is left.
int InGameBattle::GetPlayerUnit() {
  for (UnitInfoList* group : {&unitInfo.tankerPlayer, &unitInfo.meleePlayer, &unitInfo.rangedPlayer})
    if (!group->empty()) return TakeFrom(*group);
  return -1;
}

int InGameBattle::GetMonsterUnit() {
  // Bosses come before all ordinary reserves, middle bosses first. A boss group whose first entry
  // has no count left ends the search with -1.
  for (UnitInfoList* bosses : {&unitInfo.middleBossMonster, &unitInfo.BossMonster})
    if (!bosses->empty()) return bosses->front()->Cnt <= 0 ? -1 : TakeFrom(*bosses);
  for (UnitInfoList* group : {&unitInfo.tankerMonster, &unitInfo.meleeMonster, &unitInfo.rangedMonster})
    if (!group->empty()) return TakeFrom(*group);
  return -1;
}

// Takes one reserve to replace the fallen unit. If it is of the same kind, the fallen unit itself
// stands up again and the result is true. Otherwise an earlier body of that kind is revived, or a
// new instance is loaded, and the result is false. The dead list is thus a store of bodies to use
// again.
bool InGameBattle::AddDeathUnit(UnitBase::UnitType type, UnitBase* target) {
  // Holds back the periodic recount in Update, as the side concerned is recounted at the end of
  // this method.
  deltaTime = 0;
  if (!target) return false;
  if (type != UnitBase::UnitType::Player && type != UnitBase::UnitType::Monster) return false;
  const bool player = type == UnitBase::UnitType::Player;
  engine::Ref<InGameBattle> self(this);

  if (!player) {
    if (GameRoot* root = GameRoot::Instance(); root && root->Find<QuestSystem>()) {
      QuestSystem& quests = root->QuestSystem();
      quests.AddDailyQuestValue(DailyQuestType::SP_KillEnemy, 1);
      quests.AddDailyQuestValue(DailyQuestType::KillEnemy200, 1);
      quests.AddDailyQuestValue(DailyQuestType::KillEnemy500, 1);
    }
    // One entry per death, not per body: a monster that is revived twice and falls a third time is
    // listed three times, matching the three it was counted as in the maximum.
    monsterDeathIdxByUnitData.push_back(target->UnitIndex);
  }
  const int next = player ? GetPlayerUnit() : -1;
  // Heroes are left out because UpdatePlayerHp counts them from HeroUnits.
  if (player && target->UnitIndex < UnitData::HERO_IDX_ADD)
    PlayerDeathIdxByUnitData.push_back(target->UnitIndex);
  engine::Transform* respawn = player ? PlayerRespawnTR.get() : MonsterRespawnTR.get();
  const engine::Vector3 base = respawn ? respawn->position() : transform().position();
  // A random whole step up or down, so that units coming back one after another do not all appear
  // on the same point.
  const engine::Vector3 at{base.x, base.y + static_cast<float>(engine::Random::Range(-6, 6)), 0};
  const int nextIdx = player ? next : GetMonsterUnit();

  std::vector<engine::Ref<UnitBase>>& dead = player ? deathPlayerUnits : deathMonsterUnits;
  UnitBase* back = nullptr;
  bool result = false;
  if (nextIdx == target->UnitIndex) {
    back = target;
    result = true;
  } else if (nextIdx != -1) {
    for (const auto& d : dead)
      if (UnitBase* body = d.get(); body && body->UnitIndex == nextIdx) {
        back = body;
        break;
      }
  }
  auto removeFrom = [](auto& list, UnitBase* unit) {
    list.erase(std::remove_if(list.begin(), list.end(), [unit](const auto& r) { return r.get() == unit; }),
               list.end());
  };
  // Taken out even when it is about to return, in which case it goes back in at the end of the
  // list. Indices shift either way, which is why the tree is rebuilt below.
  if (player)
    removeFrom(livePlayerUnit, target);
  else
    removeFrom(liveMonsterUnit, target);

  if (back) {
    if (player) {
      auto* unit = dynamic_cast<PlayerUnit*>(back);
      // A unit listed twice would be counted twice in the totals and appear twice in the searches.
      if (unit && std::none_of(livePlayerUnit.begin(), livePlayerUnit.end(),
                               [unit](const auto& r) { return r.get() == unit; }))
        livePlayerUnit.emplace_back(unit);
    } else {
      auto* unit = dynamic_cast<MonsterUnit*>(back);
      if (unit && std::none_of(liveMonsterUnit.begin(), liveMonsterUnit.end(),
                               [unit](const auto& r) { return r.get() == unit; }))
        liveMonsterUnit.emplace_back(unit);
    }
    // When the fallen unit itself returns it was not in this list, and the call changes nothing.
    removeFrom(dead, back);
    // A body whose death routine has ended (hidden) would otherwise stand up where it fell, maybe
    // deep in the other side's line: it comes back at the respawn point, facing the enemy, as the
    // routine would have placed it.
    const bool hidden = !back->gameObject().activeSelf();
    back->Revival(at);
    // Hit points above 0 show that the revival has taken effect.
    if (hidden && back->hp() > 0) {
      back->transform().position(at);
      // The player's units face the enemy with a negative x scale, as FaceAndStart sets it.
      back->transform().localScale({player ? -back->scale : back->scale, back->scale, 1});
    }
    back->SearchUnit(true, false);
    if (player) CheckBuff(back);
  } else {
    // Kept for reuse by a later reserve of the same kind.
    dead.emplace_back(target);
    if (player) {
      if (OnChangePlayerUnitCount) OnChangePlayerUnitCount(static_cast<int>(PlayerDeathIdxByUnitData.size()));
      auto units = PlayerContext::Table<Kestovar::BarracksUnit>();
      // With no reserve left, or no row for it, nothing is loaded and the place stays empty.
      if (auto row = nextIdx != -1 && units ? units->GetData(nextIdx) : nullptr)
        engine::Assets::InstantiateAsync(row->unit_prefab(), respawn)
            .Completed([self, nextIdx, at](auto handle) {
              if (InGameBattle* battle = self.get())
                battle->ArrivePlayerReserve(handle.Result().get(), nextIdx, at);
            });
    } else {
      if (GameRoot* root = GameRoot::Instance(); root && root->Find<EffectSystem>())
        root->EffectSystem().MultiPlay<UnitGoodsEffect>(target->transform().position());
      auto monsters = PlayerContext::Table<Kestovar::BattleMonster>();
      if (auto row = nextIdx != -1 && monsters ? monsters->GetData(nextIdx) : nullptr)
        engine::Assets::InstantiateAsync(row->prefab(), respawn).Completed([self, nextIdx, at](auto handle) {
          if (InGameBattle* battle = self.get())
            battle->ArriveMonsterReserve(handle.Result().get(), nextIdx, at);
        });
    }
  }

  // The tree comes first because the live list has changed; then the totals are recounted, so that
  // a lost side is noticed at once and not up to a second later.
  if (player) {
    UpdatePlayerTreePosition();
    UpdatePlayerHp();
    if (curPlyerHp <= 0 && !waitEndBattle) {
      // The result is reported before the winners start their victory animation. The monsters'
      // branch below does the same for the player's units.
      Report(false);
      for (const auto& u : liveMonsterUnit)
        if (MonsterUnit* unit = u.get()) unit->PlayAniVictory();
    }
  } else {
    UpdateMonsterTreePosition();
    UpdateMonsterHp();
    if (curMonsterHp <= 0 && !waitEndBattle) {
      Report(true);
      for (const auto& u : livePlayerUnit)
        if (PlayerUnit* unit = u.get()) unit->PlayAniVictory();
    }
  }
  return result;
}

void InGameBattle::ArrivePlayerReserve(engine::GameObject* instance, int next, engine::Vector3 at) {
  PlayerUnit* unit = instance ? instance->GetComponent<PlayerUnit>() : nullptr;
  auto units = PlayerContext::Table<Kestovar::BarracksUnit>();
  auto row = units ? units->GetData(next) : nullptr;
  // A reserve that could not be loaded is simply dropped: nothing waits for it, unlike the units
  // WaitLoad counts.
  if (!unit || !row) return;
  livePlayerUnit.emplace_back(unit);
  // Moved under the group before it is placed, so that its position is set under its final parent.
  if (playerLG) unit->transform().SetParent(&playerLG->transform());
  unit->UniqueIdx = playerUniqueIdx++;
  InitPlayer(*unit, *row, next);
  PlaceReserve(*unit, at);
  // Rebuilt after the unit has been placed; earlier, the tree would hold the point where the
  // instance was created.
  UpdatePlayerTreePosition();
  CheckBuff(unit);
}

// The monsters' counterpart of ArrivePlayerReserve, with the same order of steps and no buff check
// at the end.
void InGameBattle::ArriveMonsterReserve(engine::GameObject* instance, int next, engine::Vector3 at) {
  MonsterUnit* unit = instance ? instance->GetComponent<MonsterUnit>() : nullptr;
  auto monsters = PlayerContext::Table<Kestovar::BattleMonster>();
  auto row = monsters ? monsters->GetData(next) : nullptr;
  if (!unit || !row) return;
  liveMonsterUnit.emplace_back(unit);
  if (monsterLG) unit->transform().SetParent(&monsterLG->transform());
  unit->UniqueIdx = monsterUniqueIdx++;
  InitMonster(*unit, *row, next);
  PlaceReserve(*unit, at);
  UpdateMonsterTreePosition();
}

void InGameBattle::PlaceReserve(UnitBase& unit, engine::Vector3 at) {
  unit.transform().position(at);
  engine::Ref<UnitBase> ref(&unit);
  // The first search waits a tenth of a second, and the unit may be gone by then, so the Ref is
  // checked when the time is up.
  StartCoroutine(WaitTime(0.1f, [ref] {
    if (UnitBase* u = ref.get()) u->SearchUnit(false, false);
  }));
}
