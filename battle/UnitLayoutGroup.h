#pragma once
#include <deque>

#include "engine/core/Component.h"

class UnitBase;

// One side's formation on the battle field: its children are that side's units. UpdatePosition lays
// the living ones out in a slanted grid (tankers, then melee, then ranged), centres a short last row
// and puts bosses or heroes on fixed spots beside it; it also reorders the children so that tankers
// come first, which the start of a battle reads to tell the front row.
class UnitLayoutGroup : public engine::Component {
 public:
  bool monster = false;
  float space = 1;
  int row = 9;
  int col = 11;
  float StartIdx = 0;
  int EndRow = 0;

  // Makes child one of the group's children, keeping its local placement.
  void AddChild(engine::Transform& child);
  void UpdatePosition();
  // Takes units out of the queue until a living one comes; null when the queue runs empty.
  static UnitBase* GetUnit(std::deque<UnitBase*>& queue);
  // Releases every child through the asset loader, last first.
  void ClearChild();

 private:
  std::deque<UnitBase*> boss_, middleBoss_, tanker_, melee_, ranged_, hero_;
};
