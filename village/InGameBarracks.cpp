/*
 * Runs one production building: its era look, its open and hidden state, and the making of its
 * researched unit. Init must come before Set, which returns at once without the record that Init
 * fetches. Set chooses the look, loads unitTD and refreshes it on research changes, while UnitCost
 * and CreateProduct look it up again if it is empty. On an open floor an era change plays the
 * level-up animation, whose event calls ChangeEraObject.
 */
#include "village/InGameBarracks.h"

#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "core/ProjectUtility.h"
#include "core/SoundPlayer.h"
#include "core/Utility.h"
#include "data/player/BarracksData.h"
#include "data/player/EraData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UpgradeData.h"
#include "data/tables/SingletonScriptableObject.h"
#include "data/tables/generated/BarracksUnitData.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupToastmessage.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/AnimationEventReceive.h"
#include "village/BuildingLooks.h"
#include "village/CurrentVillage.h"
#include "village/InGameBeggar.h"
#include "village/InGameTycoon.h"
#include "village/PopupBarracksUnitList.h"

using Kestovar::PlayerContext;

namespace {

int CurrentEra() {
  StageData* stage = PlayerContext::Stage();
  // Without stage or era data the building takes the look of era 1.
  return stage && stage->EraState ? stage->EraState->CurrentEra : 1;
}

bool AnyTutorialRuns() {
  GameRoot* root = GameRoot::Instance();
  return root && root->IsTutorialActive("");
}

void PlaySound(const char* key) {
  if (auto* sound = Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::Instance())
    sound->PlaySound(key);
}

}  // namespace

void InGameBarracks::Awake() {
  InGameBarracksBase::Awake();
  engine::GameObject* first = eraObjList.empty() ? nullptr : eraObjList.front().get();
  // The bounce acts on the parent of the first era look, not on a look itself, so swapping looks
  // does not affect it. With no look or no parent, no bounce is set up.
  if (engine::Transform* root = first ? first->transform().parent() : nullptr) {
    visualRoot_ = root;
    clickSeq = Kestovar::BuildingLooks::FloorBounce(*root);
  }
  if (AnimationEventReceive* relay = animEvent.get()) {
    engine::Ref<InGameBarracks> self(this);
    relay->OnAnimEvent = [self] {
      if (InGameBarracks* floor = self.get()) floor->ChangeEraObject();
    };
  }
}

void InGameBarracks::Init(int idx, int floor) {
  InGameBarracksBase::Init(idx, floor);
  StageData* stage = PlayerContext::Stage();
  barracksData = stage ? stage->GetBarracks(idx) : nullptr;
}

void InGameBarracks::Set(InGamePath*) {
  if (!barracksData) return;
  eraObjIdx = Kestovar::BuildingLooks::EraLookIndex(CurrentEra(), static_cast<int>(eraObjList.size()));
  ChangeEraObject();
  unitTD = ProjectUtility::GetUnitDataByIndex(BarracksIndex());
  StageData* stage = PlayerContext::Stage();
  if (!stage || !stage->UpgradeData) return;
  engine::Ref<InGameBarracks> self(this);
  // The generic parameter lets one handler serve both events. It ignores what they carry and looks
  // the unit up anew.
  auto refresh = [self](const auto&) {
    if (InGameBarracks* floor = self.get())
      floor->unitTD = ProjectUtility::GetUnitDataByIndex(floor->BarracksIndex());
  };
  // A unit researched for the first time joins the dictionary; one researched again replaces its flag.
  stage->UpgradeData->researchDict.Replaced().Subscribe(refresh).AddTo(*this);
  stage->UpgradeData->researchDict.Added().Subscribe(refresh).AddTo(*this);
}

engine::BigInteger InGameBarracks::UnitCost() {
  if (!unitTD) unitTD = ProjectUtility::GetUnitDataByIndex(BarracksIndex());
  return ProjectUtility::GetUnitPrice(unitTD.get(), BarracksIndex());
}

void InGameBarracks::OnClickBarracks() {
  // Goes by the player's record, not by the building's own IsOpen flag.
  if (!barracksData || !barracksData->IsOpend) return;
  if (GameRoot* root = GameRoot::Instance())
    root->UISystem().OpenUI<PopupBarracksUnitList>([](PopupBarracksUnitList& list) { list.InitGlobal(); });
  ClickAniTween();
  PlaySound("ui_vorel_basic_btn");
}

void InGameBarracks::ClickAniTween() {
  Kestovar::BuildingLooks::Bounce(visualRoot_.get(), clickSeq);
}

bool InGameBarracks::CreateProduct() {
  if (!unitTD) unitTD = ProjectUtility::GetUnitDataByIndex(BarracksIndex());
  StageData* stage = PlayerContext::Stage();
  if (!unitTD || !stage) {
    KvLog::LogWarning("InGameBarracks: barracks " + std::to_string(BarracksIndex()) +
                      " has no researched unit; nothing is produced");
    return false;
  }
  const int unit = unitTD->idx();
  // The unit enters the army data before a walker is asked for, so without a village the call
  // still succeeds. No gold is taken here; the all-unit bar pays after a true result.
  const bool onGround = stage->AddUnit(unit, BarracksIndex(), true);
  InGameTycoon* village = Kestovar::CurrentVillage();
  if (!village) return true;
  engine::Ref<InGameBarracks> self(this);
  village->CreateProduct(
      unit, BarracksIndex(),
      [self, onGround](InGameBeggar* walker) {
        if (!walker) return;
        if (InGameBarracks* floor = self.get()) floor->ClickAniTween();
        walker->IsGroundUnit(onGround);
        StageData* army = PlayerContext::Stage();
        GameRoot* root = GameRoot::Instance();
        // Checked once the walker has arrived, so the unit that fills the army is the one that
        // brings up the toast.
        if (!army || !root || !army->IsMaxUnit() || AnyTutorialRuns()) return;
        root->UISystem().OpenUI<Kestovar::PopupToastmessage>([](Kestovar::PopupToastmessage& toast) {
          toast.ShowToast(Kestovar::SharedPopups::Text("str_max_unit_toast"));
        });
      },
      false);
  return true;
}

// Opening also ends the hidden state, while closing leaves that state as it was.
void InGameBarracks::SetOpen(bool value) {
  IsOpen(value);
  if (value) SetHide(false);
}

void InGameBarracks::SetHide(bool value) {
  IsHide(value);
  // The building's parts and the forest are opposites: one side shows while the other is hidden.
  for (const auto& part : hidingObjList) Kestovar::Utility::SetActiveCheck(part.get(), !value);
  Kestovar::Utility::SetActiveCheck(forestObj.get(), value);
}

void InGameBarracks::SetStone(bool value) {
  Kestovar::Utility::SetActiveCheck(stone.get(), value);
}

void InGameBarracks::TutorialHide(bool value) {
  // Here both the parts and the forest disappear, which SetHide never does. IsHide is left alone,
  // so the later call with false can bring back whichever side was showing.
  if (value) {
    for (const auto& part : hidingObjList) Kestovar::Utility::SetActiveCheck(part.get(), false);
    Kestovar::Utility::SetActiveCheck(forestObj.get(), false);
    return;
  }
  SetHide(IsHide());
  PlayLevelUpAni();
}

void InGameBarracks::OnChangeEra() {
  // The index is stored before the animation starts, because the animation's event shows whatever
  // look it names at that moment.
  eraObjIdx = Kestovar::BuildingLooks::EraLookIndex(CurrentEra(), static_cast<int>(eraObjList.size()));
  unitTD = ProjectUtility::GetUnitDataByIndex(BarracksIndex());
  if (IsOpen()) {
    // The animation's event swaps the look.
    PlayLevelUpAni();
    return;
  }
  // A closed floor plays no animation here, so no event would swap the look for it.
  ChangeEraObject();
}

void InGameBarracks::ChangeEraObject() {
  Kestovar::BuildingLooks::ShowOnly(eraObjList, eraObjIdx);
}

void InGameBarracks::PlayLevelUpAni() {
  if (engine::anim::Animator* anim = curAnimator.get()) anim->Play("LevelUp");
}

void InGameBarracks::PlayAnimation(const char* state) {
  engine::anim::Animator* anim = curAnimator.get();
  // A running LevelUp is not interrupted, since another state could cut it off before its event
  // swaps the era look.
  if (!anim || anim->CurrentState(0).IsName("LevelUp")) return;
  anim->Play(state);
}

// Only the opening of another UI clears the property; its closing does not set it again here.
void InGameBarracks::OnOpenAnotherUI(bool value) {
  if (!value) return;
  if (StageData* stage = PlayerContext::Stage()) stage->ShowUIProperty.Value(false);
}
