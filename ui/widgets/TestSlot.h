#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

// A slot of the recycling-list harness: shows a value and remembers which item it shows.
class TestSlot : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> text;
  int Index = 0;

  void Set(int value, int index);
};
