/*
 * Sorts the heroes into an owned and a not-owned list and shows each list as a group of cards.
 * Show rebuilds the lists through SetBaseData, fills both groups from them and then has the stack
 * laid out afresh; the order matters, as the groups are filled from the lists. The card getters
 * look in the owned group alone, and Build makes the backdrop, the stack and the groups.
 */
#include "screens/PageHeroMenu.h"

#include "core/GameRoot.h"
#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/tables/HeroBasic.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "heroes_shop/ItemHeroMenuGroup.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;

void PageHeroMenu::Show() {
  InGamePageUI::Show();
  SetBaseData();
  if (ItemHeroMenuGroup* group = ownGroup.get()) group->Init(ownList);
  if (ItemHeroMenuGroup* group = notOwnGroup.get()) group->Init(notOwnList);
  // The groups change size as they fill; the stack is laid out again a frame later.
  engine::ui::VerticalLayoutGroup* layout = layoutGroup.get();
  GameRoot* root = GameRoot::Instance();
  // Without a root nothing would switch the layout on again, so it is left enabled.
  if (!layout || !root) return;
  layout->enabled(false);
  engine::Ref<engine::ui::VerticalLayoutGroup> stack(layout);
  root->WaitFrameAndCallback(1, [stack] {
    if (stack) stack->enabled(true);
  });
}

void PageHeroMenu::SetBaseData() {
  // Cleared before the checks, so a missing table or stage leaves both lists empty instead of
  // keeping those of the last show.
  ownList.clear();
  notOwnList.clear();
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  StageData* stage = PlayerContext::Stage();
  if (!heroes || !stage) return;
  for (const auto& row : heroes->DataList()) {
    if (!row) continue;
    auto record = stage->GetHero(row->idx());
    // A hero without a record lands in neither list. With rows 1, 2 and 3, where 2 is locked,
    // ownList becomes 1, 3 and notOwnList 2.
    if (!record) continue;
    (record->IsLock ? notOwnList : ownList).push_back(row->idx());
  }
}

engine::GameObject* PageHeroMenu::GetUnitItem(int idx) const {
  ItemHeroMenuGroup* group = ownGroup.get();
  return group ? group->GetHeroItem(idx) : nullptr;
}

void PageHeroMenu::Hide() {
  InGamePageUI::Hide();
  if (ItemHeroMenuGroup* group = ownGroup.get()) group->Hide();
  if (ItemHeroMenuGroup* group = notOwnGroup.get()) group->Hide();
}

std::vector<engine::Transform*> PageHeroMenu::GetHeroItemPos() const {
  ItemHeroMenuGroup* group = ownGroup.get();
  return group ? group->GetHeroItemPos() : std::vector<engine::Transform*>{};
}

namespace {

using Kestovar::SharedPopups;

constexpr float kStackWidth = 1000;

}  // namespace

void PageHeroMenu::Build(PageHeroMenu& page) {
  engine::GameObject& root = page.gameObject();
  engine::GameObject& back = SharedPopups::AddBox(root, "Background", {0, 0}, {0, 0});
  if (auto* rt = back.rectTransform()) {
    rt->anchorMin({0, 0});
    rt->anchorMax({1, 1});
    // Leaves the lowest 180 units free of the backdrop.
    rt->offsetMin({0, 180});
    rt->offsetMax({0, 0});
  }
  back.AddComponent<engine::ui::Image>().color({0.11f, 0.12f, 0.16f, 0.96f});

  engine::GameObject& stack = SharedPopups::AddBox(root, "Groups", {0, 300}, {kStackWidth, 1200});
  auto& layout = stack.AddComponent<engine::ui::VerticalLayoutGroup>();
  layout.spacing = 100;  // room for each group's sort switch
  layout.childControlWidth = true;
  layout.childForceExpandHeight = false;
  page.layoutGroup = &layout;
  // The stack follows the order of creation, so the owned group comes first.
  page.ownGroup = &ItemHeroMenuGroup::Build(stack, "OwnGroup", kStackWidth, 5);
  page.notOwnGroup = &ItemHeroMenuGroup::Build(stack, "NotOwnGroup", kStackWidth, 5);
}
