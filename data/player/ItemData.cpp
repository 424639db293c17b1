/*
 * Bounds an item's saved count, then lets CountProperty lead, writing each change back and
 * requesting a save.
 */
#include "data/player/ItemData.h"

#include <string>

#include "data/player/PlayerContext.h"
#include "data/player/SavedNumbers.h"

void ItemData::Create() {
  Count = Kestovar::SavedNumbers::Bound(
      "ItemData", [this] { return "count of item " + std::to_string(ItemID); }, Count, 0, std::nullopt);
  // Set before the subscription below exists, so binding a loaded count does not itself request a
  // save.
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
