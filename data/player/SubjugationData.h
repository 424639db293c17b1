#pragma once
#include <memory>
#include <vector>

#include "data/player/IReadOnlyData.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveProperty.h"

// A subjugation run: its own hero slots with their hit points, its army and the chapter progress.
class SubjugationData : public IReadOnlyData {
 public:
  struct SubjClearStage {
    int chapterIdx = 0;
    // The order of the chapter's last cleared SubjugationStage row.
    int stageIdx = 0;
  };

  static constexpr int SlotCount = 5;

  SubjugationData();
  ~SubjugationData() override;

  // Hero indexes of the slots; buffs may append heroes behind the five during a run.
  engine::rx::ReactiveCollection<int> HeroSlot;
  // Hit points left to the hero of the slot at the same position; -1 when no run set them.
  std::vector<int> HeroHp;
  std::vector<SubjClearStage> ClearStage;
  // The subjugation army, one BarracksUnit idx per unit.
  engine::rx::ReactiveCollection<int> UnitList;
  engine::rx::ReactiveProperty<bool> IsStart{false};
  std::vector<int> BuffIdxs;
  std::vector<int> ClearedStageList;
  int CurChapter = -1;

  // Slots and hit points
  int GetHeroSlot(int slotIdx) const;
  int FindHeroIndex(int heroIdx) const;
  void EnterSlot(int hid, int idx);
  void OutSlot(int hid);
  bool IsSlotEmpty() const;
  bool IsEmptyHeroSlot() const;
  void SetHeroHp(int slotIdx, int hp);
  int GetHeroHp(int slotIdx) const;
  // A buff brings a hero into the run, with its full hit points.
  void AddHero(int heroIdx);

  // Army
  bool AddUnit(int idx, int bid, bool isQuestCounting);
  // Free places in the subjugation army.
  int GetUnitEnoughCount() const;

  // Chapters
  void SetClearStage(int chapterIdx, int stageIdx);
  int GetCurEra(int chapterIdx) const;
  int GetNextStageIdx(int chapterIdx) const;

  // Brings what the loader put here inside what the content allows, then subscribes the run
  // handler to IsStart; running it again replaces the subscription.
  void Create() override;
  // The reader fills a record without its run handler (a saved run flag is no run starting or
  // ending); its Create afterwards subscribes it again.
  void BeginRead() { disposables_.Clear(); }
  std::shared_ptr<IReadOnlyData> Clone() const override { return std::make_shared<SubjugationData>(); }

 private:
  void OnRunChanged(bool started);
  void TrimToSlotCount();
  void BoundLoadedNumbers();
  const SubjClearStage* FindClearStage(int chapterIdx) const;

  engine::rx::CompositeDisposable disposables_;
};
