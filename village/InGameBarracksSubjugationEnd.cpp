/*
 * Fills the subjugation army's gathering ground with idle walkers and thins them out as the army
 * shrinks. Init sets up the hero slots and then subscribes to the army, whose removals, clearing
 * and slot replacements drive the handlers here. Units added later get no walker from these
 * subscriptions: that takes a call to RefreshUnitGround, which rebuilds the whole set.
 */
#include "village/InGameBarracksSubjugationEnd.h"

#include <algorithm>

#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/SubjugationData.h"
#include "data/tables/BarracksUnit.h"
#include "engine/core/GameObject.h"
#include "engine/rx/ReactiveCollection.h"
#include "village/CurrentVillage.h"
#include "village/InGameBeggar.h"
#include "village/InGameHeroSlot.h"
#include "village/InGameTycoon.h"

using Kestovar::PlayerContext;

namespace {

SubjugationData* Subjugation() {
  IUserDataMode* mode = PlayerContext::Mode();
  return mode ? mode->Subjugation().get() : nullptr;
}

}  // namespace

// Null while there is no game mode or no army, so callers have to test the result.
const engine::rx::ReactiveCollection<int>* InGameBarracksSubjugationEnd::HeroSlots() const {
  SubjugationData* army = Subjugation();
  return army ? &army->HeroSlot : nullptr;
}

void InGameBarracksSubjugationEnd::Init() {
  // 1.
  for (int i = 0; i < static_cast<int>(heroSlotList.size()); ++i)
    if (InGameHeroSlot* slot = heroSlotList[i].get()) slot->Init(i, true);
  // The slots above are set up even without an army; only the subscriptions need one.
  SubjugationData* army = Subjugation();
  if (!army) return;
  // 2. No foothold opening, no button and no conversation timer on this ground.
  engine::Ref<InGameBarracksSubjugationEnd> self(this);
  army->UnitList.Removed()
      .Subscribe([self](const engine::rx::CollectionRemoveEvent<int>& e) {
        if (InGameBarracksSubjugationEnd* ground = self.get()) ground->OnRemoveUnit(e.value);
      })
      .AddTo(*this);
  army->UnitList.Cleared()
      .Subscribe([self](const engine::rx::Unit&) {
        if (InGameBarracksSubjugationEnd* ground = self.get()) ground->RemoveAllBeggar();
      })
      .AddTo(*this);
  army->HeroSlot.Replaced()
      .Subscribe([self](const engine::rx::CollectionReplaceEvent<int>&) {
        if (InGameBarracksSubjugationEnd* ground = self.get()) ground->CheckHeroSlotEmpty();
      })
      .AddTo(*this);
}

void InGameBarracksSubjugationEnd::OnRemoveUnit(int idx) {
  SubjugationData* army = Subjugation();
  // While the army still fills the ground, every walker stays.
  if (!army || army->UnitList.Count() >= GroundMaxUnit) return;
  // Removes one walker per removed entry; an idx with no walker on the ground changes nothing.
  if (InGameBeggar* walker = FindGroundWalker(idx)) RemoveWalker(*walker);
}

void InGameBarracksSubjugationEnd::RefreshUnitGround() {
  // The old walkers go first, or a second call would double them. They go even when the army or
  // village is missing.
  RemoveAllBeggar();
  SubjugationData* army = Subjugation();
  InGameTycoon* village = Kestovar::CurrentVillage();
  if (!army || !village) return;
  auto units = PlayerContext::Table<Kestovar::BarracksUnit>();
  const int count = std::min(army->UnitList.Count(), GroundMaxUnit);
  for (int i = 0; i < count; ++i) {
    const int idx = army->UnitList[i];
    // An entry without a row gets no walker but still uses up one of the places.
    auto row = units ? units->GetData(idx) : nullptr;
    if (!row) continue;
    village->CreateProduct(
        idx, row->barracks_idx(),
        [](InGameBeggar* walker) {
          // CreateProduct hands the walker over here, possibly as null; it is marked as a ground
          // unit before it starts idling.
          if (!walker) return;
          walker->IsGroundUnit(true);
          walker->InitIdle();
        },
        true);
  }
}

// With four slots and n = 2, slots 0 and 1 show while 2 and 3 hide; n = 0 hides them all.
void InGameBarracksSubjugationEnd::OnChangeActiveHeroSlot(int n) {
  for (int i = 0; i < static_cast<int>(heroSlotList.size()); ++i)
    if (InGameHeroSlot* slot = heroSlotList[i].get()) slot->gameObject().SetActive(i < n);
}
