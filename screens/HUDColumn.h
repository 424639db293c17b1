#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"

// The side columns' template piece: a group object holding one square button of `size` with its
// caption (the button's first child is its look). Both columns build their buttons with it.
namespace Kestovar::HUDColumn {

inline engine::ui::Button& AddGroupButton(engine::GameObject& column, const char* name, const char* caption,
                                          float y, float size, engine::Ref<engine::GameObject>* group) {
  engine::GameObject& box = SharedPopups::AddBox(column, name, {0, y}, {size, size});
  if (group) *group = &box;
  engine::ui::Text* label = nullptr;
  engine::ui::Button& button =
      SharedPopups::AddButton(box, std::string(name) + "Btn", {0, 0}, {size, size}, &label);
  if (label) label->text(SharedPopups::Text(caption));
  return button;
}

}  // namespace Kestovar::HUDColumn
