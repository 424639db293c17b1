/*
 * Keeps the plain open flag of a barracks in step with its reactive property.
 */
#include "data/player/BarracksData.h"

#include "data/player/PlayerContext.h"

BarracksData::BarracksData(int idx, bool opend) : BarracksIndex(idx), IsOpend(opend) { Create(); }

void BarracksData::Create() {
  if (BarracksIndex == 1) IsOpend = true;
  // The property takes the flag before the subscription exists; otherwise a first notification
  // could overwrite IsOpend with the property's default of false.
  OpenProperty.Value(IsOpend);
  disposables_.Add(OpenProperty.Subscribe([this](const bool& value) { IsOpend = value; }));
}

void BarracksData::Save() { Kestovar::PlayerContext::RequestSave(); }

std::shared_ptr<IReadOnlyData> BarracksData::Clone() const {
  return std::make_shared<BarracksData>(BarracksIndex, IsOpend);
}
