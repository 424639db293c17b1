#include "progression/NavigatorSystem.h"

#include <algorithm>

std::optional<NavigatorSystem::NaviData> NavigatorSystem::GetFirstElement() const {
  if (targets.empty()) return std::nullopt;
  return targets.front();
}

void NavigatorSystem::Add(NaviData data) {
  targets.push_back(std::move(data));
  Changed();
}

void NavigatorSystem::Remove(int facilityIdx, int slotIdx) {
  const auto removed = std::erase_if(
      targets, [&](const NaviData& d) { return d.facilityIdx == facilityIdx && d.slotIdx == slotIdx; });
  if (removed > 0) Changed();
}

void NavigatorSystem::Clear() {
  targets.clear();
  OnChangeList = nullptr;
}

void NavigatorSystem::Changed() {
  // A copy: the action may set a new one while it runs.
  if (auto action = OnChangeList) action();
}
