#pragma once
#include "engine/core/Ref.h"
#include "tutorial/TutorialEntity.h"

namespace Kestovar {
class UIBase;
}

// Opens a popup (cached) and holds the tutorial until it next finishes showing (showWait) or hiding.
class TutorialEntityOpenPopup : public TutorialEntity {
 public:
  enum class UIBaseType {
    PopupBattleResult = 0,
    PopupBattleInfo = 1,
    PopupHeroList = 2,
    PopupHeroChoice = 3,
    PopupHeroInfo = 4,
  };

  UIBaseType uiBaseType = UIBaseType::PopupBattleResult;
  // The hero picker's slot, or the hero of the hero information.
  int initValue1 = 0;
  // The hero picker's hero.
  int initValue2 = 0;
  bool showWait = true;
  // May be set on the step; otherwise the opened popup.
  engine::Ref<Kestovar::UIBase> uiBase;

  void StartEntity() override;
  // Hooks the step's end onto the popup in uiBase, once per popup.
  void Wait();

 private:
  template <class T, class SetUp>
  void Open(SetUp setUp);
  void OnSetUp(Kestovar::UIBase& popup, bool shownBefore);

  engine::Ref<Kestovar::UIBase> hooked_;
};
