/*
 * Keeps a chosen index within the options and reports changes through an event.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

namespace engine::ui {

int Dropdown::Clamp(int v) const {
  // Without options the upper bound would be -1, below the lower one, which std::clamp does not
  // allow.
  if (options.empty()) return 0;
  return std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::value(int v) {
  v = Clamp(v);
  if (v == value_) return;
  value_ = v;
  onValueChanged.Invoke(v);
}

void Dropdown::SetValueWithoutNotify(int v) { value_ = Clamp(v); }

}  // namespace engine::ui
