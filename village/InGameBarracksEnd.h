#pragma once
#include <memory>

#include "village/GatheringGround.h"

class UnitData;

// The gathering ground of the village army: the walkers that have arrived stand and wander inside
// the markers' bounds, at most GroundMaxUnit of them with a place. It keeps its walkers in step with
// the army as units leave, rebuilds itself after a battle, opens the hero footholds one by one with
// the "+" button on the next, and lets the slotted heroes talk with the walkers now and then.
class InGameBarracksEnd : public Kestovar::GatheringGround {
 public:
  // Set-up, once, by the village stage.
  virtual void Init();
  // Rebuilds the walkers from the army after a battle: the first GroundMaxUnit units get a place.
  void RefreshUnitGround();
  // Each of the first activeHeroSlot footholds shows the hero of its slot.
  virtual void RefreshHeroSlot();
  // Lets the empty hero footholds show their red dot while on is true.
  virtual void SlotRedDotCheck(bool on);
  // The "+" button looks usable once the era reaches the next foothold's opening value.
  void CheckAddUI(int era);
  // The first foothold's opening effect, for the tutorial steps that open it.
  void TutorialSlotOpen();
  // Shows the first n footholds, the next one in add mode with the "+" button on it.
  void OnChangeActiveHeroSlot(int n);

 protected:
  const engine::rx::ReactiveCollection<int>* HeroSlots() const override;

 private:
  // A unit left the army: a waiting unit takes its place, or its walker goes.
  void OnRemoveUnit(const std::shared_ptr<UnitData>& removed);
  void OnAddButtonLoaded(InGameHeroSlotAddUI& button);
};
