/*
 * Keeps each line's level twice, as a plain int and as a reactive property. Init copies the ints
 * into the properties and then subscribes so that later property changes flow back. IncreaseLevel
 * writes the property while GetLevel and GetTableData read the int, so Init has to run before
 * level changes are seen there. Research is a separate dictionary, filled by Init and
 * ResearchComplete.
 */
#include "data/player/UpgradeData.h"

#include "data/player/PlayerContext.h"
#include "data/player/SavedNumbers.h"
#include "data/player/StageData.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/BarracksUpgrade.h"
#include "data/tables/ConfigEnums.h"

using Kestovar::PlayerContext;

using Kestovar::ConfigEnums;

void UpgradeData::Init() {
  initDisposables_.Clear();
  using Kestovar::SavedNumbers;
  const auto last =
      SavedNumbers::LastOf<Kestovar::BarracksUpgrade>([](const auto& row) { return row.level(); });
  MeleeLevel = SavedNumbers::Bound("UpgradeData", "melee level", MeleeLevel, 1, last);
  RangedLevel = SavedNumbers::Bound("UpgradeData", "ranged level", RangedLevel, 1, last);
  TankerLevel = SavedNumbers::Bound("UpgradeData", "tanker level", TankerLevel, 1, last);
  // The property takes the bounded level before the subscription is made; the other way round, its
  // old value could be copied over the loaded one.
  meleeLevelProperty.Value(MeleeLevel);
  initDisposables_.Add(meleeLevelProperty.Subscribe([this](const int& v) { MeleeLevel = v; }));
  rangedLevelProperty.Value(RangedLevel);
  initDisposables_.Add(rangedLevelProperty.Subscribe([this](const int& v) { RangedLevel = v; }));
  tankerLevelProperty.Value(TankerLevel);
  initDisposables_.Add(tankerLevelProperty.Subscribe([this](const int& v) { TankerLevel = v; }));
  // The merged stream carries just a level, not which line it belongs to.
  ObserveLevelChange =
      engine::rx::Merge<int>({meleeLevelProperty.AsObservable(), rangedLevelProperty.AsObservable(),
                              tankerLevelProperty.AsObservable()});
  if (auto table = PlayerContext::Table<Kestovar::BarracksUnit>()) {
    for (const auto& row : table->DataList()) {
      // An open_cost of -1 marks a unit as researched from the start. Other entries are left as
      // they were.
      if (row && row->open_cost() == -1) researchDict.Set(row->idx(), true);
    }
  }
}

int UpgradeData::GetLevel(int type) const {
  switch (static_cast<ConfigEnums::UnitPropertyType>(type)) {
    case ConfigEnums::UnitPropertyType::Melee: return MeleeLevel;
    case ConfigEnums::UnitPropertyType::Ranged: return RangedLevel;
    case ConfigEnums::UnitPropertyType::Tanker: return TankerLevel;
    default: return 0;
  }
}

engine::rx::ReactiveProperty<int>* UpgradeData::GetLevelProperty(int type) {
  switch (static_cast<ConfigEnums::UnitPropertyType>(type)) {
    case ConfigEnums::UnitPropertyType::Melee: return &meleeLevelProperty;
    case ConfigEnums::UnitPropertyType::Ranged: return &rangedLevelProperty;
    case ConfigEnums::UnitPropertyType::Tanker: return &tankerLevelProperty;
    default: return nullptr;
  }
}

// The value is added as given, without the bounds Init applies; an unknown type changes nothing.
void UpgradeData::IncreaseLevel(int type, int value) {
  if (auto* property = GetLevelProperty(type)) property->Value(property->Value() + value);
}

std::shared_ptr<Kestovar::BarracksUpgradeData> UpgradeData::GetTableData(int type) const {
  // GetLevel gives 0 for an unknown type, which ends here without a lookup. Otherwise the level
  // alone is the key, so melee 3 and ranged 3 get the same row.
  if (!GetLevel(type)) return nullptr;
  auto table = PlayerContext::Table<Kestovar::BarracksUpgrade>();
  return table ? table->GetData(GetLevel(type)) : nullptr;
}

bool UpgradeData::IsResearchComplete(int uid) const {
  bool on = false;
  // A missing entry and one stored as false both count as not researched.
  return researchDict.TryGetValue(uid, on) && on;
}

void UpgradeData::ResearchComplete(int uid) {
  // Marked before the army is told, so the research already counts while UpgradeUnit runs.
  researchDict.Set(uid, true);
  if (auto* stage = PlayerContext::Stage()) stage->UpgradeUnit(uid);
}

std::vector<int> UpgradeData::GetResearchCompList(int bid) const {
  std::vector<int> result;
  auto table = PlayerContext::Table<Kestovar::BarracksUnit>();
  if (!table) return result;
  for (const auto& row : table->DataList()) {
    // Rows with an idx of 9000 or more are never listed, even when researched: 8999 can appear,
    // 9000 cannot. The result follows the table's order.
    if (!row || row->barracks_idx() != bid || row->idx() >= 9000) continue;
    if (IsResearchComplete(row->idx())) result.push_back(row->idx());
  }
  return result;
}
