#include "heroes_shop/PopupHeroList.h"

// No row is listed yet.
engine::GameObject* PopupHeroList::GetFirstItem() const {
  return nullptr;
}

engine::GameObject* PopupHeroList::GetUnitItem(int) const {
  return nullptr;
}
