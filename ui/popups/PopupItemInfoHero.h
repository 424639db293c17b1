#pragma once
#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Kestovar {

// A hero's description opened from a reward icon: face, name and grade.
class PopupItemInfoHero : public UIBase {
 public:
  static constexpr UIPathAttribute uiPath = UIPathTable::PopupItemInfoHero;

  engine::Ref<engine::ui::Text> nameText;
  engine::Ref<engine::ui::Image> iconImg;
  engine::Ref<engine::ui::Text> descText;

  void Init(int hid);

  static void BuildTemplate(engine::GameObject& root);
};

}  // namespace Kestovar
