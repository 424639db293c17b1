#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// A group of hero cards on the hero page, one card per hero of its list. The cards' look, their
// sorting and the tap that opens the hero information come with the hero screens; here the group
// clones one card per hero and finds a hero's card.
class ItemHeroMenuGroup : public engine::Component {
 public:
  // The card cloned for each hero.
  engine::Ref<engine::GameObject> listTemplate;
  // Where the cards go.
  engine::Ref<engine::Transform> listParent;
  // The cards, pooled: card i shows hidList[i] while i is below its size.
  std::vector<engine::Ref<engine::GameObject>> heroIconList;
  std::vector<int> hidList;

  // Shows one card per hero of the list, reusing the cards made before.
  void Init(const std::vector<int>& hids);
  // The object of that hero's card, or none.
  engine::GameObject* GetHeroItem(int hid) const;
  // The transforms of the cards shown.
  std::vector<engine::Transform*> GetHeroItemPos() const;
  // Drops the group's subscriptions; the cards keep none yet.
  void Hide() {}
};
