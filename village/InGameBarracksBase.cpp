/*
 * Gives a barracks floor its index, its place and its opening state, read from the player's record
 * at Init, and drops its subscriptions on destruction.
 */
#include "village/InGameBarracksBase.h"

#include "data/player/BarracksData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

void InGameBarracksBase::Awake() {
  if (!curAnimator) curAnimator = gameObject().GetComponent<engine::anim::Animator>();
}

void InGameBarracksBase::Init(int idx, int floor) {
  barracksIndex_ = idx;
  barracksFloor_ = floor;
  StageData* stage = Kestovar::PlayerContext::Stage();
  // Without a stage or a record isOpen_ keeps its value, false at first.
  if (auto record = stage ? stage->GetBarracks(idx) : nullptr) isOpen_ = record->IsOpend;
}

void InGameBarracksBase::OnDestroy() {
  disposables.Clear();
}
