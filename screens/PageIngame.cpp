/*
 * Runs a page's side buttons, its info panel and the recovery overlay. Awake gives each button its
 * click, which opens a popup through the root's UISystem. Show decides from the opened contents
 * which of three buttons appear, while OpenUpgrade and OpenLab bring up theirs on a page already
 * shown. ShowRecoveryEffect works apart from these: it puts the overlay up at once and fades it
 * out through recoveryFade_. Build needs sideUI and has to run before Awake, or the buttons get no
 * clicks.
 */
#include "screens/PageIngame.h"

#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/tables/ConfigEnums.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "heroes_shop/PopupHeroSkillUpgrade.h"
#include "heroes_shop/PopupPackageHero.h"
#include "screens/HUDUnitInfoComponent.h"
#include "tutorial/TutorialRegister.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/LocalizeString.h"
#include "village/PopupBarracksUpgrade.h"
#include "village/PopupLab.h"

namespace {

void SetShown(engine::ui::Button* button, bool show) {
  if (button) Kestovar::Utility::SetActiveCheck(&button->gameObject(), show);
}

}  // namespace

void PageIngame::Awake() {
  InGamePageUI::Awake();
  engine::Ref<PageIngame> self(this);
  if (upgradeBtn)
    upgradeBtn->onClick.AddListener([self] {
      if (self) self->OnClickUpgrade();
    });
  if (labBtn)
    labBtn->onClick.AddListener([self] {
      if (self) self->OnClickLab();
    });
  if (skillUpBtn)
    skillUpBtn->onClick.AddListener([self] {
      if (self) self->OnClickUpBtn();
    });
  if (heroGachaBtn)
    heroGachaBtn->onClick.AddListener([self] {
      if (self) self->OnClickHeroGacha();
    });
}

void PageIngame::Show() {
  InGamePageUI::Show();
  if (info) info->Show();
  // The page opens without the recovery overlay, whatever state it was left in.
  Kestovar::Utility::SetActiveCheck(recoveryEffect.get(), false);
  // Asked again on each show, so contents opened in the meantime bring their button along.
  // heroGachaBtn has no such condition and isn't touched.
  SetShown(upgradeBtn.get(), ProjectUtility::IsContentsOpen(ContentsOpenType::UnitUpgrade));
  SetShown(labBtn.get(), ProjectUtility::IsContentsOpen(ContentsOpenType::EraOpenTuto));
  SetShown(skillUpBtn.get(), ProjectUtility::IsContentsOpen(ContentsOpenType::OpenSubjugation));
  Kestovar::Utility::SetActiveCheck(upgradeBtnOpenAnim.get(), false);
  Kestovar::Utility::SetActiveCheck(labBtnOpenAnim.get(), false);
}

void PageIngame::Hide() {
  InGamePageUI::Hide();
  if (info) info->Hide();
}

void PageIngame::ShowSideUI(bool show) {
  Kestovar::Utility::SetActiveCheck(sideUI.get(), show);
}

void PageIngame::OnDestroy() {
  // Ends the fade with the page, so it doesn't run on for a page that is gone.
  recoveryFade_.Kill();
  InGamePageUI::OnDestroy();
}

void PageIngame::ShowRecoveryEffect(bool show) {
  // A running fade has to go first: it would keep lowering the alpha that a new show sets to 1,
  // and its end would switch the overlay off.
  recoveryFade_.Kill();
  engine::ui::CanvasGroup* look = recoveryCG.get();
  // Without a CanvasGroup there is nothing to fade, so a hide switches the overlay off at once.
  if (show || !look) {
    Kestovar::Utility::SetActiveCheck(recoveryEffect.get(), show);
    // Undoes the 0 a finished fade leaves behind; the overlay would otherwise be active but
    // unseen.
    if (look) look->alpha = 1;
    if (engine::ParticleSystem* particles = recoveryEfc.get(); particles && show) particles->Play();
    return;
  }
  // Fades out over a second from where it stands, then goes.
  engine::Ref<engine::ui::CanvasGroup> fading(look);
  engine::Ref<engine::GameObject> overlay = recoveryEffect;
  // The fade takes its second whatever the start, so from alpha 0.5 it runs half as fast as from
  // 1.
  recoveryFade_ = engine::tween::To<float>([fading] { return fading ? fading->alpha : 0.0f; },
                                           [fading](float v) {
                                             if (fading) fading->alpha = v;
                                           },
                                           0.0f, 1.0f);
  recoveryFade_.SetTarget(engine::Ref<engine::Object>(this));
  recoveryFade_.OnComplete([overlay] { Kestovar::Utility::SetActiveCheck(overlay.get(), false); });
}

void PageIngame::OpenUpgrade() {
  // Shows the button without asking for the contents; the next Show decides anew.
  SetShown(upgradeBtn.get(), true);
}

void PageIngame::OpenLab() {
  SetShown(labBtn.get(), true);
}

void PageIngame::OnClickUpgrade() {
  if (GameRoot* root = GameRoot::Instance())
    root->UISystem().OpenUI<PopupBarracksUpgrade>([](PopupBarracksUpgrade& popup) { popup.Init(); });
}

void PageIngame::OnClickLab() {
  if (GameRoot* root = GameRoot::Instance())
    root->UISystem().OpenUI<PopupLab>(
        [](PopupLab& lab) { lab.Init(static_cast<int>(Kestovar::ConfigEnums::UnitPropertyType::Melee)); });
}

void PageIngame::OnClickUpBtn() {
  if (GameRoot* root = GameRoot::Instance())
    root->UISystem().OpenUI<PopupHeroSkillUpgrade>([](PopupHeroSkillUpgrade& popup) { popup.Init(-1); });
}

void PageIngame::OnClickHeroGacha() {
  if (GameRoot* root = GameRoot::Instance()) root->UISystem().OpenUI<PopupPackageHero>();
}

void PageIngame::Build(PageIngame& page) {
  engine::GameObject* side = page.sideUI.get();
  if (!side) return;
  using Kestovar::SharedPopups;
  // Down the left edge, below the left column and above the quest widget.
  auto button = [side](const char* name, float y, const char* key) {
    engine::ui::Text* label = nullptr;
    // The buttons are 110 high and 130 apart, from -160 down to -550, which leaves 20 between
    // neighbours.
    engine::ui::Button& made = SharedPopups::AddButton(*side, name, {-440, y}, {150, 110}, &label);
    if (label) label->gameObject().AddComponent<LocalizeString>().keyLocalize = key;
    return &made;
  };
  // The first stands below the left column's lowest button (the attendance, shown from the second
  // era on), which would otherwise lie over it.
  page.upgradeBtn = button("UpgradeBtn", -160, "str_side_btn_upgrade");
  page.upgradeBtn->gameObject().AddComponent<TutorialRegister>().index = TutorialIdent::UpgradeBtn;
  page.labBtn = button("LabBtn", -290, "str_side_btn_lab");
  page.skillUpBtn = button("SkillUpBtn", -420, "str_side_btn_skill");
  page.heroGachaBtn = button("HeroGachaBtn", -550, "str_side_btn_hero_gacha");
  // Sits on the page itself and not under sideUI, so ShowSideUI doesn't switch it.
  engine::GameObject& slot = SharedPopups::AddBox(page.gameObject(), "InfoSlot", {0, 600}, {640, 200});
  page.info = &HUDUnitInfoComponent::Build(slot);
}
