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
  if (!layout || !root) return;
  layout->enabled(false);
  engine::Ref<engine::ui::VerticalLayoutGroup> stack(layout);
  root->WaitFrameAndCallback(1, [stack] {
    if (stack) stack->enabled(true);
  });
}

void PageHeroMenu::SetBaseData() {
  ownList.clear();
  notOwnList.clear();
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  StageData* stage = PlayerContext::Stage();
  if (!heroes || !stage) return;
  for (const auto& row : heroes->DataList()) {
    if (!row) continue;
    auto record = stage->GetHero(row->idx());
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
constexpr engine::Vector2 kCardSize{180, 220};

// A hero card: its back and the portrait's place; the hero screens give it its looks.
engine::GameObject& HeroCard(engine::GameObject& parent, const std::string& name, engine::Color color) {
  engine::GameObject& card = SharedPopups::AddBox(parent, name, {0, 0}, kCardSize);
  card.AddComponent<engine::ui::Image>().color(color);
  SharedPopups::AddImage(card, "Portrait", {0, 20}, {150, 150}, {1, 1, 1, 0.25f}).raycastTarget = false;
  card.SetPrototype([name, color](engine::Transform* p) -> engine::Ref<engine::GameObject> {
    if (!p) return {};
    return &HeroCard(p->gameObject(), name, color);
  });
  return card;
}

// One group: a grid that grows with its cards, filled from one card kept aside.
ItemHeroMenuGroup& Group(engine::GameObject& stack, engine::GameObject& aside, const char* name,
                         engine::Color cardColor) {
  engine::GameObject& go = SharedPopups::AddBox(stack, name, {0, 0}, {kStackWidth, kCardSize.y});
  auto& grid = go.AddComponent<engine::ui::GridLayoutGroup>();
  grid.cellSize = kCardSize;
  grid.spacing = {20, 20};
  grid.constraint = engine::ui::GridLayoutGroup::FixedColumnCount;
  grid.constraintCount = 5;
  go.AddComponent<engine::ui::ContentSizeFitter>().verticalFit = engine::ui::ContentSizeFitter::PreferredSize;
  auto& group = go.AddComponent<ItemHeroMenuGroup>();
  group.listParent = &go.transform();
  group.listTemplate = &HeroCard(aside, std::string(name) + "Card", cardColor);
  return group;
}

}  // namespace

void PageHeroMenu::Build(PageHeroMenu& page) {
  engine::GameObject& root = page.gameObject();
  engine::GameObject& back = SharedPopups::AddBox(root, "Background", {0, 0}, {0, 0});
  if (auto* rt = back.rectTransform()) {
    rt->anchorMin({0, 0});
    rt->anchorMax({1, 1});
    rt->offsetMin({0, 180});
    rt->offsetMax({0, 0});
  }
  back.AddComponent<engine::ui::Image>().color({0.11f, 0.12f, 0.16f, 0.96f});

  engine::GameObject& aside = SharedPopups::AddBox(root, "Cards", {0, 0}, {0, 0});
  engine::GameObject& stack = SharedPopups::AddBox(root, "Groups", {0, 300}, {kStackWidth, 1200});
  auto& layout = stack.AddComponent<engine::ui::VerticalLayoutGroup>();
  layout.spacing = 40;
  layout.childControlWidth = true;
  layout.childForceExpandHeight = false;
  page.layoutGroup = &layout;
  page.ownGroup = &Group(stack, aside, "OwnGroup", {0.25f, 0.45f, 0.75f, 1});
  page.notOwnGroup = &Group(stack, aside, "NotOwnGroup", {0.3f, 0.3f, 0.33f, 1});
  aside.SetActive(false);
}
