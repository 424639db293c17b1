/*
 * Shows currency balances on a panel of six buttons and sends taps on money, material and cash to
 * the shop. Build creates the panel and stores each label and button in the component; Awake
 * subscribes to the balances and attaches the taps. From then on each delivered balance rewrites
 * its own text, until OnDestroy ends the subscriptions.
 */
#include "screens/HUDTotal.h"

#include <string>

#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/UserDataSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"

namespace {

using CurrencyID = Kestovar::Config::CurrencyID;

void Write(const engine::Ref<engine::ui::Text>& text, std::string value) {
  if (engine::ui::Text* t = text.get()) t->text(std::move(value));
}

}  // namespace

void HUDTotal::Awake() {
  if (IUserDataMode* mode = Kestovar::PlayerContext::Mode()) {
    disposables_.Add(mode->Material().Subscribe([this](int v) { Write(materialText, std::to_string(v)); }));
    disposables_.Add(mode->Money().Subscribe([this](const engine::BigInteger& v) {
      Write(moneyText, Kestovar::Utility::CalculateMoneyToString(v));
    }));
  }
  // Cash comes from the user data and not from the mode, so it is bound even when there is no
  // mode.
  if (UserDataSystem* user = Kestovar::PlayerContext::UserData())
    disposables_.Add(user->Cash.Subscribe([this](int v) { Write(cashText, std::to_string(v)); }));
  engine::Ref<HUDTotal> self(this);
  // The listener copies self and outlives this call, so it looks the component up again at each
  // tap and does nothing once it is gone. A button that is null here gets no listener.
  auto bind = [&self](const engine::Ref<engine::ui::Button>& button, void (HUDTotal::*tap)()) {
    if (engine::ui::Button* b = button.get())
      b->onClick.AddListener([self, tap] {
        if (HUDTotal* total = self.get()) (total->*tap)();
      });
  };
  bind(empireCoinBtn, &HUDTotal::OnClickEmprieCoin);
  bind(ticketBtn, &HUDTotal::OnClickTicket);
  bind(eventTicketBtn, &HUDTotal::OnClickTicket);
  bind(moneyBtn, &HUDTotal::OnClickMoney);
  bind(materialBtn, &HUDTotal::OnClickMaterial);
  bind(cashBtn, &HUDTotal::OnClickCash);
}

void HUDTotal::OnDestroy() {
  // The balance callbacks hold a plain this, so they must be dropped before the component goes.
  disposables_.Clear();
}

void HUDTotal::OnClickMoney() {
  ProjectUtility::GotoShop(CurrencyID::Money);
}

void HUDTotal::OnClickMaterial() {
  ProjectUtility::GotoShop(CurrencyID::Material);
}

void HUDTotal::OnClickCash() {
  ProjectUtility::GotoShop(CurrencyID::Cash);
}

void HUDTotal::OnClickTicket() {}

void HUDTotal::OnClickEmprieCoin() {}

HUDTotal& HUDTotal::Build(engine::GameObject& parent) {
  using Kestovar::SharedPopups;
  engine::GameObject& panel = SharedPopups::AddBox(parent, "HUDTotal", {0, 0}, {840, 180});
  auto& total = panel.AddComponent<HUDTotal>();
  struct Slot {
    const char* name;
    engine::Ref<engine::ui::Text>* text;
    engine::Ref<engine::ui::Button>* button;
    const char* placeholder;
  };
  // The order sets the place: the first three fill the upper row, the rest the lower one. Money,
  // material and cash start blank because their subscriptions write them.
  const Slot slots[] = {
      {"EmpireCoin", &total.empireCoinText, &total.empireCoinBtn, "0"},
      {"Ticket", &total.ticketText, &total.ticketBtn, "0"},
      {"EventTicket", &total.eventTicketText, &total.eventTicketBtn, "0"},
      {"Money", &total.moneyText, &total.moneyBtn, ""},
      {"Material", &total.materialText, &total.materialBtn, ""},
      {"Cash", &total.cashText, &total.cashBtn, ""},
  };
  // The bound must match the number of slots. For i = 4 (Material), 4 % 3 = 1 gives x = 0 and y =
  // -45, the middle of the lower row. Columns 280 apart leave 20 between buttons 260 wide.
  for (int i = 0; i < 6; ++i) {
    const float x = -280.0f + 280.0f * static_cast<float>(i % 3);
    const float y = i < 3 ? 45.0f : -45.0f;
    engine::ui::Text* label = nullptr;
    engine::ui::Button& button = SharedPopups::AddButton(panel, slots[i].name, {x, y}, {260, 80}, &label);
    if (label) label->text(slots[i].placeholder);
    *slots[i].text = label;
    *slots[i].button = &button;
  }
  return total;
}
