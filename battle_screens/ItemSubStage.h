#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

// One marker of the stage road in an island's information: cleared, this stage (ordinary, middle
// boss or boss), a later one, or the first stage of a new era with that era's emblem.
class ItemSubStage : public engine::Component {
 public:
  enum class State {
    Empty = 0,
    Clear = 1,
    Normal = 2,
    NextNormal = 3,
    MiddleBoss = 4,
    NextMiddleBoss = 5,
    Boss = 6,
    NextBoss = 7,
    Era = 8
  };

  engine::Ref<engine::GameObject> ClearObj, NormalObj, NextNormalObj, MiddleBossObj, NextMiddleBossObj,
      BossObj, NextBossObj, EraObj;
  // What every marker but an empty one shows (its plate, the road to it).
  std::vector<engine::Ref<engine::GameObject>> EmptyObjs;
  engine::Ref<engine::ui::Image> imgEra;

  // Shows the marker for a State; era -1 leaves the emblem as it is.
  void Set(int state, int era);
  // The state the marker shows.
  State Shown() const { return shown_; }

  // A marker under parent with one child per state; clonable.
  static ItemSubStage& Build(engine::GameObject& parent, const char* name);

 private:
  State shown_ = State::Empty;
};
