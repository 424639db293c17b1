#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/IRaycaster.h"
#include "engine/input/PointerEventData.h"

namespace engine {

class GameObject;

// Delivers the primary pointer's press, drag and release to the handler components under it.
class EventSystem {
 public:
  EventSystem();
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  static EventSystem* current();  // always present

  bool enabled() const { return enabled_; }
  void enabled(bool value) { enabled_ = value; }  // off: no delivery; raycasts still answer
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // Top first.
  void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out) const;
  void RaycastAt(Vector2 screen, std::vector<RaycastResult>& out) const;
  static constexpr float pixelDragThreshold = 10;

  void AddRaycaster(const IRaycaster* raycaster);
  void RemoveRaycaster(const IRaycaster* raycaster);

  // The input phase: handles this frame's pointer changes.
  void Process();
  // Forgets the press in progress (engine teardown).
  void Reset();

 private:
  void Press(Vector2 p);
  void Move(Vector2 p);
  void Release(Vector2 p);
  void Refresh();

  std::vector<const IRaycaster*> raycasters_;
  bool enabled_ = true;
  PointerEventData data_;
  Ref<GameObject> press_, drag_, enter_;
  bool pressing_ = false;
};

}  // namespace engine
