#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/player/IClientData.h"
#include "data/player/StageClearData.h"
#include "engine/core/Event.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveDictionary.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/system/Dictionary.h"

class HeroData;
class BarracksData;
class FarmData;
class UnitData;
class EraData;
class UpgradeData;

// The hub of the player's village and battle progress: heroes, barracks, the farm, the army, the
// era, unit upgrades, stage records, the village hero slots and a few cooldowns.
class StageData : public IClientData {
 public:
  StageData();
  ~StageData() override;

  engine::Dictionary<int, std::shared_ptr<HeroData>> HeroState;
  engine::Dictionary<int, std::shared_ptr<BarracksData>> BarracksState;
  std::shared_ptr<FarmData> FarmState;
  // The village army in the order the units joined.
  engine::rx::ReactiveCollection<std::shared_ptr<UnitData>> UnitList;
  std::shared_ptr<EraData> EraState;
  // The order of the next barracks floor that can be opened.
  int NextOpenOrder = 0;
  int MaxOpenFloor = -1;
  std::shared_ptr<::UpgradeData> UpgradeData;
  // A pulse: once Init has run, a true is turned back to false at once.
  engine::rx::ReactiveProperty<bool> ShowUIProperty{false};
  engine::rx::ReactiveDictionary<Kestovar::StageKey, std::shared_ptr<StageClearData>,
                                 engine::Hash<Kestovar::StageKey>>
      stageState;
  std::vector<int> ChapterClearRewardCompList;
  std::shared_ptr<StageClearData> LastPlayStage;
  std::shared_ptr<StageClearData> MainHighStage;
  // Raised after hero cards are given. Several screens listen (the stage map's dungeon button among
  // them), each adding its own listener and removing it when it goes.
  engine::Event<> OnAddHero;
  std::vector<int> NewHeroNotiList;
  // Hero indexes of the five village slots; -1 is empty.
  engine::rx::ReactiveCollection<int> HeroSlot;
  engine::rx::ReactiveProperty<int> activeHeroSlot{0};
  int64_t normalFreeGachaTime = -1;
  int64_t specialFreeGachaTime = -1;
  int64_t rabbitCoolTime = -1;
  int lastWatchChapter = 1;
  // The army cap, set from the current era.
  int MAX_UNIT = 0;

  // Heroes
  std::shared_ptr<HeroData> GetHero(int heroIdx) const;
  bool HasHero(int hIdx) const;
  void AddHero(int hIdx, int value);
  void UpdateHeroHp();

  // Barracks and the village army
  std::shared_ptr<BarracksData> GetBarracks(int barracksIdx) const;
  bool IsMaxFloor() const { return NextOpenOrder >= MaxOpenFloor; }
  void OpenBarracks();
  bool AddUnit(int idx, int bid, bool isQuestCounting);
  void ClearUnit() { UnitList.Clear(); }
  void RemoveUnit(int idx);
  bool IsMaxUnit() const { return UnitList.Count() >= MAX_UNIT; }
  int GetUnitEnoughCount() const { return MAX_UNIT - UnitList.Count(); }
  void UpgradeUnit(int uid);

  // Stages
  void AddStageData(Kestovar::StageKey key);
  void StageEnter(int chapter, int num, int sub);
  void SendStageStartLog(int chapter, int num, int sub);
  void StageClear(int num, int sub, bool clear);
  void ChapterClearReward(int chapterIdx);
  int GetClearCount() const;
  bool IsClearStage(int num, int sub) const;
  std::shared_ptr<StageClearData> GetLastClearStage() const;
  // The highest main stage recorded; a fresh, unstored (1, -1) when there is none.
  std::shared_ptr<StageClearData> GetLastPlayMainStage() const;

  // Hero slots
  int GetSlot(int slotIdx) const;
  int GetHeroInSlot(int hid) const;
  void EnterSlot(int hid, int idx);
  void OutSlot(int idx);
  void OutSlotByHeroIdx(int hid);
  bool IsSlotEmpty() const;
  bool HasEmptySlot() const;
  void AddHeroSlot();

  // Cooldowns
  void SetAdsGachaTime(int type);

  // After loading or the new-game reset. Running it again replaces the earlier subscriptions.
  // First brings the numbers the loader put here inside what the content allows.
  void Init();

  // Without a BattleChapter table to check against, no more chapters than this are kept.
  static constexpr size_t kMaxChaptersWithoutTable = 256;

 private:
  void BoundLoadedNumbers();
  engine::rx::CompositeDisposable initDisposables_;
};
