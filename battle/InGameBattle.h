#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/UnitBase.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/spatial/PointSet.h"
#include "engine/system/BigInteger.h"

class MonsterUnit;
class PlayerUnit;
class RespawnEffect;
class UnitLayoutGroup;
namespace Kestovar {
class BarracksUnitData;
class BattleMonsterData;
}  // namespace Kestovar

// One chapter's battle background: day and night looks, each with its front layer, and the fire.
class InGameBattleBg : public engine::Component {
 public:
  engine::Ref<engine::GameObject> day, dayFront, night, nightFront, fireObj;
  void SetNight(bool isSub, bool isFire, bool boss);
};

// The battle controller of the village stage's battle field: groups the army, deploys at most 99
// units a side and keeps the rest in reserve, waits for every unit to load, shows the start toast and
// starts the fight. The screen that sets it up assigns the callbacks and reacts to them.
class InGameBattle : public engine::Component {
 public:
  // One army or monster entry. Shared by reference: the monster entries a screen passes to Init
  // are the groups' own entries.
  struct UnitInfo {
    int Idx = 0;
    int Cnt = 0;
    float MaxHp = 0;
    float CurHp = 0;
  };
  using UnitInfoList = std::vector<std::shared_ptr<UnitInfo>>;

  struct IngameUnitInfo {
    UnitInfoList tankerMonster, rangedMonster, meleeMonster, middleBossMonster, BossMonster;
    UnitInfoList tankerPlayer, rangedPlayer, meleePlayer, heroPlayer;
    bool IsFinishMonster() const;
    bool IsFinishPlayer() const;
    // Puts a player entry into the list of its barracks line (3 tanker, 2 ranged, 1 melee; others
    // into none).
    void AddPlayer(const std::shared_ptr<UnitInfo>& entry, int barracksIdx);
  };

  // ---- Scene data
  std::vector<engine::Ref<InGameBattleBg>> chapterBgObjArr;
  engine::Ref<engine::GameObject> nightBg;
  engine::Ref<UnitLayoutGroup> playerLG, monsterLG;
  engine::Ref<engine::Transform> PlayerRespawnTR, MonsterRespawnTR;
  std::vector<engine::Ref<engine::Transform>> HeroRespawnFrontTRs, HeroRespawnMiddleTRs, HeroRespawnBackTRs;
  std::vector<engine::Ref<engine::Transform>> BossRespawnTRs;

  // Each side's live positions as of the last refresh: point i is the unit at position i of its live
  // list then. A linear scan beats a tree at this size (bench/bench_battle).
  engine::PointSet playerTree, monsterTree;
  engine::PointSetQuery query{2048};

  static constexpr int MaxUnitPopulation = 99;
  static constexpr int MaxHeroUnit = 5;
  static constexpr int MaxBossUnit = 3;
  static constexpr int HeroPopulation = 1;
  static constexpr int MiddleBossPopulation = 1;
  static constexpr int BossPopulation = 1;

  std::vector<engine::Ref<PlayerUnit>> HeroUnits;
  std::vector<engine::Ref<PlayerUnit>> livePlayerUnit;
  std::vector<engine::Ref<UnitBase>> deathPlayerUnits;
  std::vector<int> PlayerDeathIdxByUnitData;
  std::vector<engine::Ref<MonsterUnit>> liveMonsterUnit;
  std::vector<engine::Ref<UnitBase>> deathMonsterUnits;
  std::vector<int> monsterDeathIdxByUnitData;
  int loadCount = 0;
  bool IsStartBattle = false;
  int loadPlayerUnitCnt = 200, loadMonsterUnitCnt = 200;
  IngameUnitInfo unitInfo;
  engine::BigInteger maxPlayerHp{0}, curPlyerHp{0};
  engine::BigInteger maxMonsterHp{0}, curMonsterHp{0};

  std::function<void(int)> OnChangePlayerUnitCount;
  std::function<void(const engine::BigInteger&, float)> OnChangePlayerHP;
  std::function<void(const engine::BigInteger&, float)> OnChangeMonsterHP;
  std::function<void(bool)> OnResult;
  std::function<void()> OnStartBattle;
  std::function<void()> OnReadyBattle;
  std::function<void(int, float, int)> OnHeroHpChanged;
  std::function<void(int, float, int)> OnBossHpChanged;

  int playerUniqueIdx = 0, monsterUniqueIdx = 0;
  float deltaTime = 0;
  bool OnlyOneType = false;
  std::map<int, int> BossUnitIdxs;
  std::vector<int> heroRespawnIdxs;
  std::vector<UnitBase::BuffInfo> stageBuffInfo;
  bool waitEndBattle = false;
  bool isFireStage = false;
  int subIndex = -1;
  bool isSubBoss = false;
  bool subjugation = false;
  int MultiMonsterStat = 1000;
  bool hidden = false;
  bool IsPlayAutoRespawnTutorial = false;

  InGameBattle();
  ~InGameBattle() override;

  void SetChapter(int chpater, int sub, bool fireStage, bool boss);
  void ShowAllBgObject(bool show);
  virtual void Init(const UnitInfoList& _monsterInfos, bool _hidden, bool _subjugation);
  // Checks once a frame; with revival only the player's side is waited for.
  engine::Routine WaitLoad(std::function<void()> OnLoadComp, bool revival);
  engine::Routine WaitTime(float time, std::function<void()> callback);
  void StartBattle();
  virtual engine::Routine StartBattleProc(bool cameraMove);

  // ---- The loop: searches, reserves, totals and the result
  // Refreshes both sides' search sets and, after more than a second without a death, checks the
  // totals for a result.
  void Update() override;
  // The first living unit among the findCnt nearest of the other side, in the query's order
  // (farthest of them first): with 1 the nearest when it lives.
  UnitBase* GetNearTargetUnit(UnitBase::UnitType uType, engine::Vector3 position, int findCnt);
  // The farthest living of the 100 nearest monsters for a player unit; the nearest player unit, when
  // it lives, for a monster.
  UnitBase* GetFarTargetUnit(UnitBase::UnitType uType, engine::Vector3 position);
  // The living units of the other side within range whose role is in upType, at most cnt, in the
  // query's order (nearest first), into out. Before the start there is no list at all: false, and
  // out is left empty.
  bool GetPropertyTargetUnit(UnitBase::UnitType uType, engine::Vector3 position, float range, int cnt,
                             const std::vector<UnitBase::UnitPropertyType>& upType,
                             std::vector<UnitBase*>& out);
  // The other side's idle units (living, without a target) search again: a reserve came back.
  void RefreshTarget(UnitBase::UnitType uType);
  virtual void UpdateMonsterHp();
  virtual void UpdatePlayerHp();
  // A unit entered its death state: the next reserve of its side comes in (the fallen unit itself,
  // a body of the same kind, or a new instance), the totals are recomputed and a side left without
  // hit points loses. True when the fallen unit itself came back.
  virtual bool AddDeathUnit(UnitBase::UnitType type, UnitBase* target);
  // The next reserve's unit index, taken from its group; -1 when none is left.
  virtual int GetMonsterUnit();
  int GetPlayerUnit();
  // The search sets of one side at once, so that a search right after a change of the list sees it.
  void UpdatePlayerTreePosition();
  void UpdateMonsterTreePosition();

  // ---- The battle's end and the army save
  // The surviving barracks units: first the reserves that never took the field (tankers, melee,
  // ranged, Cnt times each), then the living units in field order; heroes are not listed.
  std::vector<int> GetLiveUnitList() const;
  // With pause true while a battle runs, writes the surviving army back into the player records: the
  // subjugation army and slot hit points in a subjugation battle, else the village army and the
  // heroes' recovery. Also what the application's pause handler calls.
  virtual void SaveBattle(bool pause);
  // Releases every unit object and empties the lists, groups and per-battle callbacks; the totals
  // and the single-shot callbacks stay. With effectClear the pooled effects go a second later.
  void EndBattle(bool effectClear);
  // Gives the entered hero the share of its buffed maximum its recovery time leaves it.
  void ApplyHeroPotion(int hid);
  bool IsHeroDead(int hid) const;
  // Shuffles the children's sibling order.
  static void TransformShuffle(engine::Transform* targetTF);

  // ---- Hero entry
  // Brings a slotted hero in: an arrival effect by grade at a spawn point of its role, a knock-back
  // of the monsters near it when the effect is ready, the hero at the effect's landing moment.
  virtual void RespawnHero(int heroIdx, bool sound);

  // ---- Continuing a lost battle: the fallen barracks units come back with a share of their
  // maximum, through the same deployment room; the restart follows once they are all back.
  void RevivalBattle();

  // ---- The boss entrance, one second after the start: up to five boss units from the reserves.
  virtual void BossShow();

  // ---- Subjugation battle buffs and heroes
  void ApplyBuff();
  void AddBuff(int buffIdx);
  // The fitting buffs of the run for one unit that arrives (a reserve, a reused body, a hero).
  void CheckBuff(UnitBase* unit);
  void CreateSubjugationHero();

  // The battle field under root: 14 chapter backgrounds, the night overlay, both formations, both
  // respawn points, three lists of five hero spots and five boss spots.
  static void BuildField(engine::GameObject& root);
  // The same around a controller already on root (a subclass's).
  static void BuildField(engine::GameObject& root, InGameBattle& battle);
  static constexpr int kChapterBackgrounds = 14;
  static constexpr const char* kFieldAddress = "Battle/BattleField";

  void Awake() override;

 protected:
  // A landing hero's attack: its record's (none: 0).
  virtual float HeroAttack(int heroIdx) const;
  // The camera shake of a hero's landing: the village's.
  virtual void ShakeForLanding();
  // The rest of a set-up once the army and the heroes are listed: the groups of both sides and their
  // totals, the deployment, the loads, and the start once they have all arrived.
  void DeployAndLoad(const UnitInfoList& army, const UnitInfoList& _monsterInfos);
  // The start of every set-up: the unique numbers, the boss and death lists and both maxima afresh.
  void ResetCounts();
  // Once every unit has loaded: the player's side turned to face the monsters, both search trees
  // refreshed and the battle started.
  void FaceAndStart();

 private:
  void SetUpPlayerUnit(engine::GameObject* instance, const std::shared_ptr<UnitInfo>& entry);
  void SetUpMonsterUnit(engine::GameObject* instance, int monsterIdx);
  void AfterLoad();
  void PlaceForStart(const std::vector<UnitBase*>& units, UnitLayoutGroup* group);
  void ArrivePlayerReserve(engine::GameObject* instance, int next, engine::Vector3 at);
  void ArriveMonsterReserve(engine::GameObject* instance, int next, engine::Vector3 at);
  // The stats, side and attack of a unit of row idx, as every unit of its side enters the field: a
  // barracks unit's from its level, a monster's from its row (in a subjugation scaled by the
  // island's strength).
  void InitPlayer(PlayerUnit& unit, const Kestovar::BarracksUnitData& row, int idx);
  void InitMonster(MonsterUnit& unit, const Kestovar::BattleMonsterData& row, int idx);
  // A reserve unit stands at its respawn point and looks for a target a moment later.
  void PlaceReserve(UnitBase& unit, engine::Vector3 at);
  void Report(bool win);
  // Hero entry, in its stages.
  int DrawEntryNumber();
  engine::Transform* HeroSpawnPoint(int propertyType, int number);
  void HeroEffectReady(RespawnEffect* fx, int heroIdx, bool sound, engine::Ref<engine::Transform> point,
                       std::shared_ptr<UnitInfo> entry, int asked);
  void HeroLanded(engine::GameObject* instance, int heroIdx, int propertyType, const std::string& motion,
                  const std::array<float, 6>& stats, int asked);
  void RevivalLoaded(engine::GameObject* instance, const std::shared_ptr<UnitInfo>& entry,
                     const std::array<float, 6>& stats);
  void RevivalRestart();
  void BossLoaded(engine::GameObject* instance, int monsterIdx, int uniqueIdx);
  // Counts the ends of battles: a boss or revived unit whose load was asked for before the last
  // EndBattle arrives on a field that no longer has its battle, and is released.
  int endCount_ = 0;
  // Search results of the last query; kept to reuse their capacity.
  std::vector<engine::KdResult> found_;
};
