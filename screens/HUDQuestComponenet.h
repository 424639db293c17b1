#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

// The main-quest widget of the HUD and of the panels that hold one. Its binding, progress and claim
// come with the quest widget; here are the buttons the tutorial points at and the calls the pager
// makes.
class HUDQuestComponenet : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> questProgBtn;
  engine::Ref<engine::ui::Button> questRewardBtn;

  // Binds the widget to the player's main quest; nothing to bind yet.
  void Init() {}
  // Takes the widget off the screen.
  void Hide();
  // Shows or hides the widget.
  void ShowQuest(bool show);
  // The object of the reward button, or none.
  engine::GameObject* GetQuestBtnObj() const;
  // Its transform, or none.
  engine::Transform* GetQuestBtnTrans() const;
};
