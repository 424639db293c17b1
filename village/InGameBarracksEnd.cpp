/*
 * Keeps the walkers on the gathering ground and the hero footholds in step with the player's stage
 * data. Init subscribes to the army list, the count of active footholds and the hero slots; from
 * then on the handlers work as the data changes. A leaving unit passes on its place in
 * OnRemoveUnit, while RefreshUnitGround drops all walkers and builds them anew. Both rest on the
 * units' onGround flag, which must agree with the walkers present. The "+" button is loaded
 * through a callback, so the code that uses it accepts a null one.
 */
#include "village/InGameBarracksEnd.h"

#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "data/player/EraData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UnitData.h"
#include "data/tables/HeroFoothold.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/rx/ReactiveCollection.h"
#include "ui/UISystem.h"
#include "village/CurrentVillage.h"
#include "village/InGameBeggar.h"
#include "village/InGameHeroSlot.h"
#include "village/InGameHeroSlotAddUI.h"
#include "village/InGameTycoon.h"

using Kestovar::PlayerContext;

namespace {

int CurrentEra() {
  StageData* stage = PlayerContext::Stage();
  return stage && stage->EraState ? stage->EraState->CurrentEraProperty.Value() : 1;
}

}  // namespace

const engine::rx::ReactiveCollection<int>* InGameBarracksEnd::HeroSlots() const {
  StageData* stage = PlayerContext::Stage();
  return stage ? &stage->HeroSlot : nullptr;
}

void InGameBarracksEnd::Init() {
  // 1.
  for (int i = 0; i < static_cast<int>(heroSlotList.size()); ++i)
    if (InGameHeroSlot* slot = heroSlotList[i].get()) slot->Init(i, false);
  StageData* stage = PlayerContext::Stage();
  if (!stage) return;
  // 2. The first foothold opens with the hero gacha.
  if (stage->activeHeroSlot.Value() == 0 &&
      ProjectUtility::IsContentsOpen(ProjectUtility::ContentsOpenType::ShopHeroGacha))
    stage->activeHeroSlot.Value(1);
  // 3.
  engine::Ref<InGameBarracksEnd> self(this);
  // The handlers hold a Ref rather than a bare this, and AddTo ties each subscription to the
  // ground, so stage data that outlives the ground does not call into a destroyed object.
  stage->UnitList.Removed()
      .Subscribe([self](const engine::rx::CollectionRemoveEvent<std::shared_ptr<UnitData>>& e) {
        if (InGameBarracksEnd* ground = self.get()) ground->OnRemoveUnit(e.value);
      })
      .AddTo(*this);
  stage->UnitList.Cleared()
      .Subscribe([self](const engine::rx::Unit&) {
        if (InGameBarracksEnd* ground = self.get()) ground->RemoveAllBeggar();
      })
      .AddTo(*this);
  stage->activeHeroSlot.Changes()
      .Subscribe([self](const int& n) {
        if (InGameBarracksEnd* ground = self.get()) ground->OnChangeActiveHeroSlot(n);
      })
      .AddTo(*this);
  // 4. A button of its own, never one another ground left behind.
  if (GameRoot* root = GameRoot::Instance()) {
    root->UISystem().LoadFloatingUI<InGameHeroSlotAddUI>(
        [self](InGameHeroSlotAddUI& button) {
          if (InGameBarracksEnd* ground = self.get()) ground->OnAddButtonLoaded(button);
        },
        false);
  }
  // 5.
  stage->HeroSlot.Replaced()
      .Subscribe([self](const engine::rx::CollectionReplaceEvent<int>&) {
        if (InGameBarracksEnd* ground = self.get()) ground->CheckHeroSlotEmpty();
      })
      .AddTo(*this);
  // 6.
  StartCoroutine(HeroDialogTimer());
}

void InGameBarracksEnd::OnAddButtonLoaded(InGameHeroSlotAddUI& button) {
  addButton = &button;
  StageData* stage = PlayerContext::Stage();
  if (!stage) return;
  // The count may have been set before the button existed, so the whole layout runs again and the
  // next foothold receives the button.
  OnChangeActiveHeroSlot(stage->activeHeroSlot.Value());
  if (!stage->EraState) return;
  engine::Ref<InGameBarracksEnd> self(this);
  stage->EraState->CurrentEraProperty
      .Subscribe([self](const int& era) {
        if (InGameBarracksEnd* ground = self.get()) ground->CheckAddUI(era);
      })
      .AddTo(*this);
}

// A place on the ground is handed on rather than lost: with 3 of 5 units placed, removing a placed
// one gives its flag to a waiting one and 3 walkers remain. The same kind is tried first because
// its walker needs no remake. A removed unit without a place has no walker to care for.
void InGameBarracksEnd::OnRemoveUnit(const std::shared_ptr<UnitData>& removed) {
  // 1.
  if (!removed || !removed->onGround) return;
  // 2.
  InGameBeggar* walker = FindGroundWalker(removed->idx);
  StageData* stage = PlayerContext::Stage();
  if (!walker || !stage) return;
  // 3. A waiting unit of the same kind takes the place; the walker already shows it.
  for (const auto& unit : stage->UnitList) {
    if (unit && !unit->onGround && unit->idx != 0 && unit->idx == removed->idx) {
      unit->onGround = true;
      return;
    }
  }
  // 4. A waiting unit of another kind takes it; the walker turns into that unit.
  for (const auto& unit : stage->UnitList) {
    if (unit && !unit->onGround && unit->idx != 0) {
      unit->onGround = true;
      walker->IsGroundUnit(true);
      walker->RemakeIdleUnit(unit->idx);
      return;
    }
  }
  // 5.
  RemoveWalker(*walker);
}

void InGameBarracksEnd::RefreshUnitGround() {
  // The old walkers go before new ones are made, otherwise a unit that keeps its place would be
  // shown twice.
  RemoveAllBeggar();
  StageData* stage = PlayerContext::Stage();
  if (!stage) return;
  InGameTycoon* village = Kestovar::CurrentVillage();
  // Every unit's flag follows the walkers about to be made: a place for the first GroundMaxUnit,
  // none for the others, so that a later removal finds the walker of a unit that has one.
  int position = 0;
  for (const auto& unit : stage->UnitList) {
    const bool placed = position++ < GroundMaxUnit;
    if (!unit) continue;
    unit->onGround = placed;
    if (!placed || !village) continue;
    // The callback takes a null walker as nothing made. One that does come is marked as a ground
    // unit before it goes idle.
    village->CreateProduct(
        unit->idx, unit->spawnBarrackIdx,
        [](InGameBeggar* walker) {
          if (!walker) return;
          walker->IsGroundUnit(true);
          walker->InitIdle();
        },
        false);
  }
}

void InGameBarracksEnd::RefreshHeroSlot() {
  StageData* stage = PlayerContext::Stage();
  if (!stage) return;
  // The active count may exceed the footholds placed here: 4 active with 3 in the list fills 3.
  const int open = std::min(stage->activeHeroSlot.Value(), static_cast<int>(heroSlotList.size()));
  for (int i = 0; i < open; ++i)
    if (InGameHeroSlot* slot = heroSlotList[i].get()) slot->SetHero(stage->GetSlot(i));
}

void InGameBarracksEnd::SlotRedDotCheck(bool on) {
  for (const auto& ref : heroSlotList)
    if (InGameHeroSlot* slot = ref.get()) slot->RedDotCheck(on);
}

void InGameBarracksEnd::CheckAddUI(int era) {
  StageData* stage = PlayerContext::Stage();
  InGameHeroSlotAddUI* button = addButton.get();
  auto table = PlayerContext::Table<Kestovar::HeroFoothold>();
  // The row wanted is that of the next foothold: with 2 active it is row 3. Without such a row the
  // button keeps its look.
  auto row = stage && table ? table->GetData(stage->activeHeroSlot.Value() + 1) : nullptr;
  if (!row || !button) return;
  // Whatever the row's kind, the era decides the look; the tap decides by the kind.
  button->SetAni(era >= row->open_value());
}

void InGameBarracksEnd::TutorialSlotOpen() {
  if (!heroSlotList.empty())
    if (InGameHeroSlot* first = heroSlotList.front().get()) first->PlayOpenEffect();
}

// With 5 footholds and n at 2, footholds 0 and 1 are open, 2 is shown in add mode, and 3 and 4 are
// hidden. With n at 0, or with all of them open, none is offered and the button stays hidden.
void InGameBarracksEnd::OnChangeActiveHeroSlot(int n) {
  InGameHeroSlotAddUI* button = addButton.get();
  // 1.
  if (button) button->gameObject().SetActive(false);
  // 2.
  const int count = static_cast<int>(heroSlotList.size());
  for (int i = 0; i < count; ++i) {
    InGameHeroSlot* slot = heroSlotList[i].get();
    if (!slot) continue;
    const bool open = i < n;
    slot->gameObject().SetActive(open);
    if (!open) continue;
    // Add mode still set here means that this foothold was the one on offer until now and has just
    // opened. The test has to come before the next line, which clears the mode.
    if (slot->AddMode()) slot->PlayOpenEffect();
    slot->SetAddMode(false, nullptr);
  }
  // 3. The next foothold offers itself.
  if (n < 1 || n >= count) return;
  InGameHeroSlot* next = heroSlotList[n].get();
  if (!next) return;
  next->gameObject().SetActive(true);
  next->SetAddMode(true, button);
  if (!button) return;
  // The button moves to the new foothold first; its look is then worked out again, because the row
  // to compare with changed along with the count.
  button->SetSlot(next->GetUITrans());
  CheckAddUI(CurrentEra());
}
