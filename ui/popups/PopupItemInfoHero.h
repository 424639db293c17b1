#pragma once
#include <array>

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

// A read-only preview of a hero as it starts (level 1), opened from the information button of a
// reward icon: grade, portrait, name, the base stats and the hero's ability.
class PopupItemInfoHero : public UIBase {
 public:
  static constexpr UIPathAttribute uiPath = UIPathTable::PopupItemInfoHero;
  // statText's order.
  enum Stat { Attack = 0, HitPoints = 1, RecoveryTime = 2 };

  engine::Ref<engine::ui::Image> gradeImg;
  engine::Ref<engine::ui::Image> gradeBackImg;
  engine::Ref<engine::ui::Text> nameText;
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<engine::ui::Image> heroImage;
  engine::Ref<engine::ui::Text> spText;
  std::array<engine::Ref<engine::ui::Text>, 3> statText;
  engine::Ref<engine::GameObject> skillObj;
  engine::Ref<engine::ui::Image> skillImage;
  engine::Ref<engine::ui::Text> skillNameText;
  engine::Ref<engine::ui::Text> skillInfoText;

  // Without a HeroBasic row the popup keeps what it showed.
  void Init(int hid);

  static void BuildTemplate(engine::GameObject& root);
};

}  // namespace Kestovar
