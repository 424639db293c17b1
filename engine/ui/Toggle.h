#pragma once
#include "engine/core/Event.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn() const { return isOn_; }
  // A change raises onValueChanged once; the current value raises nothing. Turning on a toggle
  // of an active group turns the others off first, each with its own event.
  void isOn(bool value);
  void SetIsOnWithoutNotify(bool value);
  Event<bool> onValueChanged;
  ToggleGroup* group() const { return group_.get(); }
  void group(ToggleGroup* newGroup);
  Ref<Graphic> graphic;   // the check mark, drawn only while on; reads null once destroyed
  void OnPointerClick(PointerEventData* eventData) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;   // a check mark assigned after creation is synced here
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  void SetFromGroup(bool value, bool notify);   // no group logic
  void SyncGraphic();
  bool InActiveGroup() const;

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace engine::ui
