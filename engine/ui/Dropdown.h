#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A choice among options. Choosing by tapping is not modelled; code sets the value.
class Dropdown : public Selectable {
 public:
  std::vector<std::string> options;
  int value() const { return value_; }
  void value(int v);   // clamped to the options; the event only on a change
  void SetValueWithoutNotify(int v);
  Event<int> onValueChanged;

 private:
  int Clamp(int v) const;
  int value_ = 0;
};

}  // namespace engine::ui
