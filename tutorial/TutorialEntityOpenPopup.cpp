#include "tutorial/TutorialEntityOpenPopup.h"

#include <string>

#include "battle_screens/PopupBattleInfo.h"
#include "battle_screens/PopupBattleResult.h"
#include "engine/core/GameObject.h"
#include "heroes_shop/PopupHeroChoice.h"
#include "heroes_shop/PopupHeroInfo.h"
#include "heroes_shop/PopupHeroList.h"
#include "tutorial/TutorialScene.h"
#include "ui/UIBase.h"
#include "ui/UISystem.h"

using Kestovar::UIBase;
namespace Scene = Kestovar::TutorialScene;

template <class T, class SetUp>
void TutorialEntityOpenPopup::Open(SetUp setUp) {
  Kestovar::UISystem* ui = Scene::UI();
  if (!ui) return;
  // A popup showing already has no show to come inside this open.
  UIBase* held = ui->GetUI<T>();
  const bool shownBefore =
      held && held->gameObject().activeSelf() && held->showPhase() == UIBase::ShowPhase::Shown;
  engine::Ref<TutorialEntityOpenPopup> self(this);
  ui->OpenUI<T>([self, setUp, shownBefore](T& popup) {
    TutorialEntityOpenPopup* step = self.get();
    if (!step) return;
    setUp(*step, popup);
    step->OnSetUp(popup, shownBefore);
  });
}

void TutorialEntityOpenPopup::StartEntity() {
  TutorialEntity::StartEntity();
  auto none = [](TutorialEntityOpenPopup&, UIBase&) {};
  switch (uiBaseType) {
    case UIBaseType::PopupBattleResult:
      Open<PopupBattleResult>(none);
      break;
    case UIBaseType::PopupBattleInfo:
      Open<PopupBattleInfo>(none);
      break;
    case UIBaseType::PopupHeroList:
      Open<PopupHeroList>(none);
      break;
    case UIBaseType::PopupHeroChoice:
      Open<PopupHeroChoice>([](TutorialEntityOpenPopup& step, PopupHeroChoice& popup) {
        popup.Init(step.initValue1, step.initValue2);
      });
      break;
    case UIBaseType::PopupHeroInfo:
      Open<PopupHeroInfo>(
          [](TutorialEntityOpenPopup& step, PopupHeroInfo& popup) { popup.Init(step.initValue1); });
      break;
    default:
      // Nothing is opened, so nothing will end the step: say so and let the player skip.
      if (!uiBase) StopForMissing("no popup of type " + std::to_string(static_cast<int>(uiBaseType)));
      break;
  }
  if (uiBase && !Complete) Wait();
}

void TutorialEntityOpenPopup::OnSetUp(UIBase& popup, bool shownBefore) {
  uiBase = &popup;
  // Without a show animation the popup has finished its show inside this set-up, before the step
  // could hook on: that show counts.
  if (showWait && !shownBefore && popup.showPhase() == UIBase::ShowPhase::Shown) {
    Done();
    return;
  }
  Wait();
}

void TutorialEntityOpenPopup::Wait() {
  UIBase* popup = uiBase.get();
  if (!popup || hooked_.get() == popup) return;
  hooked_ = popup;
  Scene::EndOnNext(*popup, showWait, engine::Ref<TutorialEntity>(this));
}
