#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class ItemCardHero;
class SwitchButton;

// A group of hero cards on the hero page, one card per hero of its list, sorted by grade (highest
// first, or lowest first with the sort switch) and within a grade by hero index. A tap on a card
// opens the hero's information. The cards are pooled: the group only ever adds cards, and hides
// those its list does not need.
class ItemHeroMenuGroup : public engine::Component {
 public:
  // The card cloned for each hero.
  engine::Ref<engine::GameObject> listTemplate;
  // Where the cards go.
  engine::Ref<engine::Transform> listParent;
  engine::Ref<SwitchButton> sortBtn;
  // The cards: card i shows hidList[i] while i is below its size.
  std::vector<engine::Ref<ItemCardHero>> heroIconList;
  engine::rx::CompositeDisposable disposables;
  std::vector<int> hidList;
  bool sortAsc = false;

  // Shows one card per hero of the list (hero-table indices), the grade order reset to highest
  // first.
  void Init(const std::vector<int>& hid);
  // The sort switch's event: lowest grade first while on.
  void Sort(bool isOn);
  void OnClickHero(int hid);
  // Drops the group's subscriptions (the hero page hides).
  void Hide();
  // The object of that hero's card, or none.
  engine::GameObject* GetHeroItem(int idx) const;
  // The transforms of the cards shown, in list order.
  std::vector<engine::Transform*> GetHeroItemPos() const;

  // The grade order: true when hero a comes before hero b.
  bool HidCompare(int a, int b) const;

  // A group under parent: a grid of cards that grows with them, its card template kept inside an
  // inactive holder beside it, and a sort switch. The returned group's object is the grid.
  static ItemHeroMenuGroup& Build(engine::GameObject& parent, const std::string& name, float width,
                                  int columns);

 protected:
  void OnDestroy() override;

 private:
  void InitList();
  void InitData();
};
