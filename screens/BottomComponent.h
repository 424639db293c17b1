#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Toggle;
}
}  // namespace engine

// A tab button of the bottom pager that can be locked. Its unlock animation and lock caption come
// with the pager; here is the lock itself.
class BottomComponent : public engine::Component {
 public:
  engine::Ref<engine::ui::Toggle> btn;
  // Shown while locked.
  engine::Ref<engine::GameObject> lockObj;
  // Shown only while unlocked (optional).
  engine::Ref<engine::GameObject> TimeObj;
  bool lockState = false;

  bool LockState() const { return lockState; }
  // Applies a lock: the toggle is clickable and TimeObj shown exactly when unlocked, lockObj shown
  // exactly when locked.
  virtual void Set(bool lockState);
};
