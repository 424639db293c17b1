#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// A label of the farm booster's remaining time, with an optional bar of it against the longest time.
class BoostRemainTime : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> remainText;
  engine::Ref<engine::ui::Image> FillAmount;

  void UpdateTime(int time);

 protected:
  void Awake() override;
};
