/*
 * Ties one package button to the countdown of the offer it stands for. Set subscribes to that
 * package's remaining time, UpdateTime writes each value and puts the button away once it falls
 * below zero, and a tap opens the package popup for the index Set kept.
 */
#include "screens/HudPackageComponent.h"

#include "core/Utility.h"
#include "data/player/PackageData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes_shop/PopupPackage.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"

void HudPackageComponent::Awake() {
  engine::Ref<HudPackageComponent> self(this);
  if (engine::ui::Button* button = Shoppackage.get())
    button->onClick.AddListener([self] {
      if (self) self->Onclickbtn();
    });
}

void HudPackageComponent::OnDestroy() {
  disposables.Clear();
}

void HudPackageComponent::Set(PackageData& data) {
  // The old subscription goes first, or two packages would write to the same text.
  disposables.Clear();
  packageidx = data.PackageIdx;
  disposables.Add(data.RemainTimeProperty.Subscribe([this](int t) { UpdateTime(t); }));
}

void HudPackageComponent::UpdateTime(int t) {
  if (engine::ui::Text* text = TimeText.get()) text->text(Kestovar::Utility::GetTimeStringFormattingShort(t));
  // Zero still counts as running: 0 is written and the button stays, while -1 is written, ends the
  // subscription and hides the whole object.
  if (t >= 0) return;
  disposables.Clear();
  gameObject().SetActive(false);
}

void HudPackageComponent::Onclickbtn() {
  Kestovar::UISystem* ui = Kestovar::SharedPopups::ManagerOf(*this);
  if (!ui) return;
  // The callback gets its own copy of the index, so it needs neither this component nor its later
  // state.
  const int idx = packageidx;
  ui->OpenUI<PopupPackage>([idx](PopupPackage& popup) { popup.Set(idx); });
}

HudPackageComponent& HudPackageComponent::Build(engine::GameObject& parent) {
  using Kestovar::SharedPopups;
  engine::ui::Button& button = SharedPopups::AddButton(parent, "HudPackage", {0, 0}, {160, 160});
  auto& package = button.gameObject().AddComponent<HudPackageComponent>();
  package.Shoppackage = &button;
  package.bg = &button.gameObject();
  package.icon = &SharedPopups::AddImage(button.gameObject(), "Icon", {0, 15}, {110, 110});
  package.icon->raycastTarget = false;
  package.TimeText = &SharedPopups::AddText(button.gameObject(), "TimeText", {0, -60}, {160, 40}, 24);
  package.EfficiencyText =
      &SharedPopups::AddText(button.gameObject(), "EfficiencyText", {0, 60}, {160, 36}, 22);
  return package;
}
