#include "screens/PageHeroMenu.h"

#include "heroes_shop/ItemHeroMenuGroup.h"

engine::GameObject* PageHeroMenu::GetUnitItem(int idx) const {
  ItemHeroMenuGroup* group = ownGroup.get();
  return group ? group->GetHeroItem(idx) : nullptr;
}
