/*
 * Sorts a side's living children into role queues and then empties those queues into positions, so
 * the queues only carry units from one step of UpdatePosition to the next. The children are
 * reordered first, while the queues are still full; the grid then draws units through GetUnit, and
 * the last row it reaches decides where the monster side's bosses stand. Heroes stand at spots
 * that do not depend on the grid's depth.
 */
#include "battle/UnitLayoutGroup.h"

#include <vector>

#include "battle/MonsterUnit.h"
#include "battle/UnitBase.h"
#include "data/player/PlayerContext.h"
#include "data/player/UnitData.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/BattleMonster.h"
#include "data/tables/HeroBasic.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {

constexpr float kSpotOffsets[] = {9, 7, 5, 3, 1};

}  // namespace

void UnitLayoutGroup::AddChild(engine::Transform& child) {
  child.SetParent(&transform(), false);
}

UnitBase* UnitLayoutGroup::GetUnit(std::deque<UnitBase*>& queue) {
  while (!queue.empty()) {
    UnitBase* unit = queue.front();
    queue.pop_front();
    if (unit && !unit->IsDeath()) return unit;
  }
  return nullptr;
}

void UnitLayoutGroup::UpdatePosition() {
  // A full grid or too few spots can leave units queued from the previous call, so the queues
  // start empty here.
  for (auto* q : {&boss_, &middleBoss_, &tanker_, &melee_, &ranged_, &hero_}) q->clear();
  auto monsters = Kestovar::PlayerContext::Table<Kestovar::BattleMonster>();
  auto heroes = Kestovar::PlayerContext::Table<Kestovar::HeroBasic>();
  auto units = Kestovar::PlayerContext::Table<Kestovar::BarracksUnit>();
  // A role outside 1 to 3 enters no queue, so such a unit keeps its position.
  auto byRole = [this](int role, UnitBase* unit) {
    if (role == 3)
      tanker_.push_back(unit);
    else if (role == 2)
      ranged_.push_back(unit);
    else if (role == 1)
      melee_.push_back(unit);
  };
  engine::Transform& self = transform();
  for (int i = 0; i < self.childCount(); ++i) {
    UnitBase* unit = self.GetChild(i)->gameObject().GetComponent<UnitBase>();
    if (!unit || unit->IsDeath() || unit->hp() < 1) continue;
    if (dynamic_cast<MonsterUnit*>(unit)) {
      auto row = monsters ? monsters->GetData(unit->UnitIndex) : nullptr;
      if (!row) continue;
      // Grade is tested before role, so a grade 2 or 3 monster never takes a place in the grid.
      if (row->grade() == 3)
        boss_.push_back(unit);
      else if (row->grade() == 2)
        middleBoss_.push_back(unit);
      else
        byRole(row->property_type(), unit);
    } else if (unit->UnitIndex > UnitData::HERO_IDX_ADD) {
      if (heroes && heroes->GetData(unit->UnitIndex)) hero_.push_back(unit);
    } else {
      auto row = units ? units->GetData(unit->UnitIndex) : nullptr;
      if (row) byRole(row->barracks_idx(), unit);
    }
  }

  // Tankers take the first sibling indices, then melee, then ranged.
  int sibling = 0;
  // This has to run before the grid is filled, because GetUnit removes the units it hands out.
  for (auto* q : {&tanker_, &melee_, &ranged_})
    for (UnitBase* unit : *q) unit->transform().SetSiblingIndex(sibling++);

  const float x0 = monster ? -8.0f : -3.2f;
  const float y0 = monster ? -1.28f : -2.65f;
  // The sides step in opposite directions: row 2 starts at (-5, -3.28) for monsters and at (-6.2,
  // -0.65) for the other side.
  auto rowStart = [&](int r) {
    return monster ? engine::Vector2{x0 + 1.5f * r, y0 - r} : engine::Vector2{x0 - 1.5f * r, y0 + r};
  };
  std::vector<UnitBase*> rowList;
  rowList.reserve(static_cast<size_t>(col > 0 ? col : 0));
  EndRow = 0;
  bool ranOut = false;
  for (int r = 0; r < row && !ranOut; ++r) {
    engine::Vector2 p = rowStart(r);
    rowList.clear();
    for (int c = 0; c < col; ++c) {
      UnitBase* unit = GetUnit(tanker_);
      if (!unit) unit = GetUnit(melee_);
      if (!unit) unit = GetUnit(ranged_);
      if (!unit) {
        // With 11 columns, 14 units end in row 1 with three units in it. Exactly 22 units end in
        // row 2 with none, and the empty rowList then skips the centring.
        EndRow = r;
        ranOut = true;
        break;
      }
      rowList.push_back(unit);
      unit->transform().localPosition({p.x, p.y, 0});
      p.x += 1;
      p.y += 0.35f;
    }
    if (!ranOut) EndRow = r;
  }
  if (!rowList.empty() && static_cast<int>(rowList.size()) < col) {
    // Three units in a row of 11 give (11 - 3) * 0.5 = 4, so the row moves 4 right and 1.4 up,
    // staying on its slant.
    StartIdx = static_cast<float>(col - static_cast<int>(rowList.size())) * 0.5f;
    engine::Vector2 p = rowStart(EndRow);
    p.x += StartIdx;
    p.y += StartIdx * 0.35f;
    for (UnitBase* unit : rowList) {
      unit->transform().localPosition({p.x, p.y, 0});
      p.x += 1;
      p.y += 0.35f;
    }
  }

  if (monster) {
    const int e = EndRow + 1;
    bool first = true;
    for (float offset : kSpotOffsets) {
      // The first spot is kept for a middle boss and stays empty without one; later spots take
      // bosses before the remaining middle bosses. One boss and two middle bosses stand at offsets
      // 9 (middle), 7 (boss) and 5 (middle).
      std::deque<UnitBase*>& q = first ? middleBoss_ : (!boss_.empty() ? boss_ : middleBoss_);
      first = false;
      if (q.empty()) continue;
      UnitBase* unit = q.front();
      q.pop_front();
      unit->transform().localPosition({x0 + 1.5f * e + offset, y0 - e + 0.35f * offset, 0});
      unit->transform().SetAsLastSibling();
    }
  } else {
    // Five spots: heroes beyond them keep their places rather than read past the spots.
    for (float offset : kSpotOffsets) {
      if (hero_.empty()) break;
      UnitBase* unit = hero_.front();
      hero_.pop_front();
      // This is the grid's row -1, one step in front of row 0; the first hero stands at (7.3,
      // -0.5).
      unit->transform().localPosition({x0 + 1.5f + offset, y0 - 1 + 0.35f * offset, 0});
      unit->transform().SetAsLastSibling();
    }
  }
}

void UnitLayoutGroup::ClearChild() {
  engine::Transform& self = transform();
  // Counting down means a child that leaves the list does not shift the ones still to be visited.
  for (int i = self.childCount() - 1; i >= 0; --i) {
    engine::GameObject& child = self.GetChild(i)->gameObject();
    if (!engine::Assets::ReleaseInstance(&child)) engine::Destroy(&child);
  }
}
