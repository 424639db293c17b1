#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/system/Vector2.h"

namespace engine {
class GameObject;
class Sprite;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Kestovar {

class UIBase;

// The picture, name and description of the information popups opened from a reward icon (an item
// or currency, a hero): one frame, three elements, filled the same way.
class ItemInfoContent {
 public:
  // Where the elements sit in the frame's content; the widths are the frame's.
  struct Layout {
    engine::Vector2 iconPos;
    float iconSize = 160;
    engine::Vector2 namePos;
    engine::Vector2 descPos;
    float descHeight = 220;
  };

  // The popup's frame and its icon, name and description under the frame's content.
  static void Build(engine::GameObject& root, UIBase& popup, const Layout& layout,
                    engine::Ref<engine::ui::Image>& icon, engine::Ref<engine::ui::Text>& name,
                    engine::Ref<engine::ui::Text>& desc);
  // Shows a row; an element the template lacks is left out.
  static void Show(engine::ui::Image* icon, std::shared_ptr<engine::Sprite> sprite, engine::ui::Text* name,
                   const std::string& nameText, engine::ui::Text* desc, const std::string& descText);
  // A row that does not exist leaves the popup as it was; this says so in the log.
  static void WarnMissingRow(const std::string& popup, const std::string& table, int idx);
};

}  // namespace Kestovar
