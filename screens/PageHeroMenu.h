#pragma once
#include "engine/core/Ref.h"
#include "screens/InGamePageUI.h"

namespace engine {
class GameObject;
}
class ItemHeroMenuGroup;

// Page 0 of the bottom pager: the heroes in two groups, owned and not owned. Its show and the two
// lists come with the pages; here is what the tutorial asks of it.
class PageHeroMenu : public InGamePageUI {
 public:
  engine::Ref<ItemHeroMenuGroup> ownGroup;
  engine::Ref<ItemHeroMenuGroup> notOwnGroup;

  // The object of hero idx's card in the owned group, or none.
  engine::GameObject* GetUnitItem(int idx) const;
};
