/*
 * Runs the farm page: an info panel, an upgrade button and a timer callback that raises gem
 * bubbles. Build makes the parts and has to run before Awake, which binds the button. Show looks
 * up the farm, hands CheckGemFarming to the root's TimerSystem and starts the panel; Hide takes
 * the callback back, so the timer stops calling the check. The click and the check share
 * farmBarracks, which is looked up when first needed.
 */
#include "screens/PageFarm.h"

#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/TimerSystem.h"
#include "data/player/FarmData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/ConfigEnums.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/HUDFarmInfoComponent.h"
#include "tutorial/TutorialRegister.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/LocalizeString.h"
#include "village/CurrentVillage.h"
#include "village/InGameBarracksFarm.h"
#include "village/InGameStage.h"

using Kestovar::PlayerContext;

namespace {
// Free gem findings before the advertisement bubble may appear.
constexpr int kFreeFindingsBeforeAds = 3;
constexpr float kPanelY = 600;
}  // namespace

void PageFarm::Awake() {
  InGamePageUI::Awake();
  engine::Ref<PageFarm> self(this);
  if (upgradeBtn)
    upgradeBtn->onClick.AddListener([self] {
      if (!self) return;
      // There may have been no stage yet at Show, so the farm is looked up once more; with none
      // found the click does nothing.
      if (!self->farmBarracks)
        if (InGameStage* stage = Kestovar::CurrentStage()) self->farmBarracks = stage->BarracksFarm();
      if (InGameBarracksFarm* farm = self->farmBarracks.get()) farm->OnClickFarm();
    });
}

void PageFarm::Show() {
  InGamePageUI::Show();
  if (!farmBarracks)
    if (InGameStage* stage = Kestovar::CurrentStage()) farmBarracks = stage->BarracksFarm();
  if (GameRoot* root = GameRoot::Instance()) {
    engine::Ref<PageFarm> self(this);
    // The callback stays with the TimerSystem, so it holds a Ref and does nothing once the page is
    // gone.
    root->TimerSystem().FarmingTimer = [self] {
      if (self) self->CheckGemFarming();
    };
  }
  if (farmInfo) farmInfo->Init();
}

void PageFarm::Hide() {
  InGamePageUI::Hide();
  if (farmInfo) farmInfo->Hide();
  if (GameRoot* root = GameRoot::Instance()) root->TimerSystem().FarmingTimer = nullptr;
}

void PageFarm::CheckGemFarming() {
  if (!ProjectUtility::IsContentsOpen(ContentsOpenType::AdsFly)) return;
  InGameBarracksFarm* farm = farmBarracks.get();
  StageData* stage = PlayerContext::Stage();
  FarmData* record = stage ? stage->FarmState.get() : nullptr;
  if (!farm || !record) return;
  const engine::DateTime now = TimeSystem::GetCurTime();
  // The free bubble depends on its time alone. The call repeats on each check for as long as that
  // time lies in the past, as nothing here moves it on.
  if (now >= record->nextNormalGemTime) farm->SetFarmingGem(true);
  UserDataSystem* user = PlayerContext::UserData();
  const int findings = user ? user->GetRecordCount(static_cast<int>(
                                  Kestovar::ConfigEnums::RecordCountKeys::NormalGemFarmingCnt))
                            : 0;
  // Both conditions are needed: with 2 findings no advertisement bubble comes however late it is,
  // with 3 it comes once nextAdsGemTime is reached. Without user data the count is 0.
  if (findings >= kFreeFindingsBeforeAds && now >= record->nextAdsGemTime) farm->SetFarmingGem(false);
}

engine::Transform* PageFarm::GetUpBtnPos() {
  return farmInfo ? farmInfo->GetUpBtnPos() : nullptr;
}

void PageFarm::SetBoosterBtnActive(bool active) {
  if (farmInfo) farmInfo->SetBoosterActive(active);
}

void PageFarm::Build(PageFarm& page) {
  // High on the screen, clear of the farm the camera centres below it.
  engine::GameObject& slot =
      Kestovar::SharedPopups::AddBox(page.gameObject(), "FarmInfoSlot", {0, kPanelY}, {640, 260});
  page.farmInfo = &HUDFarmInfoComponent::Build(slot);
  engine::ui::Text* label = nullptr;
  page.upgradeBtn = &Kestovar::SharedPopups::AddButton(page.gameObject(), "FarmUpgradeBtn",
                                                       {0, kPanelY - 200}, {260, 110}, &label);
  if (label) label->gameObject().AddComponent<LocalizeString>().keyLocalize = "str_side_btn_upgrade";
  page.upgradeBtn->gameObject().AddComponent<TutorialRegister>().index = TutorialIdent::FarmUpgradeBtn;
}
