#pragma once
#include <string>

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Kestovar {

class HeroBasicData;

// The ability row of a hero's panels (the base preview and the detail panel): hidden for a hero
// without an ability, else its name, description and icon.
class HeroAbilityPanel {
 public:
  // The icon the ability shows for this hero. The shared passive abilities (index above 10000) have
  // one row for several heroes, so the ranged and defense heroes of the two lower grades get their
  // own picture; every other hero shows the row's icon.
  static std::string IconKey(int grade, int propertyType, int abilityIdx, const std::string& rowIcon);
  // Fills the panel for the hero; any element may be absent. A hero whose ability index has no
  // Ability row hides the panel (and says so in the log).
  static void Show(const HeroBasicData& hero, engine::GameObject* panel, engine::ui::Text* name,
                   engine::ui::Text* desc, engine::ui::Image* icon);
};

}  // namespace Kestovar
