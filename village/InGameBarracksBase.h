#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"

namespace engine::anim {
class Animator;
}

// A barracks floor as the stage knows it: which barracks it stands for, where it stands, and
// whether it is open or still under its forest.
class InGameBarracksBase : public engine::Component {
 public:
  // Taken from the floor's own object when the stage left it empty.
  engine::Ref<engine::anim::Animator> curAnimator;
  // Cleared when the object is destroyed.
  engine::rx::CompositeDisposable disposables;

  int BarracksIndex() const { return barracksIndex_; }
  void BarracksIndex(int value) { barracksIndex_ = value; }
  int BarracksFloor() const { return barracksFloor_; }
  void BarracksFloor(int value) { barracksFloor_ = value; }
  bool IsOpen() const { return isOpen_; }
  void IsOpen(bool value) { isOpen_ = value; }
  bool IsHide() const { return isHide_; }
  void IsHide(bool value) { isHide_ = value; }

  void Awake() override;
  // The barracks of that idx standing at that floor; opened as the player's record says.
  virtual void Init(int idx, int floor);
  void OnDestroy() override;

 private:
  int barracksIndex_ = 0;
  int barracksFloor_ = 0;
  bool isOpen_ = false;
  bool isHide_ = false;
};
