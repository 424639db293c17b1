#pragma once
#include <functional>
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
  // One place to point at: the bounds tell whether it is on view, the transform where it is; the
  // facility and slot together are its identity.
  struct NaviData {
    engine::Ref<engine::BoxCollider2D> collider;
    engine::Ref<engine::Transform> position;
    int facilityIdx = 0;
    int slotIdx = 0;
  };

  virtual ~NavigatorSystem() = default;

  // In the order added; no two entries share a facility and slot.
  std::vector<NaviData> listNavi;
  // Run after every add and remove; one action, the last one set.
  std::function<void()> OnChangeList;

  // Appends a target unless one of that facility and slot is there (that one is kept as it is);
  // tells the listener either way.
  void AddNavi(engine::BoxCollider2D* collider, engine::Transform* position, int facilityIdx, int slotIdx);
  // Removes every target of that facility and slot and tells the listener.
  void RemoveNavi(int facilityIdx, int slotIdx);
  // A new game stage: the list empties and the change action is dropped with it, untold.
  void Clear();
  // The first target, null while the list is empty. Valid until the list next changes.
  const NaviData* GetFirstElement() const;

 private:
  void Changed();
};
