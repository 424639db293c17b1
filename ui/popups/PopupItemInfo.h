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

// The description of an item or currency, opened from a reward icon. A missing row leaves the
// popup as it was.
class PopupItemInfo : public UIBase {
 public:
  static constexpr UIPathAttribute uiPath = UIPathTable::PopupItemInfo;

  engine::Ref<engine::ui::Text> nameText;
  engine::Ref<engine::ui::Image> iconImg;
  engine::Ref<engine::ui::Text> descText;

  void Init(int type, int idx);
  // The hit-point potions, whose text tells their recovery time.
  static bool IsPotion(int idx);

  static void BuildTemplate(engine::GameObject& root);
};

}  // namespace Kestovar
