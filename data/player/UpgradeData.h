#pragma once
#include <memory>
#include <vector>

#include "data/player/IClientData.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Observable.h"
#include "engine/rx/ReactiveDictionary.h"
#include "engine/rx/ReactiveProperty.h"

namespace Kestovar {
class BarracksUpgradeData;
}

// The upgrade level of each unit line and the units researched in the laboratory.
class UpgradeData : public IClientData {
 public:
  int MeleeLevel = 1;
  int RangedLevel = 1;
  int TankerLevel = 1;
  engine::rx::ReactiveDictionary<int, bool> researchDict;
  engine::rx::ReactiveProperty<int> meleeLevelProperty{1};
  engine::rx::ReactiveProperty<int> rangedLevelProperty{1};
  engine::rx::ReactiveProperty<int> tankerLevelProperty{1};
  // The three line levels merged (melee, ranged, tanker).
  engine::rx::Observable<int> ObserveLevelChange;

  // Binds the levels and marks the units researched from the start. Running it again replaces
  // the earlier bindings.
  void Init();
  int GetLevel(int type) const;
  engine::rx::ReactiveProperty<int>* GetLevelProperty(int type);
  void IncreaseLevel(int type, int value);
  std::shared_ptr<Kestovar::BarracksUpgradeData> GetTableData(int type) const;
  bool IsResearchComplete(int uid) const;
  void ResearchComplete(int uid);
  std::vector<int> GetResearchCompList(int bid) const;

 private:
  engine::rx::CompositeDisposable initDisposables_;
};
