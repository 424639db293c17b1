#pragma once
// The way to where a quest is advanced, taken from the quest widget and from the quest detail popup
// alike. Included only by those two sources.
#include <functional>
#include <utility>

#include "core/GameRoot.h"
#include "engine/core/Ref.h"
#include "progression/QuestType.h"
#include "screens/HUDBottom.h"
#include "screens/PageFarm.h"
#include "screens/PageHeroMenu.h"
#include "screens/PageStageLobby.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"
#include "village/PopupBarracksUpgrade.h"

namespace Kestovar::QuestShortcut {

namespace detail {

// Opens Popup over the owner's screens (none once the owner is gone); `ready` takes it once there.
template <class Popup, class Owner, class Ready>
void OpenThen(const engine::Ref<Owner>& owner, Ready ready) {
  UISystem* ui = owner ? SharedPopups::ManagerOf(*owner) : nullptr;
  if (ui) ui->OpenUI<Popup>(std::move(ready));
}

}  // namespace detail

// Whether the tab bar replays its buttons' looks two frames after the arrows on the stage map.
enum class StageTabs { Leave, Refresh };

// Turns the bottom pager to the page of a quest of questType and, once it shows (at once when it
// already does), points the owner's arrows (owner.ShowQuestFocusArrow) at what advances the quest.
// A hero draw opens GachaPopup and points at its draw buttons. A type without a shortcut changes
// nothing.
template <class GachaPopup, class Owner>
void Go(Owner& owner, HUDBottom& bottom, int questType, StageTabs tabs) {
  using Page = HUDBottom::BottomUIState;
  engine::Ref<Owner> self(&owner);
  engine::Ref<HUDBottom> pager(&bottom);
  Page page = Page::None;
  std::function<void()> step;
  switch (static_cast<QuestType>(questType)) {
    case QuestType::CreateUnit:
      page = Page::InGame;
      step = [self, pager] {
        if (!self || !pager) return;
        pager->RefreshLayout();
        self->ShowQuestFocusArrow(pager->GetCreateBtnPos(), 0, true);
      };
      break;
    case QuestType::StageClear:
      page = Page::StageLobby;
      step = [self, pager, tabs] {
        if (!self || !pager) return;
        if (PageStageLobby* lobby = pager->StageUI())
          self->ShowQuestFocusArrow(lobby->GetActiveStagePosition(), 70, false);
        if (tabs != StageTabs::Refresh) return;
        if (GameRoot* root = GameRoot::Instance())
          root->WaitFrameAndCallback(2, [pager] {
            if (pager) pager->RefreshButtonAni();
          });
      };
      break;
    case QuestType::UpgradeUnit:
      page = Page::InGame;
      step = [self] {
        detail::OpenThen<PopupBarracksUpgrade>(self, [self](PopupBarracksUpgrade& popup) {
          popup.Init();
          if (self) self->ShowQuestFocusArrow(popup.GetUpgradeCardPos(), 0, false);
        });
      };
      break;
    case QuestType::MoneyGet:
      page = Page::InGame;
      step = [self, pager] {
        if (self && pager) self->ShowQuestFocusArrow(pager->GetFarmBtnPos(), 80, true);
      };
      break;
    case QuestType::EnergyUse:
      page = Page::Farm;
      step = [self, pager] {
        PageFarm* farm = pager ? pager->FarmUI() : nullptr;
        if (self && farm) self->ShowQuestFocusArrow(farm->GetUpBtnPos(), 0, false);
      };
      break;
    case QuestType::HeroGacha:
      page = Page::InGame;
      step = [self] {
        detail::OpenThen<GachaPopup>(self, [self](GachaPopup& popup) {
          if (self) self->ShowQuestFocusArrow(popup.GetBtnPos(), 50, false);
        });
      };
      break;
    case QuestType::HeroUpgrade:
      page = Page::Hero;
      step = [self, pager] {
        PageHeroMenu* heroes = pager ? pager->HeroUI() : nullptr;
        if (self && heroes) self->ShowQuestFocusArrow(heroes->GetHeroItemPos(), -80, false);
      };
      break;
    default:
      return;
  }
  if (bottom.UIState() == static_cast<int>(page))
    step();
  else
    bottom.ChangePage(static_cast<int>(page), true, std::move(step));
}

}  // namespace Kestovar::QuestShortcut
