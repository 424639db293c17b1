#pragma once
#include "engine/core/Ref.h"
#include "tutorial/TutorialEntity.h"

namespace Kestovar {
class UIBase;
}

// Holds the tutorial until a popup next finishes showing (showWait) or hiding. A popup the screen
// manager does not hold yet is waited for through its load waiter.
class TutorialEntityWaitUIBase : public TutorialEntity {
 public:
  // The popup waited on; members 6 and 13 are named apart from their popups (PopupPackageHero,
  // PopupBarracksUnitList).
  enum class UIBaseType {
    PopupBattleResult = 0,
    PopupBattleInfo = 1,
    PopupHeroList = 2,
    PopupHeroChoice = 3,
    PopupBarracksUpgrade = 4,
    PopupLab = 5,
    PopupGacha = 6,
    PopupHeroInfo = 7,
    PopupHeroUpgrade = 8,
    PopupFarmUpgrade = 9,
    PopupPremiumPass = 10,
    PopupItemContentReward = 11,
    PopupShop = 12,
    PopupUnitList = 13,
    PopupSubjugationInfo = 14,
    PopupStageSubjugation = 15,
    PopupBarracksUnitListSub = 16,
    PopupSubjugationBuff = 17,
    PopupBattleInfoQuick = 18,
    PopupFarmBooster = 19,
    PopupAttendanceSystem = 20,
    PopupGetRewardInfo = 21,
  };

  UIBaseType uiBaseType = UIBaseType::PopupBattleResult;
  bool showWait = true;
  // May be set on the step; otherwise found at the start or handed over by the load waiter.
  engine::Ref<Kestovar::UIBase> uiBase;

  void StartEntity() override;
  // Hooks the step's end onto the popup in uiBase.
  void Wait();

  // The popup of that type the screen manager holds, or none; with a waiter, for a popup not held,
  // the waiter becomes the manager's one load waiter. A type outside the list asks for nothing.
  static Kestovar::UIBase* Find(UIBaseType type, std::function<void(Kestovar::UIBase&)> waiter = {});

 private:
  void OnSetUp(Kestovar::UIBase& popup);
};
