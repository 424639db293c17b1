#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class BoxCollider2D;
class Transform;
}  // namespace engine

// The places the navigator arrow points the player at, first one first. Whoever shows the arrow hears
// every change of the list through one action.
class NavigatorSystem {
 public:
  // One place to point at: the bounds tell whether it is on view, the transform where it is.
  struct NaviData {
    engine::Ref<engine::BoxCollider2D> collider;
    engine::Ref<engine::Transform> position;
    int facilityIdx = 0;
    int slotIdx = 0;
  };

  virtual ~NavigatorSystem() = default;

  std::vector<NaviData> targets;
  // Run whenever a target is added or removed; one action, the last one set.
  std::function<void()> OnChangeList;

  // The first target, or none while the list is empty.
  std::optional<NaviData> GetFirstElement() const;
  // Adds a target at the end of the list and tells the listener.
  void Add(NaviData data);
  // Removes every target of that facility and slot; tells the listener when one went.
  void Remove(int facilityIdx, int slotIdx);
  // A new game stage: the list empties and the change action is dropped with it.
  void Clear();

 private:
  void Changed();
};
