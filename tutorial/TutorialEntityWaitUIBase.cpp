/*
 * Ties the end of a tutorial step to one popup chosen by enum value. StartEntity asks Find for the
 * popup and leaves a waiter for the case that it is not held yet. Control then takes one of two
 * paths: Wait hooks the step's end onto a popup already in hand, or the waiter later brings the
 * popup to OnSetUp, which ends the step or calls Wait itself. Both paths meet in uiBase, which has
 * to be set before Wait runs.
 */
#include "tutorial/TutorialEntityWaitUIBase.h"

#include <string>
#include <utility>

#include "battle_screens/PopupBattleInfo.h"
#include "battle_screens/PopupBattleInfoQuick.h"
#include "battle_screens/PopupBattleResult.h"
#include "battle_screens/PopupStageSubjugation.h"
#include "battle_screens/PopupSubjugationBuff.h"
#include "battle_screens/PopupSubjugationInfo.h"
#include "heroes_shop/PopupHeroChoice.h"
#include "heroes_shop/PopupHeroInfo.h"
#include "heroes_shop/PopupHeroList.h"
#include "heroes_shop/PopupHeroUpgrade.h"
#include "heroes_shop/PopupPackageHero.h"
#include "heroes_shop/PopupShop.h"
#include "progression/PopupAttendanceSystem.h"
#include "progression/PopupPremiumPass.h"
#include "tutorial/TutorialScene.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupGetRewardInfo.h"
#include "ui/popups/PopupItemContentReward.h"
#include "village/PopupBarracksUnitList.h"
#include "village/PopupBarracksUnitListSub.h"
#include "village/PopupBarracksUpgrade.h"
#include "village/PopupFarmBooster.h"
#include "village/PopupFarmUpgrade.h"
#include "village/PopupLab.h"

using Kestovar::UIBase;
namespace Scene = Kestovar::TutorialScene;

UIBase* TutorialEntityWaitUIBase::Find(UIBaseType type, std::function<void(UIBase&)> waiter) {
  Kestovar::UISystem* ui = Scene::UI();
  if (!ui) return nullptr;
  // The waiter is moved out, so this may run only once per call of Find; the switch guarantees
  // that by returning from each case. The popup type cannot be deduced from an argument, hence the
  // explicit operator() calls below.
  auto get = [&]<class T>() -> UIBase* { return ui->GetUI<T>(std::move(waiter)); };
  switch (type) {
    case UIBaseType::PopupBattleResult:
      return get.operator()<PopupBattleResult>();
    case UIBaseType::PopupBattleInfo:
      return get.operator()<PopupBattleInfo>();
    case UIBaseType::PopupHeroList:
      return get.operator()<PopupHeroList>();
    case UIBaseType::PopupHeroChoice:
      return get.operator()<PopupHeroChoice>();
    case UIBaseType::PopupBarracksUpgrade:
      return get.operator()<PopupBarracksUpgrade>();
    case UIBaseType::PopupLab:
      return get.operator()<PopupLab>();
    case UIBaseType::PopupGacha:
      return get.operator()<PopupPackageHero>();
    case UIBaseType::PopupHeroInfo:
      return get.operator()<PopupHeroInfo>();
    case UIBaseType::PopupHeroUpgrade:
      return get.operator()<PopupHeroUpgrade>();
    case UIBaseType::PopupFarmUpgrade:
      return get.operator()<PopupFarmUpgrade>();
    case UIBaseType::PopupPremiumPass:
      return get.operator()<PopupPremiumPass>();
    case UIBaseType::PopupItemContentReward:
      return get.operator()<Kestovar::PopupItemContentReward>();
    case UIBaseType::PopupShop:
      return get.operator()<PopupShop>();
    case UIBaseType::PopupUnitList:
      return get.operator()<PopupBarracksUnitList>();
    case UIBaseType::PopupSubjugationInfo:
      return get.operator()<PopupSubjugationInfo>();
    case UIBaseType::PopupStageSubjugation:
      return get.operator()<PopupStageSubjugation>();
    case UIBaseType::PopupBarracksUnitListSub:
      return get.operator()<PopupBarracksUnitListSub>();
    case UIBaseType::PopupSubjugationBuff:
      return get.operator()<PopupSubjugationBuff>();
    case UIBaseType::PopupBattleInfoQuick:
      return get.operator()<PopupBattleInfoQuick>();
    case UIBaseType::PopupFarmBooster:
      return get.operator()<PopupFarmBooster>();
    case UIBaseType::PopupAttendanceSystem:
      return get.operator()<PopupAttendanceSystem>();
    case UIBaseType::PopupGetRewardInfo:
      return get.operator()<Kestovar::PopupGetRewardInfo>();
    default:
      return nullptr;
  }
}

void TutorialEntityWaitUIBase::StartEntity() {
  TutorialEntity::StartEntity();
  engine::Ref<TutorialEntityWaitUIBase> self(this);
  // The result is stored only when a popup was found, so one set on the step beforehand survives a
  // failed search. The waiter holds a Ref and tests it, because the popup may load after the step
  // is gone.
  if (UIBase* held = Find(uiBaseType, [self](UIBase& popup) {
        if (TutorialEntityWaitUIBase* step = self.get()) step->OnSetUp(popup);
      }))
    uiBase = held;
  // Without a popup, a listed type goes on waiting for its waiter. A type such as 22 falls to the
  // default case of Find, which registers no waiter, so it has to be stopped here.
  if (uiBase) {
    Wait();
  } else if (static_cast<int>(uiBaseType) < 0 || static_cast<int>(uiBaseType) > 21) {
    // Nothing will ever end this wait: say so and let the player skip.
    StopForMissing("no popup of type " + std::to_string(static_cast<int>(uiBaseType)));
  }
}

void TutorialEntityWaitUIBase::Wait() {
  if (UIBase* popup = uiBase.get()) Scene::EndOnNext(*popup, showWait, engine::Ref<TutorialEntity>(this));
}

// Runs from the load waiter, so it must cope with a popup whose show is already over as well as
// one still to be shown.
void TutorialEntityWaitUIBase::OnSetUp(UIBase& popup) {
  uiBase = &popup;
  // A popup without a show animation has finished its show inside the set-up that called the waiter:
  // that show is the one waited for.
  if (showWait && popup.showPhase() == UIBase::ShowPhase::Shown) {
    Done();
    return;
  }
  Wait();
}
