#pragma once
#include "village/GatheringGround.h"

// The gathering ground of the subjugation army, the village ground's twin with the same limit. Its
// army keeps no place flags, so a unit that leaves while the ground is full leaves its walker; it
// opens no footholds, shows no red dots and holds no conversations.
class InGameBarracksSubjugationEnd : public Kestovar::GatheringGround {
 public:
  // Set-up, once, by the village stage.
  virtual void Init();
  // Rebuilds the walkers from the subjugation army: its first GroundMaxUnit entries with a unit row.
  void RefreshUnitGround();
  // Shows the first n footholds and hides the others.
  void OnChangeActiveHeroSlot(int n);
  void UnitRefresh() {}

 protected:
  const engine::rx::ReactiveCollection<int>* HeroSlots() const override;

 private:
  void OnRemoveUnit(int idx);
};
