#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

// A panel of six counters. Money, energy and gems follow their balances (never held back); the coin
// and ticket counters keep what their template shows, and their taps do nothing.
class HUDTotal : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> empireCoinText;
  engine::Ref<engine::ui::Text> ticketText;
  engine::Ref<engine::ui::Text> eventTicketText;
  engine::Ref<engine::ui::Text> moneyText;
  engine::Ref<engine::ui::Text> materialText;
  engine::Ref<engine::ui::Text> cashText;
  engine::Ref<engine::ui::Button> empireCoinBtn;
  engine::Ref<engine::ui::Button> ticketBtn;
  engine::Ref<engine::ui::Button> eventTicketBtn;
  engine::Ref<engine::ui::Button> moneyBtn;
  engine::Ref<engine::ui::Button> materialBtn;
  engine::Ref<engine::ui::Button> cashBtn;

  void OnClickMoney();
  void OnClickMaterial();
  void OnClickCash();
  void OnClickTicket();
  void OnClickEmprieCoin();

  void Awake() override;
  void OnDestroy() override;

  // The panel under parent: six counters in two rows.
  static HUDTotal& Build(engine::GameObject& parent);

 private:
  engine::rx::CompositeDisposable disposables_;
};
