#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

// A small button menu that sits in a screen's objects (not a screen of its own): the settings button
// and three buttons kept for later, the showcase one offered only in the main game.
class PopupMenu : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Btns;
  engine::Ref<engine::ui::Button> Setting_btn;
  engine::Ref<engine::ui::Button> Exchange_btn;
  engine::Ref<engine::ui::Button> Candidates_btn;
  engine::Ref<engine::ui::Button> ShowCase_btn;
  engine::Ref<engine::ui::Button> Close_btn;

  void Awake() override;
  void Set();
  void Hide();
  void OnClickSetting();
  void OnClickExchange() {}
  void OnClickCandidates() {}
  void OnClickShowCase() {}

  // The menu, hidden, under parent.
  static PopupMenu& Build(engine::GameObject& parent);

 private:
  // Binds the buttons once they are set (at creation, or by Build when it made the menu outside a
  // template).
  void Bind();
  bool bound_ = false;
};
