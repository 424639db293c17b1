/*
 * Shows a small column of buttons over a screen, wires their clicks and opens the settings popup
 * through the root's UI system. Build makes the objects, fills the component's references and then
 * binds. Set shows the menu and Hide puts it away; both toggle the same objects, so the click
 * listeners last across openings.
 */
#include "screens/PopupMenu.h"

#include <string>

#include "core/GameRoot.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/PopupOption.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/LocalizeString.h"

void PopupMenu::Awake() {
  Bind();
}

void PopupMenu::Bind() {
  // Without a settings button nothing is marked as bound, so a call made before Build has filled
  // the references leaves the later one free to bind. Once bound, a repeat call returns here and
  // no click runs its handler twice.
  if (bound_ || !Setting_btn) return;
  bound_ = true;
  engine::Ref<PopupMenu> self(this);
  auto bind = [&self](const engine::Ref<engine::ui::Button>& button, void (PopupMenu::*handler)()) {
    if (auto* b = button.get())
      b->onClick.AddListener([self, handler] {
        if (self) (self.get()->*handler)();
      });
  };
  bind(Setting_btn, &PopupMenu::OnClickSetting);
  bind(Exchange_btn, &PopupMenu::OnClickExchange);
  bind(Candidates_btn, &PopupMenu::OnClickCandidates);
  bind(ShowCase_btn, &PopupMenu::OnClickShowCase);
  bind(Close_btn, &PopupMenu::Hide);
}

void PopupMenu::Set() {
  gameObject().SetActive(true);
  if (auto* buttons = Btns.get()) buttons->SetActive(true);
  GameRoot* root = GameRoot::Instance();
  const bool main = root && root->CurGameType == GameType::Main;
  // With no root, main is false and the showcase button is hidden.
  if (auto* showcase = ShowCase_btn.get()) showcase->gameObject().SetActive(main);
}

void PopupMenu::Hide() {
  gameObject().SetActive(false);
}

void PopupMenu::OnClickSetting() {
  GameRoot* root = GameRoot::Instance();
  if (auto* ui = root ? root->Find<Kestovar::UISystem>() : nullptr) ui->OpenUI<PopupOption>();
}

PopupMenu& PopupMenu::Build(engine::GameObject& parent) {
  using Kestovar::SharedPopups;
  engine::GameObject& menu = SharedPopups::AddBox(parent, "PopupMenu", {0, 0}, {360, 640});
  SharedPopups::AddImage(menu, "Bg", {0, 0}, {360, 640}, {0.12f, 0.14f, 0.2f, 0.95f});
  engine::GameObject& buttons = SharedPopups::AddBox(menu, "Btns", {0, 0}, {360, 640});
  // The buttons step down by 120 (220, 100, -20, -140); at 96 high, that leaves 24 between
  // neighbours.
  auto button = [&buttons](const char* name, const char* key, float y) {
    engine::ui::Text* label = nullptr;
    auto& b = SharedPopups::AddButton(buttons, name, {0, y}, {300, 96}, &label);
    if (label) label->gameObject().AddComponent<LocalizeString>().keyLocalize = key;
    return &b;
  };
  engine::ui::Button* setting = button("Setting_btn", "str_menu_setting", 220);
  engine::ui::Button* exchange = button("Exchange_btn", "str_menu_exchange", 100);
  engine::ui::Button* candidates = button("Candidates_btn", "str_menu_candidates", -20);
  engine::ui::Button* showcase = button("ShowCase_btn", "str_menu_showcase", -140);
  auto& close = SharedPopups::AddButton(menu, "Close_btn", {150, 290}, {64, 64});
  menu.SetActive(false);
  auto& component = menu.AddComponent<PopupMenu>();
  component.Btns = &buttons;
  component.Setting_btn = setting;
  component.Exchange_btn = exchange;
  component.Candidates_btn = candidates;
  component.ShowCase_btn = showcase;
  component.Close_btn = &close;
  // Must follow the assignments above, since Bind reads those references.
  component.Bind();
  return component;
}
