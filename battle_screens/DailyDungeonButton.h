#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

// The stage map's way into the daily dungeon (the tap is the stage map's own). It shows the day's
// time left with a red dot while there is some, and keeps the button hidden until the player owns
// the nine heroes a run needs; while it waits, every card grant recounts them.
class DailyDungeonButton : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> timeText;
  engine::Ref<engine::GameObject> reddot;

  // The object the button makes on the stage map's dungeon button.
  static DailyDungeonButton& Build(engine::GameObject& button);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Recount();
  // The recount listens to the card grant only while this button exists: the stage map is released
  // and made anew, and a handler of a gone button must not stay behind.
  engine::ListenerId recount_ = 0;
};
