#include "heroes_shop/ItemHeroMenuGroup.h"

#include "core/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void ItemHeroMenuGroup::Init(const std::vector<int>& hids) {
  hidList = hids;
  engine::GameObject* original = listTemplate.get();
  while (original && heroIconList.size() < hidList.size()) {
    engine::Transform* parent = listParent ? listParent.get() : &transform();
    heroIconList.push_back(engine::Instantiate(*original, parent));
  }
  for (std::size_t i = 0; i < heroIconList.size(); ++i)
    Kestovar::Utility::SetActiveCheck(heroIconList[i].get(), i < hidList.size());
}

engine::GameObject* ItemHeroMenuGroup::GetHeroItem(int hid) const {
  for (std::size_t i = 0; i < hidList.size() && i < heroIconList.size(); ++i)
    if (hidList[i] == hid) return heroIconList[i].get();
  return nullptr;
}

std::vector<engine::Transform*> ItemHeroMenuGroup::GetHeroItemPos() const {
  std::vector<engine::Transform*> shown;
  for (std::size_t i = 0; i < hidList.size() && i < heroIconList.size(); ++i)
    if (engine::GameObject* card = heroIconList[i].get(); card && card->activeSelf())
      shown.push_back(&card->transform());
  return shown;
}
