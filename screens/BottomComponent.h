#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace anim {
class Animator;
}
namespace ui {
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

// A tab button of the bottom pager that can be locked: while locked its toggle takes no tap and its
// lock object shows with a caption; its content opening plays the lock's "UnLock" animation, at
// whose end the lock goes.
class BottomComponent : public engine::Component {
 public:
  // The tab's toggle; clickable while unlocked.
  engine::Ref<engine::ui::Toggle> btn;
  // The lock's animator, with its "UnLock" state and a state observer.
  engine::Ref<engine::anim::Animator> lockAni;
  // Shown while locked.
  engine::Ref<engine::GameObject> lockObj;
  // Shown only while unlocked (optional).
  engine::Ref<engine::GameObject> TimeObj;
  // The lock caption.
  engine::Ref<engine::ui::Text> textLock;
  bool lockState = false;

  bool LockState() const { return lockState; }
  // Applies a lock. Locked, it waits for the end of "UnLock" to finish unlocking by itself.
  virtual void Set(bool lockState);
  // Unclickable with the lock shown; the lock state stays.
  void Lock();
  // Plays "UnLock" from its beginning; the toggle is clickable at once.
  void UnLock();
  void SetLockText(const std::string& text);
};
