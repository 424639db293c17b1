#pragma once
#include "data/player/NotificationCategory.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"

namespace engine {
class GameObject;
}

// A red dot that follows one entry of the red-dot model (category, target, sub-target). Bound when
// it is created (awakeRegit) or by its owner's Init; while a tutorial runs the dot stays hidden when
// tutorialOff is set.
class GameNotificationRegister : public engine::Component {
 public:
  bool awakeRegit = false;
  NotificationCategory category = NotificationCategory::MaxUnit;
  int targetIdx = -1;
  int targetSubIdx = -1;
  engine::Ref<engine::GameObject> redDot;
  bool tutorialOff = true;
  engine::rx::CompositeDisposable disposables;

  // Takes the entry's keys; without awakeRegit it binds the dot to that entry now.
  void Init(int targetIdx, int targetSubIdx);
  // The dot from the entry's flag now, hidden during a tutorial; without an entry it stays as it is.
  void UpdateActive();
  void OnChangeRedDot(bool value);
  void OnChangeTuto(bool running);
  void SetCategory(NotificationCategory value) { category = value; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Bind();
  bool TutorialHides() const;

  // The entry's flag, replaced by every Init; the tutorial observation stays in disposables.
  engine::rx::CompositeDisposable entryDisposables_;
};
