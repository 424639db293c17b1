#pragma once
#include <vector>

#include "data/player/NotificationCategory.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "progression/GameNotificationSystem.h"

namespace engine {
class GameObject;
struct Vector3;
}  // namespace engine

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
  // Moves the dot to that world position.
  void UpdateRedDotPos(const engine::Vector3& world);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Bind(NotificationCategory key, int target, int sub);
  bool TutorialHides() const;

  // The keys of the last binding, followed again after a rebuild of the model.
  bool bound_ = false;
  NotificationCategory boundCategory_ = NotificationCategory::MaxUnit;
  int boundTarget_ = -1;
  int boundSub_ = -1;

  // The entry's flag, replaced by every Init; the tutorial observation stays in disposables.
  engine::rx::CompositeDisposable entryDisposables_;
};

// A red dot shown when any of several entries is on. Each entry is bound at creation (its
// awakeRegit) or by the owner's Init for its category.
class GameNotificationMultiRegister : public engine::Component {
 public:
  struct Data {
    bool awakeRegit = false;
    NotificationCategory category = NotificationCategory::MaxUnit;
    int targetIdx = -1;
    int targetSubIdx = -1;
    // The last value of the bound entry.
    bool on = false;
    engine::rx::CompositeDisposable disposables;
    bool bound = false;
  };

  engine::Ref<engine::GameObject> redDot;
  std::vector<Data> listNoti;
  engine::rx::CompositeDisposable disposables;
  bool tutorialOff = true;

  // Binds the first entry of that category (unless it binds at creation) to the new keys.
  void Init(NotificationCategory category, int targetIdx, int targetSubIdx);
  // The dot: hidden during a tutorial, else the OR of the entries' last values.
  void UpdateActive();
  void OnChangeRedDot(bool value);
  void OnChangeTuto(bool running);
  void UpdateRedDotPos(const engine::Vector3& world);
  // After a rebuild of the model: every bound entry is fetched again.
  void Rebind();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // True when the entry was found.
  bool Bind(std::size_t index);
  // Some entry was found: until then the dot stays as placed.
  bool anyFound_ = false;
};

// A red dot shown when any entry of some categories is on.
class GameNotificationAllRegister : public engine::Component {
 public:
  bool awakeRegit = false;
  engine::Ref<engine::GameObject> redDot;
  std::vector<NotificationCategory> categoryList;
  bool tutorialOff = true;
  engine::rx::CompositeDisposable disposables;
  // The collected entries of every listed category.
  std::vector<const GameNotificationSystem::NotificationData*> notiDataList;

  // Collects the entries again (with awakeRegit), then shows the dot from them.
  void Init();
  void UpdateActive();
  void OnChangeTuto(bool running);
  void UpdateRedDotPos(const engine::Vector3& world);
  void Rebind();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Collect();
  engine::rx::CompositeDisposable entryDisposables_;
  // Entries were collected or Init ran: until then the dot stays as placed.
  bool collected_ = false;
};
