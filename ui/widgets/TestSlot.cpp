/*
 * Writes a value into a slot's label, looked up once when not set.
 */
#include "ui/widgets/TestSlot.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void TestSlot::Set(int value, int index) {
  Index = index;
  if (!text) text = GetComponentInChildren<engine::ui::Text>(true);
  if (text) text->text(std::to_string(value));
}
