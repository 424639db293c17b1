#pragma once
#include <memory>

#include "data/player/IReadOnlyData.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveProperty.h"

// One barracks floor of the village and whether it is open.
class BarracksData : public IReadOnlyData {
 public:
  BarracksData(int idx, bool opend);

  int BarracksIndex = 0;
  bool IsOpend = false;
  engine::rx::ReactiveProperty<bool> OpenProperty{false};
  engine::rx::ReactiveProperty<int> OpenBarracksHeroProperty{0};

  // Barracks 1 is always open; then IsOpend follows OpenProperty.
  void Create() override;
  void SetOpend(bool value) { OpenProperty.Value(value); }
  void SetIdx(int idx) { BarracksIndex = idx; }
  void Save();
  std::shared_ptr<IReadOnlyData> Clone() const override;

 private:
  engine::rx::CompositeDisposable disposables_;
};
