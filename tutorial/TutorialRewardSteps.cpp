// The reward steps that grant or show goods at once: items, the first hero slot, the claw's money.
#include "core/Config.h"
#include "core/KvLog.h"
#include "core/ProjectUtility.h"
#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "engine/system/BigInteger.h"
#include "tutorial/TutorialEntityClawReward.h"
#include "tutorial/TutorialEntityClawRewardSave.h"
#include "tutorial/TutorialEntityGiveItem.h"
#include "tutorial/TutorialEntityHeroSlotCheck.h"
#include "tutorial/TutorialEntityWaitHeroSlotOpen.h"
#include "tutorial/TutorialRewardFlow.h"
#include "tutorial/TutorialScene.h"
#include "village/InGameBarracksEnd.h"
#include "village/InGameStage.h"

using Kestovar::PlayerContext;

namespace {
// The hero placed in slot 0 by the slot check below.
constexpr int kFirstHero = 10101;
using RewardType = Kestovar::Config::RewardType;

// A hero with no record counts as locked too, so callers need no separate null check.
bool HeroLocked(const StageData& stage, int heroIdx) {
  auto hero = stage.GetHero(heroIdx);
  return !hero || hero->IsLock;
}
}  // namespace

namespace Kestovar::TutorialRewardFlow {
// Data first, then the view: the stage data is changed before the village is told.
void OpenFirstHeroSlot() {
  // Only a value of 0 is raised to 1; a player already at 3 stays at 3, so running this again
  // takes nothing away.
  if (StageData* stage = PlayerContext::Stage(); stage && stage->activeHeroSlot.Value() == 0)
    stage->activeHeroSlot.Value(1);
  // Told even when the value was already above 0. With no village stage loaded this part is
  // skipped and the data change still stands.
  if (InGameStage* village = TutorialScene::Stage())
    if (InGameBarracksEnd* end = village->BarracksEnd()) end->TutorialSlotOpen();
}
}  // namespace Kestovar::TutorialRewardFlow

void TutorialEntityGiveItem::StartEntity() {
  TutorialEntity::StartEntity();
  // Without user data nothing is granted, but the step still ends, so the map goes on.
  if (UserDataSystem* user = PlayerContext::UserData())
    user->SetReward(itemType, itemIdx, engine::BigInteger(itemCnt));
  Done();
}

void TutorialEntityHeroSlotCheck::StartEntity() {
  TutorialEntity::StartEntity();
  StageData* stage = PlayerContext::Stage();
  if (stage && stage->IsSlotEmpty()) {
    // A locked hero must never stand in a slot: it would fight without being the player's.
    if (!HeroLocked(*stage, kFirstHero))
      stage->EnterSlot(kFirstHero, 0);
    else
      KvLog::LogWarning("TutorialEntityHeroSlotCheck: hero " + std::to_string(kFirstHero) +
                        " is not owned; the hero slots stay empty");
  }
  // Separate from the slot check above: this grant is considered even when the slots were already
  // filled. A value of 0 or less grants nothing.
  const int special = PlayerContext::Define("first_special_draw_hero_idx");
  // Granted only while still locked, so a player who already owns the hero gets no second one.
  if (stage && special > 0 && HeroLocked(*stage, special))
    if (UserDataSystem* user = PlayerContext::UserData())
      user->SetReward(static_cast<int>(RewardType::Hero), special, engine::BigInteger(1));
  Done();
}

void TutorialEntityWaitHeroSlotOpen::StartEntity() {
  TutorialEntity::StartEntity();
  Kestovar::TutorialRewardFlow::OpenFirstHeroSlot();
  Done();
}

// Grants nothing itself and ends as soon as it starts.
void TutorialEntityClawRewardSave::StartEntity() {
  TutorialEntity::StartEntity();
  Done();
}

void TutorialEntityClawReward::StartEntity() {
  TutorialEntity::StartEntity();
  // The effect can outlast the step. The callback holds this reference instead of a bare pointer,
  // and finds none if the step is gone.
  engine::Ref<TutorialEntity> self(this);
  // The step stays open until the effect calls back, as there is no Done after this call.
  ProjectUtility::PlayGoodsEffect(
      transform().position(), static_cast<int>(RewardType::Currency),
      static_cast<int>(Kestovar::Config::CurrencyID::Money), engine::BigInteger(2500), true,
      [self] {
        if (TutorialEntity* step = self.get()) step->Done();
      },
      0, "", false, false);
}
