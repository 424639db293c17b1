#include "data/player/ItemData.h"

#include "data/player/PlayerContext.h"

void ItemData::Create() {
  CountProperty.Value(Count);
  disposables_.Add(CountProperty.Changes().Subscribe([this](const int& value) {
    Count = value;
    Kestovar::PlayerContext::RequestSave();
  }));
}

std::shared_ptr<IReadOnlyData> ItemData::Clone() const {
  auto copy = std::make_shared<ItemData>(ItemID, Count);
  copy->Create();
  return copy;
}
