#pragma once
#include <memory>

#include "data/player/IReadOnlyData.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveProperty.h"

// One owned item kind and how many the player has.
class ItemData : public IReadOnlyData {
 public:
  ItemData() = default;
  ItemData(int itemId, int count) : ItemID(itemId), Count(count) {}

  int ItemID = 0;
  int Count = 0;
  engine::rx::ReactiveProperty<int> CountProperty{0};

  // Binds Count to CountProperty; every later change is written back and saved.
  void Create() override;
  std::shared_ptr<IReadOnlyData> Clone() const override;

 private:
  engine::rx::CompositeDisposable disposables_;
};
