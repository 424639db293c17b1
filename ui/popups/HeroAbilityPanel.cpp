/*
 * Fills the ability part of a hero panel from the hero's Ability row, or hides it when there is
 * none. Show looks the row up through PlayerContext, writes the name and description, and last
 * passes IconKey's result to Config for the sprite. Nothing is kept between calls, so a changed
 * hero needs a new Show.
 */
#include "ui/popups/HeroAbilityPanel.h"

#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "data/player/PlayerContext.h"
#include "data/tables/Ability.h"
#include "data/tables/HeroBasic.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/system/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"

namespace Kestovar {

namespace {
constexpr int kSharedAbilityFloor = 10000;
constexpr int kRanged = 2;
constexpr int kDefense = 3;
}  // namespace

std::string HeroAbilityPanel::IconKey(int grade, int propertyType, int abilityIdx,
                                      const std::string& rowIcon) {
  // The bound itself counts as not shared: index 10000 keeps the row's icon, while 10001 with
  // grade 2 and property type 2 gives "Skill_Icon_Skill_FarA".
  if (abilityIdx <= kSharedAbilityFloor) return rowIcon;
  if (propertyType == kDefense) {
    if (grade == 2) return "Skill_Icon_Skill_DefenseA";
    if (grade == 1) return "Skill_Icon_Skill_DefenseB";
  } else if (propertyType == kRanged) {
    if (grade == 2) return "Skill_Icon_Skill_FarA";
    if (grade == 1) return "Skill_Icon_Skill_FarB";
  }
  return rowIcon;
}

void HeroAbilityPanel::Show(const HeroBasicData& hero, engine::GameObject* panel, engine::ui::Text* name,
                            engine::ui::Text* desc, engine::ui::Image* icon) {
  if (hero.ability_idx() == -1) {
    if (panel) panel->SetActive(false);
    return;
  }
  auto abilities = PlayerContext::Table<Ability>();
  // A missing table ends up as a null row and takes the same logged, hidden path as a missing row.
  auto row = abilities ? abilities->GetData(hero.ability_idx()) : nullptr;
  if (!row) {
    engine::Debug::LogWarning(engine::Format("hero {0}: no Ability row {1}", hero.idx(), hero.ability_idx()));
    if (panel) panel->SetActive(false);
    return;
  }
  if (panel) panel->SetActive(true);
  if (name) name->text(SharedPopups::Text(row->name()));
  if (desc) desc->text(ProjectUtility::GetHeroSkillDesc(*row));
  Config* config = Config::Instance();
  if (icon && config) {
    icon->sprite(
        config->GetSkillImg(IconKey(hero.grade(), hero.property_type(), hero.ability_idx(), row->icon())));
  }
}

}  // namespace Kestovar
