/*
 * Builds the carousel straight under the UI root, without the screen manager, then fills it with
 * three items, forces a move to the last and shrinks it to one.
 */
#include <gtest/gtest.h>

#include "data/tables/ShopCardpack.h"
#include "engine/core/Transform.h"
#include "engine/ui/CellScroller.h"
#include "engine/ui/RectTransform.h"
#include "heroes_shop/ShopCardScrollView.h"
#include "tests/heroes_shop/ShopScreensFixture.h"

// The card carousel: a cell per item around the scroller's position, the forced move and the order
// in which the cells are drawn.

namespace {

class ShopCardScrollViewTest : public ShopScreensFixture {};

TEST_F(ShopCardScrollViewTest, CellsFollowTheItemsAndTheScrollerAndAForcedMoveEndsExactlyOnItsCell) {
  ShopCardScrollView& view = ShopCardScrollView::Build(*uiRoot);
  std::vector<std::shared_ptr<Kestovar::ShopCardpackData>> items(3);
  for (auto& item : items) item = std::make_shared<Kestovar::ShopCardpackData>();
  view.UpdateData(items);
  EXPECT_EQ(view.scroller->totalCount, 3);
  ASSERT_EQ(view.cells.size(), 3u);
  EXPECT_EQ(view.cells[0]->GetCardData(), nullptr) << "the cards stay empty";
  view.ForceMove(2);
  h.StepSeconds(0.5f);
  // Half a second in, the move is still running; after 1.5 seconds it must rest on exactly 2, with
  // no remainder.
  EXPECT_LT(view.scroller->position(), 2);
  h.StepSeconds(1);
  EXPECT_EQ(view.scroller->position(), 2);
  EXPECT_FLOAT_EQ(view.cells[2]->gameObject().rectTransform()->anchoredPosition().x, 0);
  // Cell 0 lies two places before the scroller's position, hence minus two widths.
  EXPECT_FLOAT_EQ(view.cells[0]->gameObject().rectTransform()->anchoredPosition().x,
                  -2 * ShopCardScrollView::kCellWidth);
  view.UpdateData({items[0]});
  EXPECT_EQ(view.scroller->totalCount, 1);
  // Surplus cells are switched off but stay in the list, so cells[1] can still be read here.
  EXPECT_FALSE(view.cells[1]->gameObject().activeSelf());
  view.SortingList();
  EXPECT_EQ(&view.cellRoot->transform().children().back()->gameObject(), &view.cells[0]->gameObject());
}

}  // namespace
