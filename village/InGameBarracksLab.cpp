/*
 * Keeps the laboratory building's look in step with the era and answers its tap. Init shows the
 * current era's look at once; a later era change only stores the new index and plays "LevelUp",
 * and the swap happens when the animation's event comes back through OnAnimationEvent. eraObjIdx
 * carries the choice between those two steps, and clickSeq, filled in Awake, is passed to the
 * bounce on each tap.
 */
#include "village/InGameBarracksLab.h"

#include "core/GameRoot.h"
#include "data/player/EraData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/UISystem.h"
#include "village/BuildingLooks.h"
#include "village/PopupLab.h"

namespace {
// Takes the parent of the first look, so the bounce does not depend on which look is showing. An
// empty list or a null first entry gives null.
engine::Ref<engine::Transform> VisualRoot(const std::vector<engine::Ref<engine::GameObject>>& looks) {
  engine::GameObject* first = looks.empty() ? nullptr : looks.front().get();
  return first ? first->transform().parent() : nullptr;
}
}  // namespace

void InGameBarracksLab::Awake() {
  curAnimator = gameObject().GetComponent<engine::anim::Animator>();
  if (engine::Transform* root = VisualRoot(eraObjList).get())
    clickSeq = Kestovar::BuildingLooks::HallBounce(*root);
}

void InGameBarracksLab::Init() {
  StageData* stage = Kestovar::PlayerContext::Stage();
  if (!stage || !stage->EraState) return;
  engine::Ref<InGameBarracksLab> self(this);
  stage->EraState->CurrentEraProperty.Changes()
      .Subscribe([self](const int& era) {
        if (InGameBarracksLab* building = self.get()) building->OnChangeEra(era);
      })
      .AddTo(*this);
  // Held to the looks there are, as an era change holds it: a late era shows the last look.
  eraObjIdx =
      Kestovar::BuildingLooks::EraLookIndex(stage->EraState->CurrentEra, static_cast<int>(eraObjList.size()));
  ChangeEraObject();
}

void InGameBarracksLab::OnClickBarracks(engine::Vector2) {
  if (GameRoot* root = GameRoot::Instance())
    root->UISystem().OpenUI<PopupLab>([](PopupLab& lab) { lab.Init(1); });
  ClickAniTween();
}

void InGameBarracksLab::OnChangeEra(int era) {
  // Stored before the animation starts, because ChangeEraObject reads it when the event arrives.
  eraObjIdx = Kestovar::BuildingLooks::EraLookIndex(era, static_cast<int>(eraObjList.size()));
  PlayLevelUpAni();
}

void InGameBarracksLab::ChangeEraObject() {
  Kestovar::BuildingLooks::ShowOnly(eraObjList, eraObjIdx);
}

void InGameBarracksLab::ClickAniTween() {
  Kestovar::BuildingLooks::Bounce(VisualRoot(eraObjList).get(), clickSeq);
}

void InGameBarracksLab::PlayLevelUpAni() {
  if (engine::anim::Animator* anim = curAnimator.get()) anim->Play("LevelUp");
}

void InGameBarracksLab::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.functionName == "ChangeEraObject") ChangeEraObject();
}
