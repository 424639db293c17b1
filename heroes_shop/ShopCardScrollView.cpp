/*
 * Shows a row of cards whose places follow the position of a cell scroller. UpdateData grows a
 * pool of cards to the number of items, fills them and reports the count to the scroller; the
 * scroller's change event then drives UpdatePosition. ForceMove starts a timed scroll and leaves
 * its target in pendingJump_, which Update settles once the scroller has stopped.
 */
#include "heroes_shop/ShopCardScrollView.h"

#include <algorithm>
#include <string>

#include "data/tables/ShopCardpack.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CellScroller.h"
#include "engine/ui/RectTransform.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::SharedPopups;

void ShopCardScrollView::Awake() {
  engine::Ref<ShopCardScrollView> self(this);
  if (auto* s = scroller.get())
    s->onValueChanged.AddListener(this, [self](float p) {
      if (self) self->UpdatePosition(p);
    });
}

// Awake registered the listener under this pointer, and the same key removes it here.
void ShopCardScrollView::OnDestroy() {
  if (auto* s = scroller.get()) s->onValueChanged.RemoveListener(this);
}

void ShopCardScrollView::UpdateData(const std::vector<std::shared_ptr<Kestovar::ShopCardpackData>>& list) {
  items = list;
  // Cards are only added, never removed: after a shorter list the surplus ones are hidden below
  // and wait for reuse. Index is the card's place in the pool and stays fixed.
  while (cells.size() < items.size() && cellRoot) {
    engine::GameObject& cell =
        SharedPopups::AddBox(*cellRoot, "ShopCard" + std::to_string(cells.size()), {0, 0}, {300, 420});
    auto& card = cell.AddComponent<ShopCard>();
    card.Index = static_cast<int>(cells.size());
    cells.emplace_back(&card);
  }
  for (size_t i = 0; i < cells.size(); ++i)
    if (ShopCard* card = cells[i].get()) {
      card->gameObject().SetActive(i < items.size());
      if (i < items.size()) card->Set(items[i]);
    }
  if (auto* s = scroller.get()) s->totalCount = static_cast<int>(items.size());
  UpdatePosition(scroller ? scroller->position() : 0);
}

void ShopCardScrollView::ForceMove(int idx) {
  auto* s = scroller.get();
  if (!s) return;
  s->ScrollTo(idx, 1.0f);
  pendingJump_ = idx;
}

void ShopCardScrollView::Update() {
  auto* s = scroller.get();
  // A negative value means no jump is waiting. The jump has to wait for the scroll to end, or it
  // would cut the animation short.
  if (pendingJump_ < 0 || !s || s->scrolling()) return;
  s->JumpTo(pendingJump_);
  pendingJump_ = -1;
}

void ShopCardScrollView::SortingList() {
  std::vector<ShopCard*> order;
  for (auto& cell : cells)
    if (cell) order.push_back(cell.get());
  // Sorted from highest to lowest, so moving each card to the end in turn leaves index 0 last:
  // cards 0, 1, 2 end up as 2, 1, 0.
  std::sort(order.begin(), order.end(),
            [](const ShopCard* a, const ShopCard* b) { return a->Index > b->Index; });
  for (ShopCard* card : order) card->transform().SetAsLastSibling();
}

// The card whose Index equals the position stands at x 0. At position 1.5, card 1 is at -160 and
// card 2 at 160.
void ShopCardScrollView::UpdatePosition(float position) {
  for (auto& cell : cells)
    if (ShopCard* card = cell.get())
      if (auto* rt = card->gameObject().rectTransform())
        rt->anchoredPosition({(static_cast<float>(card->Index) - position) * kCellWidth, 0});
}

ShopCardScrollView& ShopCardScrollView::Build(engine::GameObject& parent) {
  // Built outside a template too: the components wake once their references are set.
  engine::ConstructionScope scope;
  engine::GameObject& box = SharedPopups::AddBox(parent, "ShopCardScrollView", {0, 0}, {1000, 460});
  auto& s = box.AddComponent<engine::ui::CellScroller>();
  auto& view = box.AddComponent<ShopCardScrollView>();
  view.scroller = &s;
  view.cellRoot = &SharedPopups::AddBox(box, "Cells", {0, 0}, {1000, 460});
  return view;
}
