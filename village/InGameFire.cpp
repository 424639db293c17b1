/*
 * Draws the bonfire from the player's era state: flame scale, gauge count, decorations and whether
 * an era-up can be paid. Init loads the gauge, and its callback fills progressUI and eraData and
 * subscribes OnChangeEra, which sets the nextEra and eraItemMax the other methods compare torches
 * against. An era-up goes from OnClickEraUp through the popup to CallEraChange, whose cleared
 * flags let OnChangeEra redraw again. Battle torches come in through PlayMergeAnimation, where one
 * animation event refreshes the count and the other finishes the merge.
 */
#include "village/InGameFire.h"

#include <string>
#include <utility>

#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/SoundPlayer.h"
#include "data/player/EraData.h"
#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/player/PlayerRules.h"
#include "data/player/StageData.h"
#include "data/tables/Era.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Delay.h"
#include "screens/HUD.h"
#include "screens/HUDBottom.h"
#include "screens/HUDUserInfoComponent.h"
#include "screens/PageIngame.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupToastmessage.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/AnimationEventReceive.h"
#include "village/InGameBarracksEnd.h"
#include "village/InGameBarracksSubjugationEnd.h"
#include "village/InGameFireUI.h"
#include "village/InGameStage.h"
#include "village/PopupEraUpgradeInfo.h"
#include "village/PopupEraUpgradeStart.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {

Kestovar::UISystem* Screens() {
  GameRoot* root = GameRoot::Instance();
  return root ? &root->UISystem() : nullptr;
}

void Toast(const std::string& key) {
  Kestovar::UISystem* ui = Screens();
  if (!ui) return;
  const std::string message = SharedPopups::Text(key);
  ui->OpenUI<Kestovar::PopupToastmessage>(
      [message](Kestovar::PopupToastmessage& toast) { toast.ShowToast(message); });
}

}  // namespace

// eraData is set only once the gauge has loaded; until then the count is read from the current
// stage, and it is 0 without one.
int InGameFire::Torches() const {
  if (eraData) return eraData->EraItem;
  StageData* stage = PlayerContext::Stage();
  return stage && stage->EraState ? stage->EraState->EraItem : 0;
}

// Same fallback as Torches, but a missing stage counts as era 1, so the decorations and the
// next-era lookup still have a valid era.
int InGameFire::CurrentEra() const {
  if (eraData) return eraData->CurrentEra;
  StageData* stage = PlayerContext::Stage();
  return stage && stage->EraState ? stage->EraState->CurrentEra : 1;
}

void InGameFire::SetEraUpDim(bool show, bool smooth) {
  if (InGameStage* stage = GetComponentInParent<InGameStage>()) stage->SetEraUpDim(show, smooth);
}

void InGameFire::Init() {
  // 1.
  LAST_ERA_ITEM_VALUE = PlayerContext::Define("last_era_torches_max_value");
  // 2.
  disposables.Clear();
  // 3.
  ChangeDecoObj();
  // 4.
  if (AnimationEventReceive* relay = fireAnimEvent.get()) {
    // The relay may outlive the bonfire, so the callbacks hold a Ref and check it instead of
    // capturing this.
    engine::Ref<InGameFire> self(this);
    relay->OnAnimEvent = [self] {
      if (InGameFire* fire = self.get()) fire->OnMergeAnimationEnd();
    };
    relay->OnAnimEventTwo = [self] {
      if (InGameFire* fire = self.get()) fire->OnMergeAnimationSize();
    };
  }
  // 5. The gauge comes once per bonfire.
  if (loadUI) return;
  Kestovar::UISystem* ui = Screens();
  if (!ui) return;
  // Set before the request, so another Init during the load asks for no second gauge. Without a UI
  // system it stays false and a later Init can try again.
  loadUI = true;
  engine::Ref<InGameFire> self(this);
  ui->LoadFloatingUI<InGameFireUI>(
      [self](InGameFireUI& gauge) {
        // The bonfire can be gone by the time the gauge arrives; a gauge without an owner is
        // destroyed at once.
        InGameFire* fire = self.get();
        if (!fire) {
          engine::Destroy(&gauge.gameObject());
          return;
        }
        gauge.Init(fire->uiTrans.get());
        gauge.SetOnClickEraUp([self] {
          if (InGameFire* me = self.get()) me->OnClickEraUp();
        });
        fire->progressUI = &gauge;
        StageData* stage = PlayerContext::Stage();
        fire->eraData = stage ? stage->EraState : nullptr;
        if (!fire->eraData) return;
        fire->disposables.Add(fire->eraData->CurrentEraProperty.Subscribe([self](const int& era) {
          if (InGameFire* me = self.get()) me->OnChangeEra(era);
        }));
      },
      false);
}

void InGameFire::OnDestroy() {
  disposables.Clear();
}

// Exactly the element at era - 1 is switched on: in era 3 that is index 2. An era beyond the array
// hides them all.
void InGameFire::ChangeDecoObj() {
  const int era = CurrentEra();
  for (size_t i = 0; i < eraObjectArr.size(); ++i)
    if (engine::GameObject* deco = eraObjectArr[i].get()) deco->SetActive(static_cast<int>(i) + 1 == era);
}

// Recomputes all that depends on the era. The need must be set before the gauge, the flame and
// isFullEraItem, since all three compare the torches with eraItemMax.
void InGameFire::OnChangeEra(int era) {
  // 1.
  if (isPlayEraAnimation || IsPlayMergeAnimation) return;
  // 2.
  auto eras = PlayerContext::Table<Kestovar::Era>();
  // No row for era + 1, or no table at all, marks the last era; the need then comes from
  // LAST_ERA_ITEM_VALUE and nextEra is not dereferenced.
  nextEra = eras ? eras->GetData(era + 1) : nullptr;
  isMaxEra = nextEra == nullptr;
  // 3.
  ChangeDecoObj();
  // 4.
  eraItemMax = isMaxEra ? LAST_ERA_ITEM_VALUE : nextEra->item_value();
  // 5.
  if (InGameFireUI* gauge = progressUI.get()) gauge->SetCount(Torches(), eraItemMax, false);
  // 6.
  OnChangeFireSize();
  // 7.
  isFullEraItem = Torches() >= eraItemMax;
}

// The full test comes first, so one torch against a need of 1 gives the full flame, not the
// one-torch one. With a need of 5: 0 torches scale to 0.6, 1 to 0.75, 3 to 0.9 and 5 to 1.1.
void InGameFire::OnChangeFireSize() {
  const int e = Torches();
  int element = 2;
  if (e >= eraItemMax)
    element = 3;
  else if (e == 1)
    element = 1;
  else if (e == 0)
    element = 0;
  const float size = fireSize[static_cast<size_t>(element)];
  if (engine::Transform* flame = fireTrans.get()) flame->localScale({size, size, 1});
}

// The flame changes at once while the gauge slides. Returns true only if an era-up is possible: a
// full gauge in the last era gives false, so the caller shows no dim.
bool InGameFire::RefreshEraItem() {
  if (InGameFireUI* gauge = progressUI.get()) gauge->SetCount(Torches(), eraItemMax, true);
  OnChangeFireSize();
  isFullEraItem = Torches() >= eraItemMax;
  return isFullEraItem && !isMaxEra;
}

// Only one end action is kept, so a second call before the end event replaces the first.
// IsPlayMergeAnimation is not set here, only cleared at the end.
void InGameFire::PlayMergeAnimation(std::function<void()> endAction) {
  fireAnimEndEvent = std::move(endAction);
  if (engine::anim::Animator* anim = curAnim.get()) anim->Play("Merge");
}

void InGameFire::OnMergeAnimationSize() {
  if (RefreshEraItem()) SetEraUpDim(true, true);
}

void InGameFire::OnMergeAnimationEnd() {
  // Taken out and emptied before the call, so it runs once and an action stored during the call is
  // kept. The merge flag is still set meanwhile, so OnChangeEra returns early until the action is
  // done.
  auto action = std::move(fireAnimEndEvent);
  fireAnimEndEvent = nullptr;
  if (action) action();
  IsPlayMergeAnimation = false;
  ShowHeroRecoveryToast();
}

// The page's recovery effect starts with the toast; the healing itself waits until the toast
// hides.
void InGameFire::ShowHeroRecoveryToast() {
  Kestovar::UISystem* ui = Screens();
  if (!ui) return;
  // 1.
  HUDBottom* bottom = ui->GetUI<HUDBottom>();
  engine::Ref<PageIngame> page = bottom ? bottom->IngameUI() : nullptr;
  engine::Ref<InGameFire> self(this);
  // 2.
  const std::string message = SharedPopups::Text("str_era_firebuff");
  ui->OpenUI<Kestovar::PopupToastmessage>([self, page, message](Kestovar::PopupToastmessage& toast) {
    toast.ShowToast(message);
    if (PageIngame* p = page.get()) p->ShowRecoveryEffect(true);
    // 3.
    Kestovar::UIBase::AddHook(toast.OnUIHide, [self, page] {
      if (InGameFire* fire = self.get())
        if (InGameStage* stage = fire->GetComponentInParent<InGameStage>()) {
          if (InGameBarracksEnd* ground = stage->BarracksEnd()) ground->HeroAllRecovery();
          if (InGameBarracksSubjugationEnd* ground = stage->BarracksSubjEnd()) ground->HeroAllRecovery();
        }
      // Covers recovering heroes for whom GetHeroInSlot gives -1; each is set to its full
      // stats.hp, so 500 hp means SetRecovery(500).
      if (StageData* data = PlayerContext::Stage())
        for (const auto& [hid, hero] : data->HeroState)
          if (hero && hero->IsRecoveryNow.Value() && data->GetHeroInSlot(hid) == -1)
            hero->SetRecovery(hero->stats.hp);
      // Holds the page rather than the bonfire, so the effect can still be switched off when the
      // bonfire is gone or inactive and no delay can run on it.
      auto off = [page] {
        if (PageIngame* p = page.get()) p->ShowRecoveryEffect(false);
      };
      InGameFire* fire = self.get();
      if (fire && fire->gameObject().activeInHierarchy())
        engine::Delay::AfterSeconds(*fire, 1.0f, off);
      else
        off();
    });
  });
}

// The dim is lifted before any check, so a tap removes it even when nothing opens.
void InGameFire::OnClickFire() {
  // 1.
  SetEraUpDim(false, false);
  // 2.
  if (isPlayEraAnimation) return;
  // 3.
  if (isMaxEra) {
    Toast("str_last_era_upgrade_toast");
    return;
  }
  // 4.
  if (auto* sound = Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::Instance())
    sound->PlaySound("ui_vorel_basic_btn");
  if (Kestovar::UISystem* ui = Screens())
    ui->OpenUI<PopupEraUpgradeInfo>([](PopupEraUpgradeInfo& p) { p.Init(); });
}

void InGameFire::OnClickEraUp() {
  // 1.
  SetEraUpDim(false, false);
  // 2. A press already on its way pays nothing more.
  if (!isFullEraItem || eraUpPending || isPlayEraAnimation || !nextEra) return;
  Kestovar::UISystem* ui = Screens();
  if (!ui) return;
  // Set after the last early return, so a press that opens nothing does not block the next one.
  eraUpPending = true;
  engine::Ref<InGameFire> self(this);
  // A copy for the callback: OnChangeEra may replace nextEra before the popup arrives.
  std::shared_ptr<Kestovar::EraData> entering = nextEra;
  // 3.
  ui->OpenUI<PopupEraUpgradeStart>([self, entering](PopupEraUpgradeStart& popup) {
    InGameFire* fire = self.get();
    if (!fire) return;
    popup.Init(entering);
    if (Kestovar::UISystem* screens = Screens())
      if (HUD* hud = screens->GetUI<HUD>())
        if (HUDUserInfoComponent* widget = hud->UserInfo()) widget->IsPlayEraAnimation = true;
    // Must be set before IncreaseEra: an era change published by it then stops at the guard in
    // OnChangeEra, and the old need and decorations stay. With 3 torches left and an old need of
    // 10, the gauge reads 3/10.
    fire->isPlayEraAnimation = true;
    if (fire->eraData) fire->eraData->IncreaseEra();
    // The torches left over count against the old need until the emblem lands.
    if (InGameFireUI* gauge = fire->progressUI.get())
      gauge->SetCount(fire->Torches(), fire->eraItemMax, false);
    fire->OnChangeFireSize();
    fire->isFullEraItem = fire->Torches() >= fire->eraItemMax;
    Kestovar::UIBase::AddHook(popup.OnUIHideAfter, [self] {
      if (InGameFire* me = self.get()) me->AfterEraPopupHidden();
    });
  });
}

// Picks one follow-up. CurrentEra already includes the era just paid for, so the step from 1 to 2
// takes the tutorial branch; that branch and the subjugation one return without the recovery
// toast.
void InGameFire::AfterEraPopupHidden() {
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  Kestovar::UISystem& ui = root->UISystem();
  if (CurrentEra() == 2) {
    if (!ProjectUtility::IsContentsOpen(ContentsOpenType::EraOpenTuto))
      root->TutorialSystem().StartTutorial("4");
    return;
  }
  if (ProjectUtility::IsContentsOpen(ContentsOpenType::OpenSubjugation)) {
    if (HUDBottom* bottom = ui.GetUI<HUDBottom>()) bottom->UnlockSubjugation();
    return;
  }
  ShowHeroRecoveryToast();
}

// Swaps only the decorations; gauge and need wait for CallEraChange. The unlock is skipped once
// tutorial "11" is cleared.
void InGameFire::OnChangeEraObj() {
  ChangeDecoObj();
  GameRoot* root = GameRoot::Instance();
  if (!root || !ProjectUtility::IsContentsOpen(ContentsOpenType::OpenSubjugation) ||
      root->TutorialSystem().IsClearTuto("11"))
    return;
  if (HUDBottom* bottom = root->UISystem().GetUI<HUDBottom>()) bottom->UnlockSubjugation();
}

// Both flags must fall before OnChangeEra, which would otherwise return without redrawing.
void InGameFire::CallEraChange() {
  isPlayEraAnimation = false;
  eraUpPending = false;
  OnChangeEra(CurrentEra());
}

// A full tutorial gauge reads 1/1 without changing the torches held; passing false writes the real
// count back.
void InGameFire::TutorialFireSet(bool full) {
  InGameFireUI* gauge = progressUI.get();
  if (!gauge) return;
  if (full)
    gauge->SetTutorialCount(1, 1);
  else
    gauge->SetCount(Torches(), eraItemMax, false);
}
