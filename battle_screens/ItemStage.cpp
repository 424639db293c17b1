/*
 * Spreads a run of consecutive main stages over a list of nodes and passes later requests on to
 * them, skipping nodes that are gone.
 */
#include "battle_screens/ItemStage.h"

#include "battle_screens/ItemStagePoint.h"
#include "engine/core/Transform.h"

// With startStageNum 11 the node at index 2 gets stage 13; the fixed -1 picks the main stage.
void ItemStage::Set(int startStageNum) {
  startNum_ = startStageNum;
  for (size_t i = 0; i < itemPoints.size(); ++i)
    if (ItemStagePoint* point = itemPoints[i].get()) point->Set(startStageNum + static_cast<int>(i), -1);
}

void ItemStage::SetSpInfo(bool value) {
  for (const auto& point : itemPoints)
    if (point) point->SetSpInfo(value);
}

ItemStagePoint* ItemStage::GetItemPoint(int idx) const {
  if (idx < 0 || idx >= static_cast<int>(itemPoints.size())) return nullptr;
  return itemPoints[static_cast<size_t>(idx)].get();
}

engine::Transform* ItemStage::GetItemPointTR(int idx) const {
  ItemStagePoint* point = GetItemPoint(idx);
  return point ? &point->transform() : nullptr;
}

engine::Transform* ItemStage::GetItemSubPoint(int idx) const {
  ItemStagePoint* point = GetItemPoint(idx);
  return point ? point->HiddenPos.get() : nullptr;
}
