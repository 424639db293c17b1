/*
 * Lays out one card per hero in a grid and keeps the cards in grade order. Init stores the list
 * and hooks up the sort switch; InitList fills the card pool, and InitData sorts the list and
 * assigns card i to entry i. The sort switch enters through Sort, which repeats just InitData, so
 * cards are given new heroes instead of being moved. The lookups at the end rely on that shared
 * index between hidList and heroIconList.
 */
#include "heroes_shop/ItemHeroMenuGroup.h"

#include <algorithm>

#include "core/Utility.h"
#include "data/player/PlayerContext.h"
#include "data/tables/HeroBasic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "heroes_shop/ItemCardHero.h"
#include "heroes_shop/PopupHeroInfo.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/LocalizeString.h"
#include "ui/widgets/SwitchButton.h"

using Kestovar::SharedPopups;

void ItemHeroMenuGroup::OnDestroy() {
  disposables.Clear();
}

void ItemHeroMenuGroup::Init(const std::vector<int>& hid) {
  sortAsc = false;
  SwitchButton* sort = sortBtn.get();
  // Setting the switch raises the event it still holds before the group puts its own in place.
  if (sort) sort->InitSwitch(false);
  // The list is replaced after the switch has been reset: on a repeated Init, the old handler can
  // still sort and draw the previous list, and the InitData below then puts the new one in place.
  hidList = hid;
  disposables.Clear();
  if (sort) {
    engine::Ref<ItemHeroMenuGroup> self(this);
    sort->SwitchEvent = [self](bool isOn) {
      if (self) self->Sort(isOn);
    };
  }
  InitList();
  InitData();
}

void ItemHeroMenuGroup::InitList() {
  engine::GameObject* original = listTemplate.get();
  if (!original) return;
  engine::Transform* parent = listParent ? listParent.get() : &transform();
  // The pool only grows; a clone without a card is left out.
  std::size_t attempts = 0;
  // The attempt count ends the loop when clones yield no card: for 5 heroes, at most 5 clones are
  // tried per call.
  while (heroIconList.size() < hidList.size() && attempts++ < hidList.size()) {
    engine::Ref<engine::GameObject> clone = engine::Instantiate(*original, parent);
    if (ItemCardHero* card = clone ? clone->GetComponent<ItemCardHero>() : nullptr)
      heroIconList.emplace_back(card);
  }
}

// A hero without a table row has grade 0. The index order within a grade does not turn with the
// switch: heroes 2 (grade 1), 4 and 7 (both grade 3) come out as 4, 7, 2 by default and as 2, 4, 7
// with sortAsc.
bool ItemHeroMenuGroup::HidCompare(int a, int b) const {
  auto heroes = Kestovar::PlayerContext::Table<Kestovar::HeroBasic>();
  auto ra = heroes ? heroes->GetData(a) : nullptr;
  auto rb = heroes ? heroes->GetData(b) : nullptr;
  const int ga = ra ? ra->grade() : 0, gb = rb ? rb->grade() : 0;
  if (ga != gb) return sortAsc ? ga < gb : ga > gb;
  return a < b;
}

void ItemHeroMenuGroup::InitData() {
  InitList();
  std::stable_sort(hidList.begin(), hidList.end(), [this](int a, int b) { return HidCompare(a, b); });
  engine::Ref<ItemHeroMenuGroup> self(this);
  for (std::size_t i = 0; i < heroIconList.size(); ++i) {
    ItemCardHero* card = heroIconList[i].get();
    if (!card) continue;
    // With 8 pooled cards and 5 heroes, cards 5 to 7 are switched off and keep their old contents.
    const bool shown = i < hidList.size();
    card->gameObject().SetActive(shown);
    if (!shown) continue;
    const int hid = hidList[i];
    card->Init(hid, true, true);
    // The handler is set again on each pass with its hero's index by value, because after a sort
    // the same card can stand for another hero.
    card->SetSlotClickEvent([self, hid] {
      if (self) self->OnClickHero(hid);
    });
  }
}

void ItemHeroMenuGroup::Sort(bool isOn) {
  sortAsc = isOn;
  InitData();
}

void ItemHeroMenuGroup::OnClickHero(int hid) {
  Kestovar::UISystem* ui = SharedPopups::ManagerOf(*this);
  if (!ui) return;
  ui->OpenUI<PopupHeroInfo>([hid](PopupHeroInfo& popup) { popup.Init(hid); });
}

void ItemHeroMenuGroup::Hide() {
  disposables.Clear();
}

engine::GameObject* ItemHeroMenuGroup::GetHeroItem(int idx) const {
  // Both sizes bound the search, as the pool may be longer than the list after a shorter Init, or
  // shorter when clones failed.
  for (std::size_t i = 0; i < hidList.size() && i < heroIconList.size(); ++i)
    if (hidList[i] == idx && heroIconList[i]) return &heroIconList[i]->gameObject();
  return nullptr;
}

std::vector<engine::Transform*> ItemHeroMenuGroup::GetHeroItemPos() const {
  std::vector<engine::Transform*> shown;
  for (const auto& card : heroIconList)
    if (card && card->gameObject().activeSelf()) shown.push_back(&card->transform());
  return shown;
}

ItemHeroMenuGroup& ItemHeroMenuGroup::Build(engine::GameObject& parent, const std::string& name, float width,
                                            int columns) {
  constexpr engine::Vector2 kCardSize{180, 220};
  engine::GameObject& go = SharedPopups::AddBox(parent, name, {0, 0}, {width, kCardSize.y});
  auto& grid = go.AddComponent<engine::ui::GridLayoutGroup>();
  grid.cellSize = kCardSize;
  grid.spacing = {20, 20};
  grid.constraint = engine::ui::GridLayoutGroup::FixedColumnCount;
  grid.constraintCount = columns;
  go.AddComponent<engine::ui::ContentSizeFitter>().verticalFit = engine::ui::ContentSizeFitter::PreferredSize;
  auto& group = go.AddComponent<ItemHeroMenuGroup>();
  group.listParent = &go.transform();
  // The template sits in an inactive holder that the grid ignores (it lays out active children).
  engine::GameObject& aside = SharedPopups::AddBox(go, "Template", {0, 0}, {0, 0});
  // The clones go under the grid, outside the inactive holder, and InitData switches on those in
  // use.
  group.listTemplate = &ItemCardHero::Build(aside, name + "Card").gameObject();
  aside.SetActive(false);

  // The sort switch above the grid's right edge: "Grade" with an arrow that turns with the order.
  engine::ui::Text* label = nullptr;
  auto& button =
      SharedPopups::AddButton(go, "SortBtn", {width / 2 - 90, kCardSize.y / 2 + 50}, {180, 60}, &label);
  if (label) {
    label->fontSize(24);
    label->gameObject().AddComponent<LocalizeString>().keyLocalize = "str_hero_sort_grade";
  }
  // Anchoring to the top right corner keeps the switch 50 above the grid's upper edge while the
  // grid's height changes with its rows.
  if (auto* layout = button.gameObject().rectTransform()) {
    layout->anchorMin({1, 1});
    layout->anchorMax({1, 1});
    layout->anchoredPosition({-90, 50});
  }
  // The button is a child of the grid; without this it would take up a cell among the cards.
  button.gameObject().AddComponent<engine::ui::LayoutElement>().ignoreLayout = true;
  auto& sort = button.gameObject().AddComponent<SwitchButton>();
  sort.switchBtn = &button;
  sort.onObject = &SharedPopups::AddImage(button.gameObject(), "Up", {70, 0}, {24, 24}, {0.4f, 0.9f, 0.5f, 1})
                       .gameObject();
  sort.offObject =
      &SharedPopups::AddImage(button.gameObject(), "Down", {70, 0}, {24, 24}, {0.9f, 0.6f, 0.3f, 1})
           .gameObject();
  // Matches the initial sortAsc, so the arrow and the card order agree from the start.
  sort.startOn = false;
  group.sortBtn = &sort;
  return group;
}
