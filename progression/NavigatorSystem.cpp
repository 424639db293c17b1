/*
 * Keeps an ordered list of targets, unique by facility and slot, whose front entry is the current
 * one. Adding and removing both end in Changed, which runs the listener after the list is updated.
 */
#include "progression/NavigatorSystem.h"

#include <algorithm>

#include "engine/physics/BoxCollider2D.h"
#include "engine/core/Transform.h"

const NavigatorSystem::NaviData* NavigatorSystem::GetFirstElement() const {
  return listNavi.empty() ? nullptr : &listNavi.front();
}

void NavigatorSystem::AddNavi(engine::BoxCollider2D* collider, engine::Transform* position, int facilityIdx,
                              int slotIdx) {
  const bool present = std::any_of(listNavi.begin(), listNavi.end(), [&](const NaviData& d) {
    return d.facilityIdx == facilityIdx && d.slotIdx == slotIdx;
  });
  if (!present) listNavi.push_back({collider, position, facilityIdx, slotIdx});
  // Runs even when nothing was added, so a listener that adds a target on every call would recurse
  // without end.
  Changed();
}

void NavigatorSystem::RemoveNavi(int facilityIdx, int slotIdx) {
  std::erase_if(listNavi,
                [&](const NaviData& d) { return d.facilityIdx == facilityIdx && d.slotIdx == slotIdx; });
  Changed();
}

void NavigatorSystem::Clear() {
  listNavi.clear();
  OnChangeList = nullptr;
}

void NavigatorSystem::Changed() {
  // A copy: the action may set a new one while it runs.
  if (auto action = OnChangeList) action();
}
