#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "screens/InGamePageUI.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class VerticalLayoutGroup;
}
}  // namespace engine
class ItemHeroMenuGroup;

// Page 0 of the bottom pager: the heroes in two groups, owned and not owned, in the hero table's
// order. The lists are rebuilt on every show and stay as they are while the page is shown.
class PageHeroMenu : public InGamePageUI {
 public:
  engine::Ref<ItemHeroMenuGroup> ownGroup;
  engine::Ref<ItemHeroMenuGroup> notOwnGroup;
  // Stacks the two groups; laid out again once they have filled.
  engine::Ref<engine::ui::VerticalLayoutGroup> layoutGroup;
  std::vector<int> ownList;
  std::vector<int> notOwnList;

  void Show() override;
  void Hide() override;
  void SetBaseData();

  // The object of hero idx's card in the owned group, or none.
  engine::GameObject* GetUnitItem(int idx) const;
  // The owned heroes' cards; quest shortcuts point at them.
  std::vector<engine::Transform*> GetHeroItemPos() const;

  // The page's look: a backdrop and the stack of the owned and the not-owned group, each a grid of
  // hero cards cloned from one card.
  static void Build(PageHeroMenu& page);
};
